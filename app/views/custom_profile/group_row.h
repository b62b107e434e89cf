// GroupRow: one row of a custom profile's proxy-group list as its delegate reads it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "models/clash/custom_issue.h"
#include "models/clash/proxy_group.h"
#include "record/record.h"

namespace tw {
class AppLocalizations;
}

namespace tw::views {

struct GroupRow {
  int64_t id = 0;
  std::string name;
  std::string type;  // the type's own name: Selector, URLTest, ...
  std::string icon;
  std::string issues;  // the issue text, empty without issues
  bool selected = false;

  bool operator==(const GroupRow&) const = default;
  static constexpr std::string_view recordName = "GroupRow";
  template <class Self = GroupRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("id", &Self::id), field("name", &Self::name),
                        field("type", &Self::type), field("icon", &Self::icon),
                        field("issues", &Self::issues), field("selected", &Self::selected));
    return table;
  }
};

std::vector<GroupRow> groupRowsOf(const std::vector<ProxyGroup>& groups,
                                  const std::map<int64_t, std::vector<CustomIssue>>& issues,
                                  const std::set<int64_t>& selected, const AppLocalizations& l10n);

// Every row has the shared two-line height: the larger of 56 and one body line plus one
// subheadline line plus 20.
double groupRowExtent(double bodyLine, double subheadlineLine);

}  // namespace tw::views
