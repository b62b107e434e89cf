// The custom-profile import reader and its settings import, on documents shaped like real
// subscription files.
#include <gtest/gtest.h>

#include <string>

#include "providers/import/custom_profile_import.h"

namespace tw {
namespace {

// Runs the reader. With the default empty snapshot there are no stored proxies, groups or profiles
// to reuse or to clash with.
CustomProfileImport read(const std::string& yaml, const CustomImportSnapshot& snapshot = {}) {
  return readCustomProfileImport(snapshot, yaml);
}

// Returns the import's exception so that a test can examine it. If nothing is thrown, ADD_FAILURE
// has already failed the test, and the placeholder returned lets the remaining checks run. Other
// exception types pass through.
CustomImportException failure(const std::string& yaml, const CustomImportSnapshot& snapshot = {}) {
  try {
    read(yaml, snapshot);
  } catch (const CustomImportException& e) {
    return e;
  }
  ADD_FAILURE() << "no failure for:\n" << yaml;
  return CustomImportException(CustomImportIssue::unreadable);
}

// A proxy without a name gives an empty string, so positions still match the input list.
std::vector<std::string> namesOf(const std::vector<Json>& proxies) {
  std::vector<std::string> out;
  for (const auto& p : proxies) out.push_back(p.value("name", ""));
  return out;
}

// One document with many special cases: merge keys, a repeated proxy name, a proxy called DIRECT,
// a dialer link, a sub-rule, two rule providers with one URL, and a provider with a file path.
const char* kSubscription = R"(
mixed-port: 7890
x-base: &base
  type: ss
  cipher: aes-128-gcm
  password: "secret"
  udp: true
proxies:
  - <<: *base
    name: "🇭🇰 香港 01"
    server: hk.example.com
    port: 8388
  - <<: *base
    name: "🇯🇵 日本 01"
    server: jp.example.com
    port: 8389
    dialer-proxy: "🇭🇰 香港 01"
  - {name: DIRECT, type: socks5, server: 10.0.0.1, port: 1080}
  - <<: *base
    name: "🇭🇰 香港 01"
    server: hk2.example.com
    port: 8390
proxy-groups:
  - name: "🚀 节点选择"
    type: select
    proxies: ["🇭🇰 香港 01", "🇯🇵 日本 01", "🇭🇰 香港 01", DIRECT]
  - name: Auto
    type: url-test
    url: http://www.gstatic.com/generate_204
    interval: 300
    use: [remote]
    proxies: ["🇯🇵 日本 01"]
rules:
  - domain-suffix,google.com,🚀 节点选择
  - RULE-SET,ads,REJECT
  - SUB-RULE,(NETWORK,tcp),sub1
  - MATCH,DIRECT
rule-providers:
  ads: {type: http, behavior: domain, url: "https://example.com/ads.yaml"}
  ads-copy: {type: http, behavior: domain, url: "https://example.com/ads.yaml"}
proxy-providers:
  remote:
    type: http
    url: https://example.com/sub
    path: ../../etc/passwd
    health-check: {enable: true, url: http://cp.example.com, interval: 600, expected-status: 204}
)";

// Follows names through the whole import: a proxy renamed at the start has to be renamed in the
// groups and rules that refer to it.
TEST(CustomImport, ReadsAnchoredSubscriptionWithReservedDuplicateAndCjkNames) {
  const CustomProfileImport plan = read(kSubscription);
  EXPECT_EQ(namesOf(plan.proxies),
            (std::vector<std::string>{"🇭🇰 香港 01", "🇯🇵 日本 01", "DIRECT-01", "🇭🇰 香港 01-01"}));
  // Merge keys carried the shared fields; the dialer link left the definition.
  EXPECT_EQ(plan.proxies[1].value("cipher", ""), "aes-128-gcm");
  EXPECT_FALSE(plan.proxies[1].contains("dialer-proxy"));
  // The link is kept in a map from the proxy's name to its dialer's, apart from the definition.
  EXPECT_EQ(plan.dialers, (std::map<std::string, std::string>{{"🇯🇵 日本 01", "🇭🇰 香港 01"}}));

  ASSERT_EQ(plan.groups.size(), 2u);
  EXPECT_EQ(plan.groups[0].name, "🚀 节点选择");
  EXPECT_EQ(plan.groups[0].id, 0);
  // The duplicate member collapses; DIRECT now names the imported proxy.
  EXPECT_EQ(plan.groups[0].proxies,
            (std::vector<std::string>{"🇭🇰 香港 01", "🇯🇵 日本 01", "DIRECT-01"}));
  // References to proxy providers stay in use and are not mixed with the group's proxies.
  EXPECT_EQ(plan.groups[1].use, (std::vector<std::string>{"remote"}));

  // Four rules are in the document. The SUB-RULE is left out and counted, so MATCH moves up to
  // index 2.
  ASSERT_EQ(plan.rules.size(), 3u);
  EXPECT_EQ(plan.droppedSubRules, 1);
  // The document writes the type in lower case, and it is still recognised.
  EXPECT_EQ(plan.rules[0].ruleAction, RuleAction::DOMAIN_SUFFIX);
  EXPECT_EQ(plan.rules[0].ruleTarget, "🚀 节点选择");
  // The middle field of a RULE-SET is the provider's name and is stored as such.
  EXPECT_EQ(plan.rules[1].ruleProvider, "ads");
  EXPECT_EQ(plan.rules[2].ruleAction, RuleAction::MATCH);
  EXPECT_EQ(plan.rules[2].ruleTarget, "DIRECT-01");

  // Two rule providers with one source become one.
  ASSERT_EQ(plan.ruleProviders.size(), 1u);
  // ads comes first and stays; ads-copy has the same URL and creates nothing.
  EXPECT_EQ(plan.ruleProviders[0],
            (ImportedProvider{"", "", "ads", "https://example.com/ads.yaml"}));
  ASSERT_EQ(plan.proxyProviders.size(), 1u);
  // The provider keeps its label and URL, while the path from the document appears nowhere in it.
  EXPECT_EQ(plan.proxyProviders[0],
            (ImportedProvider{"", "", "remote", "https://example.com/sub"}));
  // The health check travels in the overrides, under the provider's label, and not in the provider
  // itself.
  const ProxyProviderOptions* options = plan.overrides.proxyProviders.find("remote");
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->healthCheck.url, "http://cp.example.com");
}

// These fail as a whole, so the exception names no entry. That includes valid YAML with nothing to
// import, such as a scalar or a tun section alone.
TEST(CustomImport, UnimportableDocumentsAreUnreadable) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"comments only", "# nothing\n"},
      {"only tun", "tun: {enable: true, mtu: 1400}\n"},
      {"list at the root", "- proxies\n- rules\n"},
      {"scalar root", "hello\n"},
      {"broken yaml", "proxies: [a, b\n"},
      {"not utf-8", std::string("proxies: []\nname: \xff\xfe\n")},
  };
  for (const auto& [name, yaml] : cases) {
    SCOPED_TRACE(name);
    const auto e = failure(yaml);
    EXPECT_EQ(e.issue(), CustomImportIssue::unreadable);
    // The name and the detail are both empty, which leaves the two blank places in the text.
    EXPECT_EQ(e.toString(), "CustomImportException(unreadable, , )");
  }
}

TEST(CustomImport, ARuleOfAnUnknownTypeStopsTheImportWithItsText) {
  // A valid rule follows the unknown one, but the import stops instead of skipping a rule and
  // changing what the list does.
  const auto e = failure("rules:\n  - 'FOO,bar,DIRECT'\n  - MATCH,DIRECT\n");
  EXPECT_EQ(e.issue(), CustomImportIssue::ruleType);
  EXPECT_EQ(e.name(), "FOO,bar,DIRECT");
}

TEST(CustomImport, AnUndecodableGroupOrSectionNamesTheEntry) {
  struct Case {
    const char* yaml;
    const char* name;
  };
  // G1 has no type, and the sections hold values of the wrong shape. A group is reported by its
  // own name, a section by its name in capitals. The tun case adds an empty proxies list because
  // tun alone is already unreadable.
  for (const Case& k :
       {Case{"proxy-groups:\n  - {name: G1, proxies: [a]}\n", "G1"},
        Case{"dns:\n  enable: [1, 2]\n", "DNS"}, Case{"ntp:\n  port: {a: 1}\n", "NTP"},
        Case{"proxies: []\ntun:\n  mtu: {x: 1}\n", "TUN"}}) {
    SCOPED_TRACE(k.yaml);
    const auto e = failure(k.yaml);
    EXPECT_EQ(e.issue(), CustomImportIssue::entry);
    EXPECT_EQ(e.name(), k.name);
    // The wording of the detail is left open; it just has to say something.
    EXPECT_FALSE(e.detail().empty());
  }
}

TEST(CustomImport, ExistingProxiesAreReusedByDefinitionOrIdentity) {
  CustomImportSnapshot snapshot;
  // The stored port of the first proxy is text and the imported one is a number; they have to
  // compare as equal.
  snapshot.proxies = {
      Json{{"name", "Stored HK"},
           {"type", "ss"},
           {"server", "hk.example.com"},
           {"port", "8388"},
           {"cipher", "aes-128-gcm"},
           {"password", "p"}},
      Json{{"name", "Tokyo"},
           {"type", "trojan"},
           {"server", "jp.example.com"},
           {"port", 443},
           {"password", "t"}},
      Json{{"name", "Taken"}, {"type", "http"}, {"server", "a.example.com"}, {"port", 80}},
  };
  // Group names count as taken too, which forces the imported proxy of that name to become Other
  // group-01.
  snapshot.groupNames = {"Other group"};
  const auto plan = read(R"(
proxies:
  - {name: HK copy, type: ss, server: hk.example.com, port: 8388, cipher: aes-128-gcm, password: p}
  - {name: Tokyo, type: trojan, server: jp.example.com, port: 443, password: t, sni: x.example.com}
  - {name: Taken, type: http, server: b.example.com, port: 80}
  - {name: Other group, type: http, server: c.example.com, port: 80}
proxy-groups:
  - {name: Taken, type: select, proxies: [HK copy, Tokyo, Taken]}
rules:
  - MATCH,HK copy
)",
                         snapshot);
  // Identical but for the name (port as a number against text): not created, renamed references.
  // Same identity with other options: not created, keeps its name.
  EXPECT_EQ(namesOf(plan.proxies), (std::vector<std::string>{"Taken-01", "Other group-01"}));
  // HK copy was not created, so the rule has to point to the stored proxy of the same definition.
  EXPECT_EQ(plan.rules[0].ruleTarget, "Stored HK");
  ASSERT_EQ(plan.groups.size(), 1u);
  // Proxies and groups share one set of names: Taken is stored and Taken-01 has just gone to the
  // imported proxy, so the group gets Taken-02.
  EXPECT_EQ(plan.groups[0].name, "Taken-02");
  EXPECT_EQ(plan.groups[0].proxies, (std::vector<std::string>{"Stored HK", "Tokyo", "Taken-01"}));
}

TEST(CustomImport, ProvidersReuseLibrarySourcesByUrlAndAgeKey) {
  CustomImportSnapshot snapshot;
  snapshot.profileLabels = {"Main", "remote"};
  // A stored source is looked up by its age key and URL together and leads to the label of the
  // profile that has it.
  snapshot.profileSources = {{{"AGE-KEY-1", "https://example.com/a"}, "Main"},
                             {{"", "https://example.com/b"}, "B sub"}};
  const auto plan = read(R"(
proxy-providers:
  a-plain: {type: http, url: " https://example.com/a "}
  a-other-key: {type: http, url: https://example.com/a, age-secret-key: AGE-KEY-2}
  a-same-key: {type: http, url: https://example.com/a, age-secret-key: AGE-KEY-1}
  remote: {type: http, url: https://example.com/c}
  local: {type: file, path: /etc/shadow}
  inline: {type: inline, payload: [{name: x, type: http, server: s, port: 1}]}
  "  ": {type: http, url: https://example.com/blank}
proxy-groups:
  - {name: G, type: select, use: [a-plain, a-same-key, local, gone]}
)",
                         snapshot);
  std::vector<std::string> labels;
  for (const auto& p : plan.proxyProviders) labels.push_back(p.label);
  // a-plain and a-same-key are served by the stored Main. Another key makes a-other-key a new
  // source, remote is taken as a label and becomes remote(1), and the entry with a blank name is
  // dropped.
  EXPECT_EQ(labels, (std::vector<std::string>{"a-other-key", "remote(1)", "local", "inline"}));
  EXPECT_EQ(plan.proxyProviders[0].ageSecretKey, "AGE-KEY-2");
  // A file provider's path never travels: created with neither content nor URL.
  EXPECT_EQ(plan.proxyProviders[2], (ImportedProvider{"", "", "local", ""}));
  // An inline payload becomes the provider's own content, written as a document with a proxies
  // list.
  EXPECT_NE(plan.proxyProviders[3].content.find("proxies:"), std::string::npos);
  // a-plain and a-same-key both turn into Main, which is listed once. gone is defined nowhere and
  // is passed on unchanged.
  EXPECT_EQ(plan.groups[0].use, (std::vector<std::string>{"Main", "local", "gone"}));
}

TEST(CustomImport, SettingsKeepOnlyOverridableKeysAndFollowRenames) {
  const auto plan = read(R"(
proxies:
  - {name: DIRECT, type: socks5, server: 1.2.3.4, port: 1080}
  - {name: Keep, type: socks5, server: 1.2.3.5, port: 1080}
rule-providers:
  cn: {type: http, behavior: domain, url: https://example.com/cn}
dns:
  enable: true
  not-a-key: 1
  nameserver: [223.5.5.5]
  fallback-filter: {geoip: true, bogus: 1}
  nameserver-policy:
    "rule-set:cn": "https://dns.example/dns-query#DIRECT"
    "+.keep.example": "https://dns.example/dns-query#Keep"
sniffer:
  enable: true
  sniff:
    http: {ports: [80]}
    ftp: {ports: [21]}
tun:
  mtu: 1400
  stack: gvisor
ntp: [1, 2]
)");
  const ProfileOverrides& o = plan.overrides;
  // A section's values count together with the set of keys it overrides; a key missing from the
  // set was not taken from the document.
  EXPECT_TRUE(o.dnsOverrideKeys.contains(DnsOverrideKey::enable));
  EXPECT_TRUE(o.dnsOverrideKeys.contains(DnsOverrideKey::nameserver));
  EXPECT_EQ(o.dns.nameserver, (std::vector<std::string>{"223.5.5.5"}));
  // Read through JSON to see the policy as it is written out. The proxy named after the # follows
  // the rename from DIRECT to DIRECT-01, while Keep was not renamed and stays.
  const Json policy = toJson(o.dns)["nameserver-policy"];
  EXPECT_EQ(policy["rule-set:cn"], "https://dns.example/dns-query#DIRECT-01");
  EXPECT_EQ(policy["+.keep.example"], "https://dns.example/dns-query#Keep");
  EXPECT_TRUE(o.snifferOverrideKeys.contains(SnifferOverrideKey::enable));
  EXPECT_TRUE(o.sniffer.enable);
  // stack is not among the keys taken over, so mtu is the whole set.
  EXPECT_EQ(o.tunOverrideKeys, TunOverrideKeys{TunOverrideKey::mtu});
  EXPECT_EQ(o.tun.mtu, 1400);
  // Fields the document does not mention keep their defaults.
  EXPECT_EQ(o.tun.dnsHijack, ProfileTun{}.dnsHijack);
  // A section that is a list and not a map is ignored, whereas a map with an undecodable value
  // stops the import.
  EXPECT_TRUE(o.ntpOverrideKeys.empty());
}

TEST(CustomImport, ADnsSectionWithoutOverridableKeysLeavesTheDefaults) {
  const auto plan = read("dns:\n  foo: 1\n  fallback-filter: [1, 2]\n");
  // Unknown keys and a fallback-filter of the wrong shape are dropped without an error, so the
  // section equals a default one.
  EXPECT_EQ(plan.overrides.dns, Dns{});
  EXPECT_TRUE(plan.overrides.dnsOverrideKeys.empty());
}

TEST(CustomImport, HealthChecksNeedTheBooleanTrue) {
  // The first two differ in why they fail: enable is false in one and the text "true" in the
  // other. The third has no health check but other options worth keeping.
  const auto plan = read(R"(
proxy-providers:
  off: {type: http, url: https://e.example/1, health-check: {enable: false, url: http://x}}
  text: {type: http, url: https://e.example/2, health-check: {enable: "true", url: http://x}}
  filtered: {type: http, url: https://e.example/3, filter: 香港|HK, override: {additional-prefix: 1}}
)");
  // A provider left without options gets no entry at all, so the lookup gives null and not an
  // empty record.
  EXPECT_EQ(plan.overrides.proxyProviders.find("off"), nullptr);
  EXPECT_EQ(plan.overrides.proxyProviders.find("text"), nullptr);
  const ProxyProviderOptions* f = plan.overrides.proxyProviders.find("filtered");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->filter, "香港|HK");
  // The prefix is the number 1 in the document and is turned into text.
  EXPECT_EQ(f->proxyOverride.additionalPrefix, "1");
}

}  // namespace
}  // namespace tw
