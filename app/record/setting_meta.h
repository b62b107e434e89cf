// SettingMeta: what a settings row needs of a record field besides its key and default: the
// catalog key of its title, its kind and its limits. A field table carries it once, so the
// settings pages are built from the same table that reads and writes the record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "record/codec.h"

namespace tw {

enum class SettingKind { toggle, choice, number, text, list };

struct SettingMeta {
  SettingKind kind = SettingKind::toggle;
  std::string_view label = {};     // catalog key of the row's title
  std::string_view subtitle = {};  // catalog key of a second line; empty: none
  // number: inclusive bounds.
  int64_t min = 0;
  int64_t max = 0;
  // text and number: longest entry; list: longest entry of the list. 0: no limit.
  int maxLength = 0;
  // text: an empty entry is stored instead of refused.
  bool allowEmpty = false;
  // choice: the offered values in order (as the field writes them); empty: every value of the
  // field's enumeration.
  std::vector<Json> options = {};
  // choice: catalog keys of the options' texts, in the order of the options; empty: the text is
  // `optionFormat` with "{}" replaced by the value, or the value itself.
  std::vector<std::string_view> optionLabels = {};
  std::string_view optionFormat = {};
};

// The settings kinds, each accepted only by the member types it can edit (see Field::setting).
namespace setting {

struct Toggle {
  std::string_view label;
  std::string_view subtitle = {};
};
struct Number {
  std::string_view label;
  int64_t min;
  int64_t max;
  int maxLength = 0;
};
struct Text {
  std::string_view label;
  int maxLength = 0;
  bool allowEmpty = false;
};
struct Choice {
  std::string_view label;
  std::vector<Json> options = {};
  std::vector<std::string_view> optionLabels = {};
  std::string_view optionFormat = {};
  std::string_view subtitle = {};
};
struct List {
  std::string_view label;
  int maxLength = 0;
  std::string_view subtitle = {};
};

inline SettingMeta meta(const Toggle& t) {
  return {.kind = SettingKind::toggle, .label = t.label, .subtitle = t.subtitle};
}
inline SettingMeta meta(const Number& n) {
  return {.kind = SettingKind::number,
          .label = n.label,
          .min = n.min,
          .max = n.max,
          .maxLength = n.maxLength};
}
inline SettingMeta meta(const Text& t) {
  return {.kind = SettingKind::text,
          .label = t.label,
          .maxLength = t.maxLength,
          .allowEmpty = t.allowEmpty};
}
inline SettingMeta meta(const Choice& c) {
  return {.kind = SettingKind::choice,
          .label = c.label,
          .subtitle = c.subtitle,
          .options = c.options,
          .optionLabels = c.optionLabels,
          .optionFormat = c.optionFormat};
}
inline SettingMeta meta(const List& l) {
  return {.kind = SettingKind::list,
          .label = l.label,
          .subtitle = l.subtitle,
          .maxLength = l.maxLength};
}

}  // namespace setting

// Which member types each kind edits: a switch a bool, a number an integer, a text a text (or
// none), a list a list of texts; a choice an enumeration, an integer or a text.
template <class Kind, class V>
concept SettingKindFits =
    (std::is_same_v<Kind, setting::Toggle> && std::is_same_v<V, bool>) ||
    (std::is_same_v<Kind, setting::Number> && std::is_integral_v<V> && !std::is_same_v<V, bool>) ||
    (std::is_same_v<Kind, setting::Text> &&
     (std::is_same_v<V, std::string> || std::is_same_v<V, std::optional<std::string>>)) ||
    (std::is_same_v<Kind, setting::List> && std::is_same_v<V, std::vector<std::string>>) ||
    (std::is_same_v<Kind, setting::Choice> &&
     (DeclaredEnum<V> || (std::is_integral_v<V> && !std::is_same_v<V, bool>) ||
      std::is_same_v<V, std::string>));

}  // namespace tw
