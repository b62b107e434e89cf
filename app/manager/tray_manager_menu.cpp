#include "manager/tray_manager_menu.h"

#include "desktop/keyboard/shortcut_labels.h"
#include "l10n/locale_labels.h"

namespace tw {

namespace {

using tray::TrayMenuAction;
using tray::TrayMenuCheckbox;
using tray::TrayMenuItem;
using tray::TrayMenuItems;
using tray::TrayMenuSeparator;
using tray::TrayMenuSubmenu;

std::string str(const QString& s) { return s.toStdString(); }

std::optional<std::string> shortcutOf(const TrayState& state, HotAction action) {
  const auto it = state.hotKeys.find(action);
  if (it == state.hotKeys.end() || !it->second.key) return std::nullopt;
  // A Linux menu names the keys as the keyboard prints them: "Ctrl+Alt+V", not glyphs.
  return ShortcutLabels::text(it->second.modifiers, *it->second.key,
                              ShortcutLabels::Style::desktop);
}

TrayMenuItem lineSubmenu(const TrayLineMenu& line, const TrayMenuActions& actions,
                         const AppLocalizations& l10n) {
  TrayMenuSubmenu menu;
  menu.label = str(l10n.homeLine());
  for (const TrayLineCandidate& c : line.candidates) {
    TrayMenuCheckbox box;
    box.label = c.isAuto ? str(l10n.autoFastest()) : c.name;
    box.checked = c.name == line.selected;
    box.detail = trayDelayText(c.delay, l10n);
    if (box.checked) menu.detail = box.detail;
    if (actions.chooseLine)
      box.onSelected = [choose = actions.chooseLine, group = line.groupName, name = c.name] {
        choose(group, name);
      };
    menu.items->push_back({box});
  }
  return {menu};
}

}  // namespace

std::string trayIconPath(bool active, bool monochrome, bool safeMode, bool tun) {
  const std::string dir = monochrome ? "assets/images/tray/macos" : "assets/images/tray/unix";
  const int n = safeMode ? 4 : (monochrome || !active) ? 1 : tun ? 3 : 2;
  return dir + "/status_" + std::to_string(n) + ".png";
}

std::optional<std::string> trayDelayText(std::optional<std::int64_t> delay,
                                         const AppLocalizations& l10n) {
  if (!delay) return std::nullopt;
  if (*delay > 0) return std::to_string(*delay);
  return str(delayFailureText(int(*delay), l10n));
}

tray::TraySpec buildTraySpec(const TrayMenuInput& input, const TrayMenuActions& actions,
                             const AppLocalizations& l10n) {
  const TrayState& s = input.state;
  const bool active = s.isStart && !s.suspended;
  tray::TraySpec spec;
  spec.icon.asset = trayIconPath(active, s.monochromeTrayIcon, s.safeMode, s.tunEnable);
  spec.icon.isTemplate = s.monochromeTrayIcon;
  spec.icon.size = 18;
  spec.toolTip =
      s.safeMode ? str(l10n.safeModeAppTitle(QStringLiteral("Tarnwick"))) : std::string("Tarnwick");
  TrayMenuItems& items = spec.items;

  TrayMenuAction status;
  if (!s.isStart)
    status.label = str(l10n.homeNotConnected());
  else if (!input.currentLine)
    status.label = str(l10n.homeConnected());
  else
    status.label = str(l10n.homeConnected()) + " · " + *input.currentLine;
  status.enabled = false;
  items.push_back({status});
  items.push_back({TrayMenuSeparator{}});

  TrayMenuAction open{str(l10n.trayOpen()), shortcutOf(s, HotAction::view), true, actions.open};
  items.push_back({open});
  TrayMenuAction connect{s.isStart ? str(l10n.homeDisconnect()) : str(l10n.homeConnect()),
                         shortcutOf(s, HotAction::start), s.isStart || input.canConnect,
                         actions.toggleRunning};
  items.push_back({connect});
  if (input.lineMenu) items.push_back(lineSubmenu(*input.lineMenu, actions, l10n));
  items.push_back({TrayMenuSeparator{}});

  items.push_back({TrayMenuCheckbox{str(l10n.autoLaunch()), s.autoLaunch, std::nullopt, true,
                                    actions.toggleAutoLaunch}});
  // A Linux panel shows a tray icon, not a Mac menu-bar item, and its menus say Quit.
  TrayMenuSubmenu menuBar;
  menuBar.label = str(l10n.trayIconMenu());
  menuBar.items->push_back({TrayMenuCheckbox{str(l10n.speedStatistics()), s.showTrayTitle,
                                             std::nullopt, true, actions.toggleSpeedStatistics}});
  menuBar.items->push_back({TrayMenuCheckbox{str(l10n.monochromeIcon()), s.monochromeTrayIcon,
                                             std::nullopt, true, actions.toggleMonochromeIcon}});
  items.push_back({menuBar});
  items.push_back({TrayMenuSeparator{}});
  items.push_back(
      {TrayMenuAction{str(l10n.trayQuit()), shortcutOf(s, HotAction::exit), true, actions.exit}});
  return spec;
}

async::Future<void> AppTray::update(const TrayMenuInput& input, const TrayMenuActions& actions,
                                    const AppLocalizations& l10n, const Traffic& traffic) {
  if (shutDown_) return async::makeReadyFuture();
  const bool showTitle = input.state.showTrayTitle;
  auto shown = client_.show(buildTraySpec(input, actions, l10n));
  return shown.then([this, showTitle, traffic] { return updateTitle(showTitle, traffic); });
}

async::Future<void> AppTray::updateTitle(bool showTitle, const Traffic& traffic) {
  if (shutDown_) return async::makeReadyFuture();
  return client_.setTitle(showTitle ? traffic.trayTitle() : std::string());
}

}  // namespace tw
