/*
 * Checks how a proxy group travels between its stored form, JSON, YAML and the definition handed
 * to the core, and then how the surrounding config, profile data and issue values behave. A group
 * is read strictly from JSON, narrowed by definition() to what its type uses, and edited as YAML
 * without losing the fields that text never showed. The later tests cover reading a whole config,
 * working out which proxies a rule may target, and turning issues into texts and message keys.
 * Expected JSON is compared as dumped text, so key order is part of the contract.
 */
#include <gtest/gtest.h>

#include "models/clash/clash_config.h"
#include "models/clash/custom_issue.h"
#include "models/clash/custom_profile_data.h"
#include "models/clash/proxy_group.h"

namespace tw {
namespace {

// Fixed id and name let the tests compare whole definition strings. The id never appears in those
// strings, and the YAML test relies on 11 to prove that an edit keeps it.
ProxyGroup group(GroupType type) {
  ProxyGroup g;
  g.id = 11;
  g.name = "G";
  g.type = type;
  return g;
}

TEST(ProxyGroup, EffectiveUsePosition) {
  ProxyGroup g = group(GroupType::Selector);
  g.proxies = std::vector<std::string>{"a", "b"};
  g.use = std::vector<std::string>{"p1", "p2"};
  // With two explicit members, position 2 is already the end of the list, so p2 needs no entry. p3
  // is dropped because the group does not use that provider.
  g.usePosition = OrderedMap<int64_t>{{"p1", 0}, {"p2", 2}, {"p3", 1}};
  EXPECT_EQ(writeValue(*g.effectiveUsePosition()).dump(), R"({"p1":0})");
  // A negative position is clamped to the front: -3 becomes 0.
  g.usePosition = OrderedMap<int64_t>{{"p1", -3}};
  EXPECT_EQ(writeValue(*g.effectiveUsePosition()).dump(), R"({"p1":0})");
  // Without proxies the list length is 0. The raw position is compared with it before clamping: p1
  // at -1 lies below 0 and is kept as 0, while p2 at 0 is at the end and goes.
  g.proxies.reset();
  g.usePosition = OrderedMap<int64_t>{{"p1", -1}, {"p2", 0}};
  EXPECT_EQ(writeValue(*g.effectiveUsePosition()).dump(), R"({"p1":0})");
  g.usePosition = OrderedMap<int64_t>{{"p2", 0}};
  // When no entry survives, the result is an empty optional and not an empty map.
  EXPECT_FALSE(g.effectiveUsePosition());
}

TEST(ProxyGroup, DefinitionWritesOnlyWhatApplies) {
  ProxyGroup u = group(GroupType::URLTest);
  u.tolerance = 50;
  u.defaultSelected = "a";
  // A false lazy is a real setting and is written, whereas a false includeAllProxies and an empty
  // url are left out.
  u.lazy = false;
  u.includeAllProxies = false;
  u.url = "";
  EXPECT_EQ(u.definition().dump(), R"({"name":"G","type":"url-test","lazy":false,"tolerance":50})");
  // Only the type changes, yet the output swaps tolerance for default-selected. The value that
  // does not apply stays stored on the group.
  u.type = GroupType::Selector;
  EXPECT_EQ(u.definition().dump(),
            R"({"name":"G","type":"select","lazy":false,"default-selected":"a"})");

  ProxyGroup lb = group(GroupType::LoadBalance);
  lb.hashKey = "src";
  EXPECT_EQ(lb.definition().dump(), R"({"name":"G","type":"load-balance","hash-key":"src"})");
  // Naming round-robin removes the hash key from the output, though lb.hashKey still holds "src".
  lb.strategy = LoadBalanceStrategy::roundRobin;
  EXPECT_EQ(lb.definition().dump(),
            R"({"name":"G","type":"load-balance","strategy":"round-robin"})");
  lb.order = "a0";
  lb.memberLayout = std::vector<std::string>{"x"};
  // The order field is bookkeeping of the app and must not leak into what the core reads.
  EXPECT_FALSE(lb.definition().contains("order"));
}

TEST(ProxyGroup, JsonReader) {
  ProxyGroup g = ProxyGroup::fromJson(
      Json::parse(R"({"name": "G", "type": "select", "include-all": true, "interval": 30.7})"));
  // The JSON has no id, so the reader has to supply a positive one.
  EXPECT_GT(g.id, 0);
  // A single include-all is expanded into the two separate flags.
  EXPECT_EQ(g.includeAllProxies, true);
  EXPECT_EQ(g.includeAllProviders, true);
  // The fraction is cut off, not rounded: 30.7 becomes 30.
  EXPECT_EQ(g.interval, 30);
  EXPECT_THROW(ProxyGroup::fromJson(Json::parse(R"({"type": "select"})")), FormatException);
  EXPECT_THROW(ProxyGroup::fromJson(Json::parse(R"({"name": "G"})")), FormatException);
  // The JSON reader wants the exact written form "url-test". parseGroupType below is more lenient
  // about case and takes "URLTEST".
  EXPECT_THROW(ProxyGroup::fromJson(Json::parse(R"({"name": "G", "type": "urltest"})")),
               FormatException);
  EXPECT_THROW(
      ProxyGroup::fromJson(Json::parse(R"({"name": "G", "type": "select", "proxies": [1]})")),
      FormatException);
  EXPECT_EQ(parseGroupType("URLTEST"), GroupType::URLTest);
  EXPECT_THROW(parseGroupType("chain"), std::logic_error);
  EXPECT_EQ(groupTypeValueList()[3], "LoadBalance");
  EXPECT_EQ(selectableGroupTypes().size(), 4u);
  EXPECT_TRUE(groupTypeIsComputedSelected(GroupType::Fallback));
}

TEST(ProxyGroup, QuickEditThroughYaml) {
  ProxyGroup g = group(GroupType::Selector);
  g.profileId = 3;
  g.order = "a1";
  g.filter = "HK";
  g.tolerance = 80;
  g.proxies = std::vector<std::string>{"a"};

  // The edit replaces what the definition would have shown for the group and keeps the rest. A
  // shown field missing from the text therefore counts as deleted, the id in the text is ignored,
  // and the unquoted 1 becomes the text "1".
  ProxyGroup edited = g.withDefinitionYaml("name: G\ntype: select\nproxies: [a, 1]\nid: 99\n");
  EXPECT_FALSE(edited.filter);      // deleted from the text
  EXPECT_EQ(edited.tolerance, 80);  // not shown for select, kept
  EXPECT_EQ(edited.id, 11);
  EXPECT_EQ(edited.profileId, 3);
  EXPECT_EQ(edited.order, "a1");
  EXPECT_EQ(*edited.proxies, (std::vector<std::string>{"a", "1"}));

  // Tolerance was hidden while the group was a select, so its absence from the text is no
  // deletion. Under url-test the stored 80 is written again.
  ProxyGroup toUrlTest = g.withDefinitionYaml("name: G\ntype: url-test\n");
  EXPECT_TRUE(toUrlTest.definition().contains("tolerance"));
  EXPECT_EQ(g.withDefinitionYaml("name: 123\ntype: select\nexpected-status: 204\n").name, "123");
  EXPECT_EQ(g.withDefinitionYaml("name: G\ntype: select\nexpected-status: 204\n").expectedStatus,
            "204");
  EXPECT_EQ(g.withDefinitionYaml("name: G\ntype: select\ninclude-all: true\n").includeAllProviders,
            true);
  EXPECT_THROW(g.withDefinitionYaml("name: G\ntype: urltest\n"), FormatException);
  // Four texts that parse as YAML but have the wrong shape: a list, a missing name, a type that is
  // a number, and a name that is a list. A plain number as name is accepted, as 123 above shows.
  for (const char* bad :
       {"- a\n", "type: select\n", "name: G\ntype: 3\n", "name: [x]\ntype: select\n"}) {
    // Caught by hand because the message matters as well as the exception type.
    try {
      g.withDefinitionYaml(bad);
      FAIL() << bad;
    } catch (const FormatException& e) {
      EXPECT_STREQ(e.what(), "Not a proxy group mapping") << bad;
    }
  }
  ProxyGroup withUse = g.withDefinitionYaml(
      "name: G\ntype: select\nproxies: [a]\nuse: [p]\nuse-position: {p: '0', q: 1}\n");
  ASSERT_TRUE(withUse.usePosition);
  // The quoted '0' is read as a number. q is neither a used provider nor placed before the end of
  // the one-member list, so it is not stored.
  EXPECT_EQ(writeValue(*withUse.usePosition).dump(), R"({"p":0})");
  // Tolerance, order and profileId are set on g but stay out of the text a user edits.
  EXPECT_EQ(g.definitionYaml(), "name: G\ntype: select\nproxies:\n  - a\nfilter: HK\n");
}

TEST(ProxyGroup, UsePositionOf) {
  Json v = Json::parse(R"({"p": "3", "q": "x", "5": 2})");
  // Numeric text is converted, while an entry that is no number is skipped without failing the
  // others.
  EXPECT_EQ(writeValue(*usePositionOf(v)).dump(), R"({"p":3,"5":2})");
  // The second argument renames providers: p becomes r, and "5", which has no mapping, keeps its
  // name.
  EXPECT_EQ(writeValue(*usePositionOf(v, OrderedMap<std::string>{{"p", "r"}})).dump(),
            R"({"r":3,"5":2})");
  EXPECT_FALSE(usePositionOf(Json::array()));
}

TEST(ClashConfig, ReadsTheCoresForm) {
  EXPECT_EQ(ClashConfig::fromJson(Json::object()), ClashConfig{});
  ClashConfig c = ClashConfig::fromJson(Json::parse(R"({
    "proxy-groups": [{"name": "G", "type": "select", "id": 1}],
    "rules": ["FOO,bar,G", "MATCH,G"],
    "proxies": [{"name": "a", "type": "ss"}],
    "rule-providers": {"b": {}, "a": {}},
    "sub-rules": {"s": []}
  })"));
  // An unknown action such as FOO does not fail the read; the rule falls back to DOMAIN.
  EXPECT_EQ(c.rules[0].ruleAction, RuleAction::DOMAIN);
  // Only the names of the providers are kept, in the order of the text and not sorted.
  EXPECT_EQ(c.ruleProviders, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(c.subRules, std::vector<std::string>{"s"});
  EXPECT_EQ(c.proxies[0].name, "a");
  EXPECT_THROW(ClashConfig::fromJson(Json::parse(R"({"rules": [1]})")), FormatException);
  EXPECT_THROW(ClashConfig::fromJson(Json::parse(R"({"proxies": ["a"]})")), FormatException);
  EXPECT_THROW(ClashConfig::fromJson(Json::parse(R"({"proxy-providers": []})")), FormatException);
  EXPECT_EQ(toJson(c).begin().key(), "proxy-groups");
}

TEST(CustomProfileData, NamedProxiesAndRuleTargets) {
  CustomProfileData d;
  ProxyGroup g1 = group(GroupType::Selector), g2 = group(GroupType::Selector);
  g1.proxies = std::vector<std::string>{"p1", "x", "p2"};
  g2.proxies = std::vector<std::string>{"p2", "p3"};
  d.proxyGroups = {g1, g2};
  d.proxies = {"p1", "p2", "p4"};
  d.ruleTargets = {"DIRECT", "G"};
  // Groups are walked in order and a name is kept once if d.proxies has it. x and p3 are unknown
  // there, p2 is met twice but listed once, and p4 is named by no group.
  EXPECT_EQ(d.namedProxies(), (std::vector<std::string>{"p1", "p2"}));
  for (const char* yes : {"DIRECT", "G", "GLOBAL", "p1"}) EXPECT_TRUE(d.isRuleTarget(yes)) << yes;
  // p4 exists as a proxy, yet without a group naming it a rule may not point to it.
  for (const char* no : {"p4", "nothing"}) EXPECT_FALSE(d.isRuleTarget(no)) << no;

  CustomProfileData copy = d;  // an edited copy must not reuse the first value's cache
  copy.proxies.insert("p3");
  // g2 named p3 all along; it counts only now that the proxy exists.
  EXPECT_EQ(copy.namedProxies(), (std::vector<std::string>{"p1", "p2", "p3"}));
}

TEST(CustomIssue, EqualityAndTexts) {
  EXPECT_EQ(CustomIssue(EmptyNameIssue{}), CustomIssue(EmptyNameIssue{}));
  EXPECT_EQ(CustomIssue(MissingProxiesIssue{{"a", "b"}}),
            CustomIssue(MissingProxiesIssue{{"a", "b"}}));
  // Order inside the payload counts, so the same names swapped make a different issue.
  EXPECT_NE(CustomIssue(MissingProxiesIssue{{"a", "b"}}),
            CustomIssue(MissingProxiesIssue{{"b", "a"}}));
  EXPECT_EQ(customIssueText(EmptyNameIssue{}), "CustomIssue.emptyName()");
  EXPECT_EQ(customIssueText(DuplicateNameIssue{"HK"}), "CustomIssue.duplicateName(name: HK)");
  EXPECT_EQ(customIssueMessageKey(MissingTargetIssue{"x"}), "invalidPolicy");
  // The key comes from the wrapped error, not from the issue type alone.
  EXPECT_EQ(customIssueMessageKey(InvalidPayloadIssue{RulePayloadError::network}),
            "invalidNetworkContent");
  // The whole path is joined into one argument, which keeps the repeated first name that closes
  // the loop.
  EXPECT_EQ(customIssueMessageArgs(GroupLoopIssue{{"a", "b", "a"}}),
            std::vector<std::string>{"a › b › a"});
  EXPECT_TRUE(CustomProfileIssues{}.empty());
}

}  // namespace
}  // namespace tw
