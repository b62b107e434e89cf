// The root's theme manager: it publishes the theme of the brightness the root shows (see
// RootTheme) on the root item, so the whole tree takes it from there.
#pragma once

#include <memory>

#include "platform/state/container.h"
#include "shell/root_theme.h"
#include "ui/theme/desktop_appearance.h"
#include "viewkit/theme_manager.h"

namespace tw {

// `appearance` may be null (factor 1, animations on). The root reports the view size itself.
std::unique_ptr<ui::ThemeManager> makeRootThemeManager(state::Container& container,
                                                       RootTheme& shown,
                                                       ui::DesktopAppearance* appearance);

}  // namespace tw
