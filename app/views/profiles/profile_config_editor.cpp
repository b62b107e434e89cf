#include "views/profiles/profile_config_editor.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "base/message_exception.h"
#include "l10n/app_localizations.h"
#include "penwright/document.h"
#include "penwright/errors.h"
#include "platform/async/promise.h"
#include "views/shared/editor_requests.h"

namespace tw::views {

const state::Provider<std::shared_ptr<const ProfileConfigEditor>> profileConfigEditorProvider(
    "profileConfigEditorProvider", state::Lifetime::keepAlive, [](state::Ref& ref) {
      ProfileConfigEditor editor;
      std::shared_ptr<ViewRequests> requests = ref.read(viewRequestsProvider);
      editor.edit = [requests](const QString& title, const std::string& text) {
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
        request->askSaveOnLeave = true;
        request->onSave = [promise, request](const QString&, EditorContent content) {
          return std::optional<async::Future<void>>(
              content.readBytes().then([promise, request](const std::vector<std::uint8_t>& saved) {
                promise->setValue(std::string(saved.begin(), saved.end()));
                emit request->finished();
              }));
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
