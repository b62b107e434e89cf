// ProxyPoolRow: one proxy of the custom proxy pool page: its name ("-" when it has none), its
// type, and its issues for the info button.
#pragma once

#include <string>

#include "record/record.h"

namespace tw::views {

struct ProxyPoolRow {
  std::string name;
  std::string type;
  bool invalid = false;
  std::string info;  // the info button's alert, while invalid
  bool selected = false;
  bool selecting = false;
  bool operator==(const ProxyPoolRow&) const = default;

  static constexpr std::string_view recordName = "ProxyPoolRow";
  template <class Self = ProxyPoolRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("name", &Self::name), field("type", &Self::type),
                        field("invalid", &Self::invalid), field("info", &Self::info),
                        field("selected", &Self::selected), field("selecting", &Self::selecting));
    return table;
  }
};

}  // namespace tw::views
