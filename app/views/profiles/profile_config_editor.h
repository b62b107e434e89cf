// ProfileConfigEditor: the one hand-off from the profile views to the configuration editor: the
// editor page opens through the views' editor requests; with no host to show it the hand-off
// fails, for the log only.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace tw::views {

struct ProfileConfigEditor {
  // Opens `text` under `title` for editing as YAML; the saved text, or none when left unsaved.
  std::function<async::Future<std::optional<std::string>>(const QString& title,
                                                          const std::string& text)>
      edit;
};

inline constexpr const char* kConfigEditorMissing =
    "The configuration editor is not available in this build";

extern const state::Provider<std::shared_ptr<const ProfileConfigEditor>>
    profileConfigEditorProvider;

}  // namespace tw::views
