// SettingMeta: what a settings row needs of a record field besides its key and default: the
// catalog key of its title, its kind, its limits and the description its section's footer shows
// while the row does. A field table carries it once, so the settings pages are built from the
// same table that reads and writes the record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "record/codec.h"
#include "record/ordered_map.h"

namespace tw {

// map: a map of texts to texts (a key and its value, edited on a page of its own). decimal: a
// number with a fractional part. secret: a text shown masked until the user asks to see it.
// page: a small record of its own, edited on a page its row opens (the page says what the row
// shows and where it leads).
enum class SettingKind { toggle, choice, number, text, list, map, decimal, secret, page };

// The form a text entry (or each entry of a list) must have beyond its length; the settings page
// words the refusal.
enum class SettingCheck { none, host, cidr, listenAddress, portRange, ipMatcher, url };

struct SettingMeta {
  SettingKind kind = SettingKind::toggle;
  std::string_view label = {};     // catalog key of the row's title
  std::string_view subtitle = {};  // catalog key of a second line; empty: none
  // Catalog key of the line the section's footer shows while this row does; empty: none.
  std::string_view description = {};
  // number: inclusive bounds.
  int64_t min = 0;
  int64_t max = 0;
  // decimal: inclusive bounds, and the digits kept after the point (an entry is rounded to them).
  double lowest = 0;
  double highest = 0;
  int decimals = 0;
  // text and number: longest entry; list: longest entry of the list; map: longest value. 0: no
  // limit.
  int maxLength = 0;
  // map: longest key. 0: no limit.
  int keyMaxLength = 0;
  // text and secret: an empty entry is stored instead of refused.
  bool allowEmpty = false;
  // text: the entry's form; list: each entry's.
  SettingCheck check = SettingCheck::none;
  // choice: the offered values in order (as the field writes them); empty: every value of the
  // field's enumeration. toggle over a field of two values: the value when on, then when off;
  // empty: the field is a bool.
  std::vector<Json> options = {};
  // choice: catalog keys of the options' texts, in the order of the options; empty: the text is
  // `optionFormat` with "{}" replaced by the value, or the value itself.
  std::vector<std::string_view> optionLabels = {};
  std::string_view optionFormat = {};
  // number: catalog key of the value with its unit, a message of one count ("15 seconds"), and
  // of the unit its entry dialog shows after the field ("seconds"); empty: the number alone.
  std::string_view unit = {};
  std::string_view unitSuffix = {};
  // list: catalog key of the second line while the list is empty; empty: "None".
  std::string_view emptyText = {};
};

// The settings kinds, each accepted only by the member types it can edit (see Field::setting).
namespace setting {

struct Toggle {
  std::string_view label;
  std::string_view subtitle = {};
  std::string_view description = {};
};
// A switch over a field of two values (an enumeration): `on` and `off` as the field writes them.
struct Switch {
  std::string_view label;
  std::string_view on;
  std::string_view off;
  std::string_view description = {};
};
struct Number {
  std::string_view label;
  int64_t min;
  int64_t max;
  int maxLength = 0;
  std::string_view description = {};
  std::string_view unit = {};
  std::string_view unitSuffix = {};
};
struct Text {
  std::string_view label;
  int maxLength = 0;
  bool allowEmpty = false;
  std::string_view description = {};
  SettingCheck check = SettingCheck::none;
};
// A number with a fractional part (a scale, a ratio): held to [min, max], rounded to `decimals`
// digits after the point.
struct Decimal {
  std::string_view label;
  double min;
  double max;
  int decimals = 2;
  int maxLength = 0;
  std::string_view description = {};
};
// A text that is shown masked (a password, a controller secret) until the user reveals it.
struct Secret {
  std::string_view label;
  int maxLength = 0;
  bool allowEmpty = false;
  std::string_view description = {};
};
struct Choice {
  std::string_view label;
  std::vector<Json> options = {};
  std::vector<std::string_view> optionLabels = {};
  std::string_view optionFormat = {};
  std::string_view subtitle = {};
  std::string_view description = {};
};
struct List {
  std::string_view label;
  int maxLength = 0;
  std::string_view subtitle = {};
  std::string_view description = {};
  SettingCheck check = SettingCheck::none;
  std::string_view emptyText = {};
};
// Keys are unique (compared exactly); neither keys nor values are checked beyond their lengths.
struct Map {
  std::string_view label;
  int keyMaxLength = 0;
  int maxLength = 0;
  std::string_view description = {};
};

inline SettingMeta meta(const Toggle& t) {
  return {.kind = SettingKind::toggle,
          .label = t.label,
          .subtitle = t.subtitle,
          .description = t.description};
}
inline SettingMeta meta(const Switch& t) {
  return {.kind = SettingKind::toggle,
          .label = t.label,
          .description = t.description,
          .options = {Json(std::string(t.on)), Json(std::string(t.off))}};
}
inline SettingMeta meta(const Number& n) {
  return {.kind = SettingKind::number,
          .label = n.label,
          .description = n.description,
          .min = n.min,
          .max = n.max,
          .maxLength = n.maxLength,
          .unit = n.unit,
          .unitSuffix = n.unitSuffix};
}
inline SettingMeta meta(const Text& t) {
  return {.kind = SettingKind::text,
          .label = t.label,
          .description = t.description,
          .maxLength = t.maxLength,
          .allowEmpty = t.allowEmpty,
          .check = t.check};
}
inline SettingMeta meta(const Decimal& d) {
  return {.kind = SettingKind::decimal,
          .label = d.label,
          .description = d.description,
          .lowest = d.min,
          .highest = d.max,
          .decimals = d.decimals,
          .maxLength = d.maxLength};
}
inline SettingMeta meta(const Secret& t) {
  return {.kind = SettingKind::secret,
          .label = t.label,
          .description = t.description,
          .maxLength = t.maxLength,
          .allowEmpty = t.allowEmpty};
}
inline SettingMeta meta(const Choice& c) {
  return {.kind = SettingKind::choice,
          .label = c.label,
          .subtitle = c.subtitle,
          .description = c.description,
          .options = c.options,
          .optionLabels = c.optionLabels,
          .optionFormat = c.optionFormat};
}
inline SettingMeta meta(const List& l) {
  return {.kind = SettingKind::list,
          .label = l.label,
          .subtitle = l.subtitle,
          .description = l.description,
          .maxLength = l.maxLength,
          .check = l.check,
          .emptyText = l.emptyText};
}
inline SettingMeta meta(const Map& m) {
  return {.kind = SettingKind::map,
          .label = m.label,
          .description = m.description,
          .maxLength = m.maxLength,
          .keyMaxLength = m.keyMaxLength};
}

}  // namespace setting

// Which member types each kind edits: a toggle a bool, a two-valued switch an enumeration, a
// number an integer, a decimal a floating point number, a text or a secret a text (or none), a
// list a list of texts, a map a map of texts; a choice an enumeration, an integer, a text or a
// switch that may be left unset (none is then one of its options).
template <class Kind, class V>
concept SettingKindFits =
    (std::is_same_v<Kind, setting::Toggle> && std::is_same_v<V, bool>) ||
    (std::is_same_v<Kind, setting::Switch> && DeclaredEnum<V>) ||
    (std::is_same_v<Kind, setting::Number> && std::is_integral_v<V> && !std::is_same_v<V, bool>) ||
    (std::is_same_v<Kind, setting::Decimal> && std::is_floating_point_v<V>) ||
    ((std::is_same_v<Kind, setting::Text> || std::is_same_v<Kind, setting::Secret>)&&(
        std::is_same_v<V, std::string> || std::is_same_v<V, std::optional<std::string>>)) ||
    (std::is_same_v<Kind, setting::List> && std::is_same_v<V, std::vector<std::string>>) ||
    (std::is_same_v<Kind, setting::Map> && std::is_same_v<V, OrderedMap<std::string>>) ||
    (std::is_same_v<Kind, setting::Choice> &&
     (DeclaredEnum<V> || (std::is_integral_v<V> && !std::is_same_v<V, bool>) ||
      std::is_same_v<V, std::string> || std::is_same_v<V, std::optional<bool>>));

}  // namespace tw
