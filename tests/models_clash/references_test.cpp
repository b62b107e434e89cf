#include <gtest/gtest.h>

#include "models/app/profile.h"
#include "models/clash/references.h"

namespace tw {
namespace {

TEST(References, RuleSetMatchers) {
  using detail::ruleSetsIn;
  EXPECT_EQ(ruleSetsIn("rule-set:a,b", true), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ruleSetsIn("RULE-SET:a", true), std::vector<std::string>{"a"});
  EXPECT_TRUE(ruleSetsIn("geosite:cn", true).empty());
  EXPECT_EQ(ruleSetsIn("rule-set:a,b:rest"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ruleSetsIn("rule-set:a:rest", true), std::vector<std::string>{"a:rest"});
  EXPECT_EQ(detail::renamedRuleSetsIn("rule-set:a,b", {{"b", "c"}}, true), "rule-set:a,c");
  EXPECT_EQ(detail::renamedRuleSetsIn("rule-set:ab,b:x", {{"b", "c"}}), "rule-set:ab,c:x");
}

TEST(References, RuleSetsOfRules) {
  EXPECT_EQ(ruleRuleSets(Rule::parse("RULE-SET,ads,REJECT")), std::vector<std::string>{"ads"});
  Rule logic = Rule::parse("AND,((RULE-SET, ads ),(rule-set,cn)),DIRECT");
  EXPECT_EQ(ruleRuleSets(logic), (std::vector<std::string>{"ads", "cn"}));
  EXPECT_EQ(renamedRuleSets(logic, {{"ads", "ads2"}}).content, "((RULE-SET,ads2 ),(rule-set,cn))");
  EXPECT_EQ(renamedRuleSets(Rule::parse("RULE-SET,ads,REJECT"), {{"ads", "x"}}).ruleProvider, "x");
  EXPECT_TRUE(ruleRuleSets(Rule::parse("DOMAIN,RULE-SET,x")).empty());
}

TEST(References, OverridesRuleSetsOnlyWhereChosenButRenamesEverywhere) {
  ProfileOverrides o;
  o.dns.nameserverPolicy.set("rule-set:a,b", "1.1.1.1");
  o.dns.fakeIpFilter = {"rule-set:c", "RULE-SET,d"};
  o.sniffer.skipDomain = {"rule-set:e"};
  EXPECT_TRUE(overridesRuleSets(o).empty());
  o.dnsOverrideKeys = {DnsOverrideKey::nameserverPolicy, DnsOverrideKey::fakeIpFilter};
  o.snifferOverrideKeys = {SnifferOverrideKey::skipDomain};
  EXPECT_EQ(overridesRuleSets(o), (std::vector<std::string>{"a", "b", "c", "e"}));
  o.dnsOverrideKeys.insert(DnsOverrideKey::fakeIpFilterMode);
  o.dns.fakeIpFilterMode = FakeIpFilterMode::rule;
  EXPECT_EQ(overridesRuleSets(o), (std::vector<std::string>{"a", "b", "d", "e"}));

  ProfileOverrides r = renamedRuleSets(o, {{"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}});
  EXPECT_EQ(r.dns.nameserverPolicy.entries()[0].first, "rule-set:a,B");
  EXPECT_EQ(r.dns.fakeIpFilter, (std::vector<std::string>{"rule-set:C", "RULE-SET,D"}));
  EXPECT_EQ(r.sniffer.skipDomain, std::vector<std::string>{"rule-set:E"});
  EXPECT_EQ(r.dnsOverrideKeys, o.dnsOverrideKeys);
}

TEST(References, DnsServers) {
  EXPECT_EQ(dnsServerProxies("https://1.1.1.1/dns-query#a&b&h3=true"),
            std::vector<std::string>{"b"});
  EXPECT_EQ(dnsServerProxies("ts://node1/path#HK%20one"),
            (std::vector<std::string>{"node1", "HK one"}));
  EXPECT_TRUE(dnsServerProxies("tls://8.8.8.8:853").empty());
  EXPECT_TRUE(dnsServerProxies("://x#=1").empty());

  NameRenames r{{"HK", "HK one,2;x%"}, {"node1", "node2"}};
  EXPECT_EQ(renamedDnsServer("8.8.8.8#HK&ecs=1.1.1.0/24", r),
            "8.8.8.8#HK%20one%2C2%3Bx%25&ecs=1.1.1.0/24");
  EXPECT_EQ(renamedDnsServer("8.8.8.8#HK-2", r), "8.8.8.8#HK-2");  // whole names only
  EXPECT_EQ(renamedDnsServer("ts://node1/p", r), "ts://node2/p");
  // A new name with "&" or "=" would otherwise turn into a second parameter.
  std::string s = renamedDnsServer("8.8.8.8#HK", {{"HK", "a&b=c"}});
  EXPECT_EQ(dnsServerProxies(s), std::vector<std::string>{"a&b=c"});
  EXPECT_EQ(renamedDnsServer(s, {{"a&b=c", "HK"}}), "8.8.8.8#HK");
}

TEST(References, OverridesProxies) {
  ProfileOverrides o;
  o.dns.nameserver = {"8.8.8.8#A"};
  o.dns.nameserverPolicy.set("+.cn", "1.1.1.1#B;2.2.2.2");
  o.ntp.dialerProxy = "N";
  EXPECT_TRUE(overridesDnsProxies(o).empty());
  EXPECT_FALSE(overridesNtpProxy(o));
  o.dnsOverrideKeys = {DnsOverrideKey::nameserver, DnsOverrideKey::nameserverPolicy};
  o.ntpOverrideKeys = {NtpOverrideKey::dialerProxy};
  EXPECT_EQ(overridesDnsProxies(o), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(overridesNtpProxy(o), "N");

  ProfileOverrides same = renamedProxies(o, {{"Z", "Y"}});
  EXPECT_EQ(*same.dns.nameserverPolicy.find("+.cn"), "1.1.1.1#B;2.2.2.2");
  ProfileOverrides r = renamedProxies(o, {{"B", "B2"}, {"N", "N2"}, {"A", "A2"}});
  EXPECT_EQ(*r.dns.nameserverPolicy.find("+.cn"), "1.1.1.1#B2, 2.2.2.2");
  EXPECT_EQ(r.dns.nameserver, std::vector<std::string>{"8.8.8.8#A2"});
  EXPECT_EQ(r.ntp.dialerProxy, "N2");
  o.ntp.dialerProxy = "";
  EXPECT_FALSE(overridesNtpProxy(o));

  o.proxyProviders.set("p", ProxyProviderOptions{});
  o.proxyProviders.set("q", ProxyProviderOptions{});
  ProfileOverrides pp = renamedProxyProviders(o, {{"p", "q"}});
  EXPECT_EQ(pp.proxyProviders.size(), 1u);
}

TEST(References, GroupsPicksAndUse) {
  ProxyGroup g;
  g.name = "G";
  g.proxies = std::vector<std::string>{"HK", "HK-2"};
  g.defaultSelected = "HK";
  g.emptyFallback = "HK";
  g.use = std::vector<std::string>{"HK"};
  ProxyGroup r = renamedProxies(g, {{"HK", "JP"}, {"G", "X"}});
  EXPECT_EQ(*r.proxies, (std::vector<std::string>{"JP", "HK-2"}));
  EXPECT_EQ(r.defaultSelected, "JP");
  EXPECT_EQ(r.emptyFallback, "JP");
  EXPECT_EQ(r.name, "G");
  EXPECT_EQ(*r.use, std::vector<std::string>{"HK"});

  Profile p;
  p.selectedMap.set("G1", "HK");
  p.selectedMap.set("G2", "HK");
  p.selectedMap.set("Outer", "G1");
  p.currentGroupName = "G1";
  p.unfoldSet = TextSet{"G1", "G2"};
  std::map<std::string, std::vector<std::string>> members{
      {"G1", {"HK"}}, {"G2", {"JP"}}, {"Outer", {"G1"}}};
  Profile proxyRenamed = renamedPicks(p, {{"HK", "HK9"}}, false, members);
  EXPECT_EQ(*proxyRenamed.selectedMap.find("G1"), "HK9");
  EXPECT_EQ(*proxyRenamed.selectedMap.find("G2"), "HK");
  Profile groupRenamed = renamedPicks(p, {{"G1", "G9"}}, true, members);
  EXPECT_TRUE(groupRenamed.selectedMap.contains("G9"));
  EXPECT_EQ(*groupRenamed.selectedMap.find("Outer"), "G9");
  EXPECT_EQ(groupRenamed.currentGroupName, "G9");
  EXPECT_TRUE(groupRenamed.unfoldSet.contains("G9"));

  ProfileOverrides o;
  ProxyGroup fb;
  fb.emptyFallback = "only-fallback";
  fb.proxies = std::vector<std::string>{"m"};
  EXPECT_EQ(proxyNamesInUse({"m", "only-fallback", "t", "d"}, {"d"}, {fb}, o, {"t"}),
            (std::vector<std::string>{"m", "t", "d"}));
  EXPECT_TRUE(proxyNamesInUse({}, {"d"}, {fb}, o, {"t"}).empty());
}

}  // namespace
}  // namespace tw
