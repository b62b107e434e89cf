// One entry of a picker sheet's choice as its typed list carries it: its section's place and
// title, then the entry. Keyed by section and value, since a group and a proxy may share a name.
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "record/record.h"

namespace tw::views {

struct ChoiceRow {
  int group = 0;
  std::string section;
  std::string value;
  std::string label;
  std::string subtitle;

  static std::string keyOf(const ChoiceRow& r) { return std::to_string(r.group) + ":" + r.value; }

  bool operator==(const ChoiceRow&) const = default;
  static constexpr std::string_view recordName = "ChoiceRow";
  template <class Self = ChoiceRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("group", &Self::group), field("section", &Self::section),
                        field("value", &Self::value), field("label", &Self::label),
                        field("subtitle", &Self::subtitle));
    return table;
  }
};

}  // namespace tw::views
