/*
 * Translates a tray description into the channel's menu list and, in the same walk, into JSON that
 * becomes the signature. Writing both side by side keeps them in agreement: a field that is sent
 * but left out of the JSON would let a real change pass as unchanged. The walk also files a copy
 * of every entry under its number for later lookup.
 */
#include "plugins/tray/tray_codec.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace tw::tray {

namespace {

using channels::Map;
using channels::Value;
using Json = nlohmann::ordered_json;

struct Encoder {
  // Counter and map are shared by all levels of the recursion, which keeps numbers unique across
  // submenus.
  std::int64_t next = 1024;
  std::map<std::int64_t, TrayMenuItem> items;

  static void putDetail(Map& m, Json& j, const std::optional<std::string>& detail) {
    if (!detail || detail->empty()) return;
    m.set("detail", *detail);
    j["detail"] = *detail;
  }

  void encode(const TrayMenuItems& list, channels::List& out, Json& json) {
    for (const TrayMenuItem& item : list) {
      // Taken before the visit below descends. For A, a submenu S holding B, then C, the numbers
      // are A 1024, S 1025, B 1026 and C 1027; separators use up a number too.
      const std::int64_t n = next++;
      items.emplace(n, item);
      Map m;
      Json j = Json::object();
      m.set("id", n);
      j["id"] = n;
      std::visit(
          [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            // The branch must be resolved at compile time, because a separator has no label,
            // detail or enabled member.
            if constexpr (std::is_same_v<T, TrayMenuSeparator>) {
              m.set("type", "separator");
              j["type"] = "separator";
            } else {
              const char* type = std::is_same_v<T, TrayMenuAction>     ? "action"
                                 : std::is_same_v<T, TrayMenuCheckbox> ? "checkbox"
                                                                       : "submenu";
              m.set("type", type);
              j["type"] = type;
              m.set("label", e.label);
              j["label"] = e.label;
              putDetail(m, j, e.detail);
              m.set("enabled", e.enabled);
              j["enabled"] = e.enabled;
              if constexpr (std::is_same_v<T, TrayMenuCheckbox>) {
                m.set("checked", e.checked);
                j["checked"] = e.checked;
              }
              if constexpr (std::is_same_v<T, TrayMenuSubmenu>) {
                channels::List children;
                // An explicit array makes an empty submenu read as [] in the signature instead of
                // null.
                Json childJson = Json::array();
                // The items pointer must not be null; its default is an empty list.
                encode(*e.items, children, childJson);
                m.set("items", std::move(children));
                j["items"] = std::move(childJson);
              }
            }
          },
          item.kind);
      out.push_back(std::move(m));
      json.push_back(std::move(j));
    }
  }
};

}  // namespace

EncodedTray encodeTray(const TraySpec& spec) {
  Encoder encoder;
  EncodedTray out;
  out.toolTip = spec.toolTip;
  Json menu = Json::array();
  encoder.encode(spec.items, out.menu, menu);
  out.items = std::move(encoder.items);
  Json signature = Json::object();
  signature["icon"] = {{"asset", spec.icon.asset},
                       {"isTemplate", spec.icon.isTemplate},
                       {"size", spec.icon.size},
                       {"position", "leading"}};
  signature["toolTip"] = spec.toolTip;
  signature["menu"] = std::move(menu);
  // The ordered JSON type keeps insertion order, so equal specs give equal text. dump throws on
  // strings that are not valid UTF-8.
  out.signature = signature.dump();
  return out;
}

std::string variantAsset(const std::string& path, double scale) {
  if (scale == 1.0) return path;
  char scaleText[32];
  std::snprintf(scaleText, sizeof scaleText, "%.1fx", scale);
  const auto slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  // With "b.png" at 2.0 the result is "2.0x/b.png": a path without a folder gets no "./" in front.
  return (dir == "." ? std::string() : dir + "/") + scaleText + "/" + file;
}

}  // namespace tw::tray
