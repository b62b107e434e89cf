// DeviceRow: one device of the account as the "Me" page lists it.
#pragma once

#include <string>
#include <string_view>

#include "record/record.h"
#include "ui/kit/typed_list_model.h"

namespace tw::account {

struct DeviceRow {
  std::string id;
  std::string name;    // with "(This device)" for this one
  std::string detail;  // its kind, then the platform, system and when it was last seen
  bool current = false;

  bool operator==(const DeviceRow&) const = default;
  static constexpr std::string_view recordName = "DeviceRow";
  template <class Self = DeviceRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("id", &Self::id), field("name", &Self::name),
                        field("detail", &Self::detail), field("current", &Self::current));
    return table;
  }
};
using DeviceRowsModel = ui::TypedListModel<DeviceRow>;

}  // namespace tw::account
