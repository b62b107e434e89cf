/*
 * Reads stored theme settings by first rewriting older values in a copy of the JSON, then running
 * the ordinary field reader over that copy. The salvaging entry point passes the strict reader on
 * as a callback, so both ways apply the same rewrites.
 */
#include "models/app/theme_props.h"

#include "base/decode_salvaging.h"

namespace tw {

TW_RECORD_CODEC(ThemeProps);
namespace {

bool isLegacyColor(const Json& v) { return v.is_number() && v == Json(kLegacyPrimaryColor); }

}  // namespace

const std::vector<int64_t>& defaultPrimaryColors() {
  static const std::vector<int64_t> colors{0xFF0F6B57, 0xFFCB30E0, 0xFFFF2D55, 0xFFFF383C,
                                           0xFFFF8D28, 0xFFFFCC00, 0xFF34C759, 0xFF8E8E93};
  return colors;
}

ThemeProps ThemeProps::fromJson(const Json& json) {
  if (!json.is_object()) detail::throwTypeError(json, "a map");
  // Lookups stay on the untouched input while changes go to the copy, so adding keys cannot
  // disturb the iterators.
  Json doc = json;
  if (auto it = json.find("primaryColor"); it != json.end() && isLegacyColor(*it))
    doc["primaryColor"] = kDefaultPrimaryColor;
  if (auto it = json.find("primaryColors"); it != json.end() && it->is_array()) {
    Json list = Json::array();
    // Only matching entries are swapped; the rest keep their place and value, and the field reader
    // judges them.
    for (const auto& c : *it) list.push_back(isLegacyColor(c) ? Json(kDefaultPrimaryColor) : c);
    doc["primaryColors"] = std::move(list);
  }
  // The older key counts only when the current one is absent, so a newer choice is never
  // overridden. Any other variant adds nothing.
  if (!json.contains("colorStyle")) {
    auto it = json.find("schemeVariant");
    if (it != json.end() && *it == "monochrome") {
      doc["colorStyle"] = "monochrome";
    } else if (it != json.end() && (*it == "tonalSpot" || *it == "neutral")) {
      doc["colorStyle"] = "soft";
    }
  }
  // An older on/off value becomes a mode name; a value already stored as text passes through
  // unchanged.
  if (auto it = json.find("liquidGlass"); it != json.end() && it->is_boolean())
    doc["liquidGlass"] = it->get<bool>() ? "standard" : "none";

  ThemeProps out = readFields<ThemeProps>(doc);
  // A stored section without the key has no colour of its own: the accent colour seeds it.
  if (!doc.contains("primaryColor") || doc["primaryColor"].is_null()) out.primaryColor.reset();
  return out;
}

ThemeProps ThemeProps::safeFromJson(const Json* json) {
  // A missing section gives the default colour, while a stored section without the colour key
  // follows the accent colour.
  if (!json || json->is_null()) return ThemeProps{};
  return decodeSalvaging<ThemeProps>("theme settings", *json,
                                     [](const Json& j) { return ThemeProps::fromJson(j); });
}

}  // namespace tw
