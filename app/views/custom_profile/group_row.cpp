/*
 * Joins the groups with their issues and the selection by group id, keeping the groups' order, and
 * computes the height of such a row.
 */
#include "views/custom_profile/group_row.h"

#include <algorithm>

#include "providers/custom_profile/issue_text.h"

namespace tw::views {

std::vector<GroupRow> groupRowsOf(const std::vector<ProxyGroup>& groups,
                                  const std::map<int64_t, std::vector<CustomIssue>>& issues,
                                  const std::set<int64_t>& selected, const AppLocalizations& l10n) {
  std::vector<GroupRow> rows;
  rows.reserve(groups.size());
  for (const ProxyGroup& g : groups) {
    GroupRow row;
    row.id = g.id;
    row.name = g.name;
    row.type = std::string(Enum<GroupType>::name(g.type));
    row.icon = g.icon.value_or(std::string());
    // A group without an entry in the map keeps the empty issue text.
    if (auto it = issues.find(g.id); it != issues.end())
      row.issues = customIssuesMessage(it->second, l10n).toStdString();
    row.selected = selected.count(g.id) != 0;
    rows.push_back(std::move(row));
  }
  return rows;
}

double groupRowExtent(double bodyLine, double subheadlineLine) {
  // Lines of 20 and 16 just give the minimum of 56; larger text of 28 and 22 gives 70.
  return std::max(56.0, bodyLine + subheadlineLine + 20.0);
}

}  // namespace tw::views
