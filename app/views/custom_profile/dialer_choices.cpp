/*
 * Collects the rows for the choice in three sections numbered 0, 1 and 2, keeping the order of the
 * pool and of the profile's groups.
 */
#include "views/custom_profile/dialer_choices.h"

#include <unordered_set>

#include "providers/custom_profile/loop_analysis.h"
#include "providers/custom_profile/profile_context.h"

namespace tw::views {

std::vector<ChoiceRow> dialerChoicesOf(const CustomProfileContext& profile,
                                       const std::vector<CustomProxy>& pool,
                                       const std::string& proxy, const DialerChoiceTexts& texts) {
  const auto& groups = profile.data().proxyGroups;
  const DialerLoopTest loops = profile.dialerLoopTest(proxy);
  std::vector<ChoiceRow> rows;
  rows.push_back({0, std::string(), std::string(), texts.none, std::string()});
  std::unordered_set<std::string> listed;
  for (const CustomProxy& p : pool) {
    std::string name = p.name();
    // The insert comes last, so only a name that passed both tests is recorded. A pool of A, B, A
    // gives one row each for A and B, and the first A supplies the type.
    if (!profile.isNamedProxy(name) || loops.loops(name) || !listed.insert(name).second) continue;
    rows.push_back({1, texts.localProxies, name, name, p.type()});
  }
  // Cleared so that a group with the same name as a listed proxy still gets its row.
  listed.clear();
  for (const ProxyGroup& g : groups) {
    if (loops.loops(g.name) || !listed.insert(g.name).second) continue;
    rows.push_back(
        {2, texts.proxyGroups, g.name, g.name, std::string(Enum<GroupType>::wire(g.type))});
  }
  return rows;
}

}  // namespace tw::views
