#include "shell/root_theme_manager.h"

#include <QLocale>

namespace tw {

std::unique_ptr<ui::ThemeManager> makeRootThemeManager(state::Container& container,
                                                       RootTheme& shown,
                                                       ui::DesktopAppearance* appearance) {
  ui::ThemeManager::Deps deps;
  deps.container = &container;
  deps.appearance = appearance;
  deps.preferredLocales = [] { return QLocale().uiLanguages(); };
  // The window's size reaches the state through the root's ViewSizeReporter.
  deps.updateViewSize = [](ViewSize) {};
  deps.shownBrightness = [&shown] { return shown.shown(); };
  auto manager = std::make_unique<ui::ThemeManager>(std::move(deps));
  ui::ThemeManager* m = manager.get();
  QObject::connect(&shown, &RootTheme::changed, m, [m] { m->refresh(); });
  return manager;
}

}  // namespace tw
