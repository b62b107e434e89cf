// The checks of a profile built in the client: each issue kind, their fixed order, and the
// profile-wide collection.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "providers/custom_profile/profile_checks.h"

namespace tw {
namespace {

using namespace testing_fixtures;
using Issues = std::vector<CustomIssue>;
using Names = std::vector<std::string>;

// The group HK is built to break six checks at once, so the expected list also pins their order:
// name, members, providers, group loop, dialer loop, fallback. The unnamed group covers the two
// kinds that HK cannot show, an empty name and no source.
TEST(GroupIssuesTest, ReportsEveryKindInTheFixedOrder) {
  // ghost is listed twice on purpose, because the missing members are reported as often as they
  // occur and not once per name. G3 lists HK in turn, which closes the loop HK, G3, HK.
  ProxyGroup hk = group(2, "HK", {"ghost", "G3", "p", "ghost"});
  hk.use = Names{"sub", "nope"};
  hk.emptyFallback = "GLOBAL";
  ProxyGroup unnamed = group(1, "", {});
  unnamed.emptyFallback = "G3";
  // The pool also holds a proxy called HK, which is what makes the group's name a duplicate. The
  // proxy p is a member of HK and dials through HK, which gives the dialer loop.
  const auto ctx =
      context({unnamed, hk, group(3, "G3", {"HK"})}, {"HK", "p"}, {{"p", "HK"}}, {"sub"});
  const auto& stored = ctx->data().proxyGroups;

  const Issues forHk = {DuplicateNameIssue{"HK"},        MissingProxiesIssue{{"ghost", "ghost"}},
                        MissingProvidersIssue{{"nope"}}, GroupLoopIssue{{"HK", "G3", "HK"}},
                        DialerLoopIssue{"p", "HK"},      InvalidEmptyFallbackIssue{"GLOBAL"}};
  // The stored element itself is passed here, whereas the next check passes a temporary copy of
  // it. A shortcut that works only for the context's own groups must therefore give the same
  // issues as the full computation.
  EXPECT_EQ(proxyGroupIssues(stored[1], *ctx), forHk);
  // An edited copy takes the fresh road and must find the same.
  EXPECT_EQ(proxyGroupIssues(ProxyGroup(stored[1]), *ctx), forHk);
  EXPECT_EQ(proxyGroupIssues(stored[0], *ctx),
            (Issues{EmptyNameIssue{}, NoProxySourceIssue{}, InvalidEmptyFallbackIssue{"G3"}}));
}

// A group may be called GLOBAL, though GLOBAL is refused as an empty fallback in the test above.
// The two checks use different sets of names and must not be merged.
TEST(GroupIssuesTest, NamesAndFallbacks) {
  struct Case {
    std::string label;
    std::string name;
    std::optional<std::string> fallback;
    Issues expected;
  };
  // A fallback may be a built-in policy or a proxy that some group lists. The proxy hk1 passes
  // because both groups list it, while spare sits in the pool unlisted and fails. For a name clash
  // the pool alone is enough, so a group called spare is still a duplicate.
  const std::vector<Case> cases = {
      {"GLOBAL is a legal group name", "GLOBAL", std::nullopt, {}},
      {"a built-in policy is not", "REJECT", std::nullopt, {ReservedNameIssue{"REJECT"}}},
      {"named like a pool proxy no group uses",
       "spare",
       std::nullopt,
       {DuplicateNameIssue{"spare"}}},
      {"DIRECT as fallback", "X", "DIRECT", {}},
      {"a named proxy as fallback", "X", "hk1", {}},
      {"another group as fallback", "X", "Other", {InvalidEmptyFallbackIssue{"Other"}}},
      {"an unnamed pool proxy as fallback", "X", "spare", {InvalidEmptyFallbackIssue{"spare"}}},
  };
  for (const auto& c : cases) {
    ProxyGroup g = group(1, c.name, {"hk1"});
    g.emptyFallback = c.fallback;
    // The group under test is put into the context as well, so the name check has to leave the
    // group itself out when it looks for duplicates. X with DIRECT as fallback would otherwise
    // report its own name.
    const auto ctx = context({g, group(2, "Other", {"hk1"})}, {"hk1", "spare"});
    EXPECT_EQ(proxyGroupIssues(ctx->data().proxyGroups[0], *ctx), c.expected) << c.label;
  }
}

// Including all providers counts as a source only when some group uses a provider that exists.
// Defining sub in the context is not enough, as the case without another user shows.
TEST(GroupIssuesTest, ProxySourceFromProvidersOfOtherGroups) {
  struct Case {
    std::string label;
    bool allProxies;
    std::optional<Names> otherUse;
    bool noSource;
  };
  const std::vector<Case> cases = {
      {"another group uses an existing provider", false, Names{"sub"}, false},
      {"another group uses only a missing provider", false, Names{"gone"}, true},
      {"no other group uses a provider", false, std::nullopt, true},
      {"every proxy counts as a source", true, std::nullopt, false},
  };
  for (const auto& c : cases) {
    ProxyGroup g = group(1, "G", {});
    // The member list is removed, not just emptied, so the only possible sources left are the two
    // include flags.
    g.proxies.reset();
    g.includeAllProviders = true;
    g.includeAllProxies = c.allProxies;
    ProxyGroup other = group(2, "O", {"DIRECT"});
    other.use = c.otherUse;
    // The pool is empty in every case, so the last one shows that including all proxies counts as
    // a source by the flag alone, even with no proxy to include.
    const auto ctx = context({g, other}, {}, {}, {"sub"});
    const auto issues = proxyGroupIssues(ctx->data().proxyGroups[0], *ctx);
    // Only the presence of this one issue is compared, so a change to another check does not
    // disturb the case. The value is wrapped in CustomIssue because the list holds that type.
    const bool hasNoSource =
        std::find(issues.begin(), issues.end(), CustomIssue(NoProxySourceIssue{})) != issues.end();
    EXPECT_EQ(hasNoSource, c.noSource) << c.label;
  }
}

// A member that does not exist still counts as a chosen source, so the user sees one message about
// nowhere and not a second one about an empty group. Both groups called A get the duplicate issue,
// not just the later one.
TEST(GroupIssuesTest, OnlyMissingMemberIsNotAMissingSourceAndSharedNamesAreDuplicates) {
  const auto ctx = context({group(1, "A", {"nowhere"}), group(2, "A", {"DIRECT"})}, {});
  EXPECT_EQ(proxyGroupIssues(ctx->data().proxyGroups[0], *ctx),
            (Issues{DuplicateNameIssue{"A"}, MissingProxiesIssue{{"nowhere"}}}));
  EXPECT_EQ(proxyGroupIssues(ctx->data().proxyGroups[1], *ctx), (Issues{DuplicateNameIssue{"A"}}));
}

TEST(RuleIssuesTest, FirstIssueInCheckOrder) {
  // hk1 is listed by G1 and spare is not, which decides below which of the two pool proxies may be
  // a rule's target.
  const auto ctx = context({group(1, "G1", {"hk1"})}, {"hk1", "spare"}, {}, {}, {"ads"});
  struct Case {
    std::string line;
    Issues expected;
  };
  // Rule sets are also looked up inside logical rules, so missing is found within the AND. A
  // target must be a built-in, GLOBAL, a group or a proxy that a group lists: hk1 passes, while
  // spare is reported just like a name that exists nowhere.
  const std::vector<Case> cases = {
      {"DST-PORT,abc,G1", {InvalidPayloadIssue{RulePayloadError::numberRange}}},
      {"RULE-SET,ads,DIRECT", {}},
      {"RULE-SET,gone,DIRECT", {MissingRuleSetIssue{"gone"}}},
      {"AND,((RULE-SET,missing),(DOMAIN,a.com)),DIRECT", {MissingRuleSetIssue{"missing"}}},
      {"SUB-RULE,(DOMAIN,a.com),sub1", {MissingSubRuleIssue{"sub1"}}},
      {"DOMAIN,a.com,GLOBAL", {}},
      {"DOMAIN,a.com,G1", {}},
      {"DOMAIN,a.com,hk1", {}},
      {"DOMAIN,a.com,spare", {MissingTargetIssue{"spare"}}},
      {"DOMAIN,a.com,nowhere", {MissingTargetIssue{"nowhere"}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(customRuleIssues(Rule::parse(c.line, 1), *ctx), c.expected) << c.line;

  // The field is cleared after parsing to get a RULE-SET rule without a provider. It is reported
  // as a missing set with an empty name, not passed over.
  Rule emptyProvider = Rule::parse("RULE-SET,x,DIRECT", 1);
  emptyProvider.ruleProvider.reset();
  EXPECT_EQ(customRuleIssues(emptyProvider, *ctx), (Issues{MissingRuleSetIssue{""}}));
  // The target is set directly so that it contains a comma. The check looks up the whole text as
  // one name and does not accept it for the sake of the DIRECT in front.
  Rule commaTarget = Rule::parse("DOMAIN,a.com,DIRECT", 1);
  commaTarget.ruleTarget = "DIRECT,no-resolve";
  EXPECT_EQ(customRuleIssues(commaTarget, *ctx), (Issues{MissingTargetIssue{"DIRECT,no-resolve"}}));
  // A rule with no target gets the same kind of issue as one with an unknown target, with an empty
  // name in it.
  Rule noTarget = commaTarget;
  noTarget.ruleTarget.reset();
  EXPECT_EQ(customRuleIssues(noTarget, *ctx), (Issues{MissingTargetIssue{""}}));
}

TEST(DialerIssuesTest, MissingTargetsAndLoops) {
  // G lists p and q; q dials through G (a loop); p's stored link is harmless.
  const auto ctx = context({group(1, "G", {"p", "q"}), group(2, "H", {"DIRECT"})},
                           {"p", "q", "spare"}, {{"p", "H"}, {"q", "G"}});
  const CustomProxy p = proxy(1000, "p");
  const CustomProxy q = proxy(1001, "q");
  struct Case {
    std::string label;
    // A reference, so p and q must outlive the cases; both are declared before the list.
    const CustomProxy& proxy;
    // The target is passed apart from the proxy, so a choice can be judged before it is stored.
    // The proxy p is stored with H, yet the candidate G is checked in its place: G lists p, so p
    // would dial through itself.
    std::optional<std::string> target;
    Issues expected;
  };
  // Existing in the pool does not make a proxy a valid dialer. No group names spare, so it is
  // reported as missing exactly like ghost.
  const std::vector<Case> cases = {
      {"no dialer", p, std::nullopt, {}},
      {"a name that exists nowhere", p, "ghost", {MissingDialerIssue{"ghost"}}},
      {"a pool proxy no group names", p, "spare", {MissingDialerIssue{"spare"}}},
      {"the stored harmless link", p, "H", {}},
      {"the stored looping link", q, "G", {DialerLoopIssue{"q", "G"}}},
      {"a candidate that loops", p, "G", {DialerLoopIssue{"p", "G"}}},
      {"itself", p, "p", {DialerLoopIssue{"p", "p"}}},
      {"GLOBAL", p, "GLOBAL", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(proxyDialerIssues(c.proxy, c.target, *ctx), c.expected) << c.label;
}

TEST(ProxyIssuesTest, NameClashesThenCoreVerdict) {
  const std::unordered_set<std::string> groupNames = {"Auto"};
  const CustomProxy a = proxy(1, "hk");
  // A second object with the same id and name stands for the same proxy. Proxies are told apart by
  // id and not by address, or a proxy would clash with its own copy.
  const CustomProxy sameId = proxy(1, "hk");
  const CustomProxy other = proxy(2, "hk");
  struct Case {
    std::string label;
    CustomProxy proxy;
    std::vector<const CustomProxy*> sameName;
    std::optional<std::string> coreError;
    Issues expected;
  };
  // Unlike a group, a proxy may not be called GLOBAL. When a name clash and a core error meet,
  // both are reported, the name first.
  const std::vector<Case> cases = {
      {"empty", proxy(3, ""), {}, std::nullopt, {EmptyNameIssue{}}},
      {"GLOBAL", proxy(3, "GLOBAL"), {}, std::nullopt, {ReservedNameIssue{"GLOBAL"}}},
      {"DIRECT", proxy(3, "DIRECT"), {}, std::nullopt, {ReservedNameIssue{"DIRECT"}}},
      {"a group's name", proxy(3, "Auto"), {}, std::nullopt, {DuplicateNameIssue{"Auto"}}},
      {"itself only", a, {&a, &sameId}, std::nullopt, {}},
      {"another proxy",
       a,
       {&a, &other},
       "bad cipher",
       {DuplicateNameIssue{"hk"}, CoreRejectedIssue{"bad cipher"}}},
      {"core verdict alone", a, {&a}, "bad cipher", {CoreRejectedIssue{"bad cipher"}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(customProxyIssues(c.proxy, groupNames, c.sameName, c.coreError), c.expected)
        << c.label;
}

TEST(ProxyIssuesTest, ListIssuesKeyedByIdInPoolOrder) {
  // The ids are deliberately not ascending, so the result shows pool order 5, 3, 4, 9 and not an
  // order by id. Both proxies called a are marked, and the last one clashes with the group Auto.
  const std::vector<CustomProxy> pool = {proxy(5, "a"), proxy(3, "b"), proxy(4, "a"),
                                         proxy(9, "Auto")};
  const auto list = customProxyListIssues(pool, {{3, "rejected"}}, {"Auto"});
  const ProxyIssueList expected = {{5, {DuplicateNameIssue{"a"}}},
                                   {3, {CoreRejectedIssue{"rejected"}}},
                                   {4, {DuplicateNameIssue{"a"}}},
                                   {9, {DuplicateNameIssue{"Auto"}}}};
  EXPECT_EQ(list, expected);
}

// Builds overrides in which the nameserver list is chosen by its key. Without a value for enable,
// that key stays out of the set, so the profile does not decide whether DNS is on; with a value,
// both the field and the key are set.
ProfileOverrides dnsNaming(const Names& servers, std::optional<bool> enable) {
  ProfileOverrides o;
  o.dns.nameserver = servers;
  o.dnsOverrideKeys.insert(DnsOverrideKey::nameserver);
  if (enable) {
    o.dns.enable = *enable;
    o.dnsOverrideKeys.insert(DnsOverrideKey::enable);
  }
  return o;
}

TEST(ProfileIssuesTest, DnsAndNtpOverrides) {
  const auto ctx = context({group(1, "G1", {"hk1"})}, {"hk1", "spare"});
  // The text after the hash names the proxy or group a server is reached through. GLOBAL, G1 and
  // the listed hk1 are known, so only ghost and the unlisted spare remain, gathered into one issue
  // in server order.
  const Names servers = {"https://a.example/dns-query#ghost", "tls://1.1.1.1#GLOBAL",
                         "tls://1.1.1.1#G1", "tls://1.1.1.1#hk1", "tls://1.1.1.1#spare"};
  // With enable not overridden the servers are still checked. Only an explicit false, as in the
  // next check, silences them.
  EXPECT_EQ(customProfileIssues(*ctx, {}, {}, dnsNaming(servers, std::nullopt)).dns,
            (Issues{MissingProxiesIssue{{"ghost", "spare"}}}));
  EXPECT_TRUE(customProfileIssues(*ctx, {}, {}, dnsNaming(servers, false)).dns.empty());

  // NTP follows the same rule: an unknown dialer matters only while the override leaves NTP
  // enabled.
  for (bool enabled : {true, false}) {
    ProfileOverrides o;
    o.ntp.dialerProxy = "ghost";
    o.ntp.enable = enabled;
    o.ntpOverrideKeys.insert(NtpOverrideKey::dialerProxy);
    o.ntpOverrideKeys.insert(NtpOverrideKey::enable);
    const auto ntp = customProfileIssues(*ctx, {}, {}, o).ntp;
    EXPECT_EQ(ntp, enabled ? Issues{MissingDialerIssue{"ghost"}} : Issues{}) << enabled;
  }
}

TEST(ProfileIssuesTest, CollectsOnlyNonEmptyListsAndOnlyNamedProxiesDialers) {
  const std::vector<CustomProxy> pool = {proxy(1000, "hk1"), proxy(1001, "spare")};
  // The link from spare to ghost is broken too, but no group names spare, so its dialer is left
  // out of the result. The proxy hk1 is listed and dials itself, so it is reported.
  const auto ctx = context({group(7, "G1", {"hk1"}), group(8, "REJECT", {"hk1"})}, {"hk1", "spare"},
                           {{"hk1", "hk1"}, {"spare", "ghost"}});
  const std::vector<Rule> rules = {Rule::parse("DOMAIN,a.com,G1", 21),
                                   Rule::parse("DOMAIN,b.com,nowhere", 22)};
  const auto issues = customProfileIssues(*ctx, pool, rules, ProfileOverrides{});
  // The size is checked along with the entry: the sound group 7 must have no key at all, not a key
  // with an empty list. The same holds for rule 21 below.
  EXPECT_EQ(issues.proxyGroups.size(), 1u);
  EXPECT_EQ(issues.proxyGroups.at(8), (Issues{ReservedNameIssue{"REJECT"}}));
  EXPECT_EQ(issues.rules.size(), 1u);
  EXPECT_EQ(issues.rules.at(22), (Issues{MissingTargetIssue{"nowhere"}}));
  ASSERT_EQ(issues.dialers.size(), 1u);
  EXPECT_EQ(issues.dialers.at(1000), (Issues{DialerLoopIssue{"hk1", "hk1"}}));
  EXPECT_TRUE(issues.dns.empty());
  EXPECT_TRUE(issues.ntp.empty());
}

TEST(ProfileDataTest, BuiltFromItsLoadedParts) {
  const std::vector<CustomProxy> pool = {proxy(1, "a"), proxy(2, ""), proxy(3, "a"), proxy(4, "b")};
  // Two groups share the name G and two proxies the name a, so the result shows how shared names
  // fold together. The dialers come in by proxy id and go out by proxy name.
  const auto data =
      buildCustomProfileData({group(7, "G", {"a"}), group(8, "G", {}), group(9, "H", {})}, pool,
                             {{1, "G"}, {2, "DIRECT"}, {3, "H"}}, {"Sub"}, {"ads"});
  // The stored targets are the built-ins and the group names. GLOBAL is not among them, yet the
  // context accepts it further down, so asking this set directly is not the same as calling
  // isRuleTarget.
  EXPECT_EQ(data.ruleTargets, (std::set<std::string>{"DIRECT", "REJECT", "REJECT-DROP", "PASS",
                                                     "PASS-RULE", "COMPATIBLE", "G", "H"}));
  EXPECT_EQ(data.proxies, (std::set<std::string>{"", "a", "b"}));
  // The later proxy of a shared name wins; an empty name maps like any other.
  EXPECT_EQ(data.dialers, (OrderedMap<std::string>{{"a", "H"}, {"", "DIRECT"}}));
  const CustomProfileContext ctx(data);
  // Only a is listed by a group. The proxy b is in the pool but is neither a named proxy nor a
  // rule target.
  EXPECT_EQ(ctx.namedProxies(), (Names{"a"}));
  EXPECT_TRUE(ctx.isRuleTarget("GLOBAL"));
  EXPECT_FALSE(ctx.isRuleTarget("b"));
}

}  // namespace
}  // namespace tw
