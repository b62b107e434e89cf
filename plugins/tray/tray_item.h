// TrayItem: one item in the desktop's system tray as the tray plug-in drives it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plugins/tray/tray_host_menu.h"

namespace tw::tray {

struct TrayItemCallbacks {
  std::function<void()> activated;                // primary click
  std::function<void()> menuRequested;            // the user asked for the menu
  std::function<void(std::int64_t id)> selected;  // an enabled entry without submenu
  // The desktop started or stopped showing the item (a panel came or went).
  std::function<void(bool shown)> shownChanged;
};

class TrayItem {
 public:
  virtual ~TrayItem() = default;
  // True when the icon's look changed.
  virtual bool setIcon(const HostIcon& icon) = 0;
  // The title's lines; an empty text shows none. Trays without text show it in the tool tip.
  virtual bool setTitle(const std::string& title) = 0;
  virtual void setToolTip(const std::string& toolTip) = 0;
  virtual void setMenu(const std::vector<HostMenuEntry>& menu) = 0;
  // Pops the menu up where the tray allows it; false where only the tray opens it.
  virtual bool openMenu() = 0;
  // True while a panel actually shows the item; a hidden window can then be brought back.
  virtual bool isShown() const = 0;
};

// Makes the item, or null when the desktop has no tray to put it in, now or later.
using TrayItemFactory = std::function<std::unique_ptr<TrayItem>(TrayItemCallbacks)>;

}  // namespace tw::tray
