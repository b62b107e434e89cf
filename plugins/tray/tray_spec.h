// TraySpec: the whole tray item as the App describes it: icon, tool tip and the menu tree with
// the handlers of its entries.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tw::tray {

struct TrayIcon {
  std::string asset;  // the 1x bitmap
  bool isTemplate = false;
  int size = 18;
  // Always the icon before the title here; "position" is sent as "leading".
};

struct TrayMenuItem;
using TrayMenuItems = std::vector<TrayMenuItem>;
using TrayHandler = std::function<void()>;

struct TrayMenuSeparator {};
struct TrayMenuAction {
  std::string label;
  std::optional<std::string> detail;
  bool enabled = true;
  TrayHandler onSelected;
};
struct TrayMenuCheckbox {
  std::string label;
  bool checked = false;
  std::optional<std::string> detail;
  bool enabled = true;
  TrayHandler onSelected;
};
struct TrayMenuSubmenu {
  std::string label;
  std::shared_ptr<TrayMenuItems> items = std::make_shared<TrayMenuItems>();
  std::optional<std::string> detail;
  bool enabled = true;
};

struct TrayMenuItem {
  std::variant<TrayMenuSeparator, TrayMenuAction, TrayMenuCheckbox, TrayMenuSubmenu> kind;
};

struct TraySpec {
  TrayIcon icon;
  std::string toolTip;
  TrayMenuItems items;
};

// What the host reported: a chosen entry (its handler has run), a click, an activation.
// shownChanged: a panel started or stopped showing the item (TrayClient::itemShown).
enum class TrayEvent { menuItemSelected, menuRequested, iconActivated, shownChanged };

}  // namespace tw::tray
