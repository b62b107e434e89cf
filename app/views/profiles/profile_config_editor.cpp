#include "views/profiles/profile_config_editor.h"

#include <QPointer>
#include <stdexcept>
#include <utility>
#include <vector>

#include "actions/profiles_action.h"
#include "base/message_exception.h"
#include "l10n/app_localizations.h"
#include "penwright/document.h"
#include "penwright/errors.h"
#include "platform/async/promise.h"
#include "providers/global_state.h"
#include "viewkit/dialog_port.h"
#include "views/shared/editor_requests.h"

namespace tw::views {

namespace {

using Saved = std::shared_ptr<async::Promise<std::optional<std::string>>>;

// The core reads the text before it leaves the editor: a refusal is shown in its words and the
// page stays open with every edit; a check that could not run (shown already) lets the text go,
// since the edit view checks the file again when it stores it.
async::Future<void> checkAndHandOver(state::Container* c, std::shared_ptr<ui::DialogPort> dialogs,
                                     Saved saved, QPointer<EditorRequest> request,
                                     std::vector<std::uint8_t> bytes) {
  std::string text(bytes.begin(), bytes.end());
  SafeRunOptions alert;
  alert.silence = false;
  std::function<async::Future<std::string>()> task = [c, text] {
    return c->notifier(profilesActionProvider).validateConfigWithData(text);
  };
  auto checking = globalState().safeRun<std::string>(std::move(task), std::move(alert));
  const std::optional<std::string> refusal = co_await checking;
  if (refusal && !refusal->empty()) {
    const auto l10n = currentAppLocalizations();
    auto shown = dialogs->alert(l10n ? l10n->tip() : QStringLiteral("Tip"),
                                QString::fromStdString(*refusal));
    co_await shown;
    co_return;
  }
  if (!request) co_return;
  saved->setValue(std::move(text));
  emit request->finished();
}

}  // namespace

const state::Provider<std::shared_ptr<const ProfileConfigEditor>> profileConfigEditorProvider(
    "profileConfigEditorProvider", state::Lifetime::keepAlive, [](state::Ref& ref) {
      ProfileConfigEditor editor;
      std::shared_ptr<ViewRequests> requests = ref.read(viewRequestsProvider);
      state::Container* c = &ref.container();
      editor.edit = [requests, c](const QString& title, const std::string& text) {
        auto promise = std::make_shared<async::Promise<std::optional<std::string>>>();
        auto* request = new EditorRequest;
        request->title = title;
        // The bytes go to the rope as they are and are let go once it holds them: a profile of
        // tens of megabytes is never also a UTF-16 copy kept beside the page.
        auto bytes = std::make_shared<penwright::Bytes>(
            std::make_shared<const std::vector<std::uint8_t>>(text.begin(), text.end()));
        request->loadDocument = [bytes] {
          if (!*bytes)
            return async::makeFailedFuture<std::shared_ptr<penwright::PenwrightDocument>>(
                std::logic_error("the profile's text was handed over already"));
          return penwright::PenwrightDocument::fromUtf8(std::exchange(*bytes, nullptr))
              .catchError(
                  [](std::exception_ptr e) -> std::shared_ptr<penwright::PenwrightDocument> {
                    try {
                      std::rethrow_exception(e);
                    } catch (const penwright::FormatError&) {
                      // Refused whole rather than opened with replacement characters a save would
                      // write back.
                      throw MessageException(
                          currentAppLocalizations()->profileNotUtf8().toStdString());
                    }
                  });
        };
        request->language = Language::yaml;
        request->schema = EditorSchema::config;
        QPointer<EditorRequest> alive(request);
        auto save = [c, promise, alive](EditorContent content) {
          auto dialogs = c->read(ui::dialogPortProvider);
          return content.readBytes().then(
              [c, dialogs, promise, alive](const std::vector<std::uint8_t>& saved) {
                return checkAndHandOver(c, dialogs, promise, alive, saved);
              });
        };
        request->onSave = [save](const QString&, EditorContent content) {
          return std::optional<async::Future<void>>(save(std::move(content)));
        };
        // Leaving with unsaved edits asks; yes saves (the page stays until the core took the
        // text), anything else lets the page go with its edits.
        request->onPop = [c, save, title](const QString&, EditorContent content) {
          const auto l10n = currentAppLocalizations();
          return c->read(ui::dialogPortProvider)
              ->ask({title, l10n ? l10n->hasCacheChange() : QString()})
              .then([save, content](const bool& keep) {
                if (!keep) return true;
                save(content).ignore();
                return false;
              });
        };
        // The request goes when its page closes; a page left unsaved yields nothing.
        QObject::connect(request, &QObject::destroyed,
                         [promise] { promise->setValue(std::nullopt); });
        const auto opened = requests->open(request);
        opened.ignore();
        if (opened.hasError())
          return async::makeFailedFuture<std::optional<std::string>>(
              std::runtime_error(kConfigEditorMissing));
        return promise->future();
      };
      return std::make_shared<const ProfileConfigEditor>(std::move(editor));
    });

}  // namespace tw::views
