// TrayHostMenu: the host's reading of the "tray" channel's menu and icon maps, with the defaults
// of every missing or mistyped key.
#pragma once

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/channels/value.h"

namespace tw::tray {

struct HostMenuEntry {
  enum class Kind { separator, action, checkbox, submenu };
  Kind kind = Kind::action;
  std::int64_t id = 0;  // echoed back unchanged when chosen
  std::string label;
  std::optional<std::string> detail;  // never empty
  bool enabled = true;
  bool checked = false;                 // only for check boxes
  std::vector<HostMenuEntry> children;  // only for submenus
  bool operator==(const HostMenuEntry&) const = default;
};

// A list whose every element is a map; none when the value is no such list (one element that
// is not a map makes the whole list unreadable). Unknown types read as a plain action.
std::optional<std::vector<HostMenuEntry>> readMenu(const channels::Value& value);

struct HostIcon {
  std::vector<QImage> images;  // one per readable bitmap, in the order sent
  int size = 18;               // points
  bool isTemplate = false;
  bool trailing = false;  // the title before the icon
};

// None when no bitmap could be read. "size" counts only as an integer; base64 text is decoded
// ignoring characters outside the alphabet.
std::optional<HostIcon> readIcon(const channels::Value& icon);

}  // namespace tw::tray
