#include "views/profiles/profile_config_editor.h"

#include <stdexcept>

namespace tw::views {

const state::Provider<std::shared_ptr<const ProfileConfigEditor>> profileConfigEditorProvider(
    "profileConfigEditorProvider", state::Lifetime::keepAlive, [](state::Ref&) {
      ProfileConfigEditor editor;
      editor.edit = [](const QString&, const std::string&) {
        return async::makeFailedFuture<std::optional<std::string>>(
            std::runtime_error(kConfigEditorMissing));
      };
      return std::make_shared<const ProfileConfigEditor>(std::move(editor));
    });

}  // namespace tw::views
