#include "views/profiles/profile_config_editor.h"

#include <stdexcept>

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
        request->text = QString::fromStdString(text);
        request->language = Language::yaml;
        request->schema = EditorSchema::config;
        request->askSaveOnLeave = true;
        request->onSave = [promise, request](const QString&, EditorContent content) {
          return std::optional<async::Future<void>>(
              content.readText().then([promise, request](const QString& saved) {
                promise->setValue(saved.toStdString());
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
