// TrayCodec: a TraySpec as the "tray" channel's maps, with entry numbers from 1024 and the
// signature that tells whether anything visible changed.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/channels/value.h"
#include "plugins/tray/tray_spec.h"

namespace tw::tray {

struct EncodedTray {
  std::string toolTip;
  channels::List menu;
  std::map<std::int64_t, TrayMenuItem> items;  // entry number to entry
  std::string signature;                       // JSON of icon, tool tip and menu
};

// Numbers run depth-first in menu order from 1024, a submenu before its children; "detail"
// is left out when absent or empty. Handlers take no part in the signature.
EncodedTray encodeTray(const TraySpec& spec);

// The asset of `path` at `scale`: the path itself at 1x, else "<dir>/<scale>x/<file>" with
// the scale written with one decimal ("assets/a/2.0x/b.png").
std::string variantAsset(const std::string& path, double scale);

}  // namespace tw::tray
