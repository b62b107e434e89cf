/*
 * Collects provider names without repeats, in order of first appearance. referencedProvidersOf()
 * does so for lists at hand. The provider does the same from watched sources, each reduced to its
 * names by a selector, and then joins the rule names with those of the profile's overrides.
 */
#include "providers/custom_profile/referenced_providers.h"

#include <set>
#include <unordered_set>

#include "models/clash/references.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/database/rules_providers.h"

namespace tw {

namespace {

// The set answers whether a name is new and the vector keeps the order, so both must grow together
// through add().
struct FirstSeen {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  void add(const std::string& name) {
    if (seen.insert(name).second) names.push_back(name);
  }
};

// An id that matches no profile gives an empty list.
std::vector<std::string> overrideRuleSetsOf(const std::vector<Profile>& profiles, int64_t id) {
  for (const auto& p : profiles)
    if (p.id == id) return overridesRuleSets(p.overrides);
  return {};
}

}  // namespace

ReferencedProviders referencedProvidersOf(const std::vector<ProxyGroup>& groups,
                                          const std::vector<Rule>& rules,
                                          const std::vector<std::string>& overrideRuleSets) {
  FirstSeen proxy;
  for (const auto& g : groups)
    if (g.use)
      for (const auto& name : *g.use) proxy.add(name);
  FirstSeen rule;
  // Rules go before the overrides, so a shared name keeps its place among the rules. Rules naming
  // a and b with overrides naming c and b give a, b, c.
  for (const auto& r : rules)
    for (const auto& name : ruleRuleSets(r)) rule.add(name);
  for (const auto& name : overrideRuleSets) rule.add(name);
  return {std::move(proxy.names), std::move(rule.names)};
}

const state::Family<int64_t, state::Provider<ReferencedProviders>> referencedProvidersProvider =
    state::providerFamily<ReferencedProviders, int64_t>(
        "referencedProvidersProvider", state::Lifetime::autoDispose,
        [](state::Ref& ref, const int64_t& id) {
          // Each source is narrowed to its names first, so an edit that names nothing new (a
          // rule's target, a group's members) does not recompute this.
          const auto proxyNames =
              ref.watch(proxyGroupsProvider(id), [](const state::AsyncValue<ProxyGroupList>& v) {
                // Null means no list is available yet, which yields no names and not an error.
                const auto* list = v.valueOrNull();
                return list ? referencedProvidersOf(*list, {}, {}).proxyProviders
                            : std::vector<std::string>{};
              });
          const auto ruleNames =
              ref.watch(profileRulesProvider(id), [](const state::AsyncValue<RuleRecords>& v) {
                // Duplicates are dropped inside the selector, so a second rule naming the same set
                // leaves the selected value equal.
                FirstSeen rule;
                if (const auto* list = v.valueOrNull())
                  for (const auto& r : *list)
                    for (const auto& name : ruleRuleSets(r)) rule.add(name);
                return rule.names;
              });
          // Compared as a set: reordering the overrides' names changes nothing here.
          const auto overrideSets =
              ref.watch(profilesProvider, [id](const std::vector<Profile>& profiles) {
                const auto names = overrideRuleSetsOf(profiles, id);
                // The set serves to detect changes and loses the order, which is why the names are
                // fetched again below.
                return std::set<std::string>(names.begin(), names.end());
              });
          ReferencedProviders out;
          out.proxyProviders = proxyNames;
          FirstSeen rule;
          for (const auto& name : ruleNames) rule.add(name);
          // Uses read and not watch: this takes the names in their listed order without
          // subscribing to the whole profile list, which would undo the narrowing above.
          for (const auto& name : overrideRuleSetsOf(ref.read(profilesProvider), id))
            if (overrideSets.count(name)) rule.add(name);
          out.ruleProviders = std::move(rule.names);
          return out;
        });

}  // namespace tw
