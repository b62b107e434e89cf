// The providers a custom profile refers to: each name once at its first place, and the holder's
// answer while the lists are loading and for a missing profile.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/custom_profile/referenced_providers.h"
#include "providers/database/database_holders.h"

namespace tw {
namespace {

using namespace testing_fixtures;
using Names = std::vector<std::string>;

// The underscore keeps the name apart from the C++ keyword. The group has no members of its own,
// so its providers are all it contributes.
ProxyGroup using_(int64_t id, std::string name, Names use) {
  ProxyGroup g = group(id, std::move(name), {});
  g.use = std::move(use);
  return g;
}

TEST(ReferencedProvidersTest, EachNameOnceAtItsFirstPlace) {
  struct Case {
    const char* what;
    std::vector<ProxyGroup> groups;
    std::vector<Rule> rules;
    Names overrideSets;
    ReferencedProviders expected;
  };
  // Groups are walked in order, then rules, then the override names. In the last case ads comes
  // from rule 2, cn from inside the AND of rule 3, and early follows although it leads its own
  // list; the second ads is dropped.
  const std::vector<Case> cases = {
      {"two groups name one provider",
       {using_(1, "A", {"sub", "other"}), using_(2, "B", {"other", "sub", "third"})},
       {},
       {},
       {{"sub", "other", "third"}, {}}},
      {"one group names it twice", {using_(1, "A", {"sub", "sub"})}, {}, {}, {{"sub"}, {}}},
      {"a group without use adds nothing", {group(1, "A", {"DIRECT"})}, {}, {}, {{}, {}}},
      {"a rule set named by a rule and by a DNS policy stays at the rule's place",
       {},
       {Rule::parse("DOMAIN,a.com,DIRECT", 1), Rule::parse("RULE-SET,ads,REJECT", 2),
        Rule::parse("AND,((RULE-SET,cn),(NETWORK,udp)),DIRECT", 3)},
       {"early", "ads"},
       {{}, {"ads", "cn", "early"}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(referencedProvidersOf(c.groups, c.rules, c.overrideSets), c.expected) << c.what;
}

// A list whose first load never ends.
class ReferencedLoadingGroups : public ProxyGroups {
 public:
  ReferencedLoadingGroups() : ProxyGroups(1) {}
  // The promise is never completed, so the provider stays in its loading state for the whole test.
  async::Future<ProxyGroupList> build(state::Ref&) override { return pending.future(); }
  async::Promise<ProxyGroupList> pending;
};

Profile customProfile(int64_t id) {
  Profile p;
  p.id = id;
  p.type = ProfileType::custom;
  p.overrides.dnsOverrideKeys = {DnsOverrideKey::nameserverPolicy};
  // One policy key can name several rule sets, separated by commas after the prefix. This one
  // yields geo and ads.
  p.overrides.dns.nameserverPolicy.set("rule-set:geo,ads", "1.1.1.1");
  return p;
}

TEST(ReferencedProvidersTest, LoadingListsCountAsEmptyAndAMissingProfileAddsNoOverrideNames) {
  async::VirtualScheduler scheduler;
  {
    // The groups never arrive, but the rules do. The answer must not wait for the groups: ads
    // comes from the rule, geo from the policy, and the policy's own ads adds nothing new.
    state::Container c(
        {proxyGroupsProvider(1).overrideWith(
             [] { return std::make_shared<ReferencedLoadingGroups>(); }),
         profileRulesProvider(1).overrideWithValue({Rule::parse("RULE-SET,ads,REJECT", 1)}),
         profilesProvider.overrideWithValue({customProfile(1)})});
    scheduler.runUntilIdle();
    EXPECT_EQ(c.read(referencedProvidersProvider(1)), (ReferencedProviders{{}, {"ads", "geo"}}));
  }
  {
    // The lists belong to profile 2 while only profile 1 exists. The group's sub still counts, and
    // the policy names of profile 1 must not leak into the answer.
    state::Container c({proxyGroupsProvider(2).overrideWithValue({using_(5, "A", {"sub"})}),
                        profileRulesProvider(2).overrideWithValue({}),
                        profilesProvider.overrideWithValue({customProfile(1)})});
    scheduler.runUntilIdle();
    EXPECT_EQ(c.read(referencedProvidersProvider(2)), (ReferencedProviders{{"sub"}, {}}));
  }
}

}  // namespace
}  // namespace tw
