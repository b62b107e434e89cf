#include "views/shared/config_editor.h"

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

// The core reads a whole file before it leaves the editor: a refusal is shown in its words and the
// page stays open with every edit; a check that could not run (shown already) lets the text go,
// since the caller checks the file again when it stores it.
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

// The bytes go to the rope as they are and are let go once it holds them: a profile of tens of
// megabytes is never also a UTF-16 copy kept beside the page.
EditorRequest::Loader bytesLoader(const std::string& text) {
  auto bytes = std::make_shared<penwright::Bytes>(
      std::make_shared<const std::vector<std::uint8_t>>(text.begin(), text.end()));
  return [bytes] {
    if (!*bytes)
      return async::makeFailedFuture<std::shared_ptr<penwright::PenwrightDocument>>(
          std::logic_error("the text was handed over already"));
    return penwright::PenwrightDocument::fromUtf8(std::exchange(*bytes, nullptr))
        .catchError([](std::exception_ptr e) -> std::shared_ptr<penwright::PenwrightDocument> {
          try {
            std::rethrow_exception(e);
          } catch (const penwright::FormatError&) {
            // Refused whole rather than opened with replacement characters a save would write
            // back.
            throw MessageException(currentAppLocalizations()->profileNotUtf8().toStdString());
          }
        });
  };
}

}  // namespace

const state::Provider<std::shared_ptr<const ConfigEditor>> configEditorProvider(
    "configEditorProvider", state::Lifetime::keepAlive, [](state::Ref& ref) {
      ConfigEditor editor;
      std::shared_ptr<ViewRequests> requests = ref.read(viewRequestsProvider);
      state::Container* c = &ref.container();
      editor.edit = [requests, c](ConfigEdit edit) {
        auto promise = std::make_shared<async::Promise<std::optional<std::string>>>();
        auto* request = new EditorRequest;
        request->title = edit.title;
        request->language = edit.language;
        request->schema = edit.schema;
        if (edit.onLeave) {
          request->text = QString::fromStdString(edit.text);
          request->readOnly = false;
          request->onPop = [onLeave = std::move(edit.onLeave)](const QString&,
                                                               EditorContent content) {
            return content.readText().then([onLeave, content](const QString& text) {
              return onLeave(text.toStdString(), content);
            });
          };
        } else if (edit.readOnly) {
          request->loadDocument = bytesLoader(edit.text);
          request->readOnly = true;
        } else if (edit.onStore) {
          request->loadDocument = bytesLoader(edit.text);
          request->titleEditable = edit.titleEditable;
          request->askSaveOnLeave = true;
          QPointer<EditorRequest> alive(request);
          request->onSave = [alive, onStore = std::move(edit.onStore)](const QString& title,
                                                                       EditorContent content) {
            return std::optional<async::Future<void>>(content.readBytes().then(
                [alive, onStore, title](const std::vector<std::uint8_t>& bytes) {
                  return onStore(title, std::string(bytes.begin(), bytes.end()))
                      .then([alive](const bool& stored) {
                        if (stored && alive) emit alive->finished();
                      });
                }));
          };
        } else {
          request->loadDocument = bytesLoader(edit.text);
          QPointer<EditorRequest> alive(request);
          auto save = [c, promise, alive](EditorContent content) {
            auto dialogs = content.dialogs;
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
          request->onPop = [save, title = edit.title](const QString&, EditorContent content) {
            const auto l10n = currentAppLocalizations();
            return content.dialogs->ask({title, l10n ? l10n->hasCacheChange() : QString()})
                .then([save, content](const bool& keep) {
                  if (!keep) return true;
                  save(content).ignore();
                  return false;
                });
          };
        }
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
      return std::make_shared<const ConfigEditor>(std::move(editor));
    });

}  // namespace tw::views
