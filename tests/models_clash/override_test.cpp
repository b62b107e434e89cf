/*
 * Exercises the override records for DNS, NTP and the sniffer, in which a record holds values and
 * a separate key set says which of them take effect. Writing picks the chosen keys out of the
 * record as JSON or YAML; applying YAML does the reverse and returns both a changed record and the
 * keys the text named. The merge functions then lay such a selection over the config of a profile.
 * The tests pin down the order of keys, the treatment of empty values and the wording of the
 * errors for malformed text.
 */
#include <gtest/gtest.h>

#include "base/decode_salvaging.h"
#include "yaml/yaml_reader.h"
#include "models/clash/dns.h"
#include "models/clash/ntp.h"
#include "models/clash/override_key.h"
#include "models/clash/sniffer.h"

namespace tw {
namespace {

// Turns the outcome into a string, so a table can compare messages directly and a call that does
// not throw shows up as "no error" in the failure output.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

TEST(OverrideKey, PathParts) {
  // A nested key is split into the map it lives in and the field inside; a top-level key has no
  // parent.
  EXPECT_EQ(overrideKeyParent(DnsOverrideKey::fallbackFilterGeoip), "fallback-filter");
  EXPECT_EQ(overrideKeyField(DnsOverrideKey::fallbackFilterGeoip), "geoip");
  EXPECT_FALSE(overrideKeyParent(DnsOverrideKey::enable));
  EXPECT_EQ(overrideKeyField(DnsOverrideKey::enable), "enable");
  EXPECT_EQ(Enum<DnsOverrideKey>::text(DnsOverrideKey::enable), "DnsOverrideKey.enable");
  // Reading is forgiving: the repeated "enable" collapses into one, and the unknown name and the
  // number are skipped without an exception.
  EXPECT_EQ(dnsOverrideKeysFromJson(Json{"enable", "enable", "nope", 3}),
            DnsOverrideKeys{DnsOverrideKey::enable});
}

TEST(OverrideKey, SelectionFollowsDeclarationOrderAndSkipsEmpties) {
  Dns d;
  d.fallback = {};
  d.listen = "";
  d.fakeIpTtl = 0;
  // The keys are passed with nameserver first, but the output follows the enum, so enable leads.
  // The empty listen and fallback are skipped, while a ttl of 0 is a value and stays.
  Json m =
      d.overrideJson({DnsOverrideKey::nameserver, DnsOverrideKey::enable, DnsOverrideKey::listen,
                      DnsOverrideKey::fallback, DnsOverrideKey::fakeIpTtl});
  EXPECT_EQ(
      m.dump(),
      R"({"enable":false,"fake-ip-ttl":0,"nameserver":["https://doh.pub/dns-query","tls://223.5.5.5:853"]})");

  // Passing true keeps chosen values even when they are empty, again in enum order.
  Json kept = d.overrideJson({DnsOverrideKey::fallback, DnsOverrideKey::listen}, true);
  EXPECT_EQ(kept.dump(), R"({"listen":"","fallback":[]})");
  d.nameserver = {};
  // The nameserver list is the exception: when empty it is left out even with that flag.
  EXPECT_FALSE(d.overrideJson({DnsOverrideKey::nameserver}, true).contains("nameserver"));

  EXPECT_EQ(d.overrideJson({DnsOverrideKey::fallbackFilterGeoip}).dump(),
            R"({"fallback-filter":{"geoip":true}})");
  // Both chosen fields are empty by default, and the parent map is not created just to stay empty.
  EXPECT_FALSE(
      d.overrideJson({DnsOverrideKey::fallbackFilterGeosite, DnsOverrideKey::fallbackFilterIpcidr})
          .contains("fallback-filter"));
  // null is a value, not an empty one
  Json section = {{"a", nullptr}};
  EXPECT_EQ(detail::selectOverride(section, {"a"}, {true}, {false}).dump(), R"({"a":null})");
}

TEST(OverrideKey, ApplyOverrideYamlStructuralErrors) {
  Dns d;
  struct Case {
    std::string text;
    std::string error;
  };
  // The cases go from the outside in: the root is no map, a section is no map, a key is unknown,
  // and a nested key is unknown. The last message gives the full dotted path.
  for (const auto& c : std::vector<Case>{
           {"- a\n- b\n", "The override must be a map of DNS keys"},
           {"fallback-filter: 3\n", "fallback-filter must be a map"},
           {"listen-port: 53\n", "Unknown DNS key: listen-port"},
           {"fallback-filter:\n  nope: 1\n", "Unknown DNS key: fallback-filter.nope"},
       })
    EXPECT_EQ(errorOf([&] { d.applyOverrideYaml(c.text); }), c.error) << c.text;
  EXPECT_EQ(errorOf([&] { Ntp{}.applyOverrideYaml("servers: x\n"); }), "Unknown NTP key: servers");
  // SSH is refused as an override key, although the sniff map of the record can hold such an
  // entry.
  EXPECT_EQ(errorOf([&] { Sniffer{}.applyOverrideYaml("sniff:\n  SSH: {}\n"); }),
            "Unknown sniffer key: sniff.SSH");
  // The dotted form needs the exact spelling of the key. In nested form a lower-case protocol name
  // is accepted, as the sniffer test does with quic.
  EXPECT_EQ(errorOf([&] { Sniffer{}.applyOverrideYaml("sniff.tls: {}\n"); }),
            "Unknown sniffer key: sniff.tls");
  // Broken syntax surfaces as the parser's own exception, distinct from the FormatException for
  // values that parse but do not fit.
  EXPECT_THROW(d.applyOverrideYaml("enable: [\n"), YamlException);
  EXPECT_THROW(d.applyOverrideYaml("enable: maybe\n"),
               FormatException);  // the record reader refuses it
  // The name of the enumerator is not the written form, which uses hyphens as in "redir-host".
  EXPECT_THROW(d.applyOverrideYaml("enhanced-mode: fakeIp\n"), FormatException);
}

TEST(Dns, ApplyOverrideYaml) {
  Dns d;
  // Empty text, a lone comment and a YAML null all mean an override with nothing in it, not a
  // malformed one.
  for (const char* empty : {"", "# only a comment\n", "~\n"}) {
    auto r = d.applyOverrideYaml(empty);
    EXPECT_EQ(r.dns, d);
    EXPECT_TRUE(r.keys.empty());
  }
  d.fakeIpRange = "10.0.0.1/8";
  auto r = d.applyOverrideYaml("nameserver: [a]\nenable: true\nfallback-filter.geoip: false\n");
  // The key set remembers the order of the text, nameserver before enable. Only the writers sort
  // by declaration.
  EXPECT_EQ(r.keys.values(),
            (std::vector<DnsOverrideKey>{DnsOverrideKey::nameserver, DnsOverrideKey::enable,
                                         DnsOverrideKey::fallbackFilterGeoip}));
  EXPECT_TRUE(r.dns.enable);
  EXPECT_EQ(r.dns.nameserver, std::vector<std::string>{"a"});
  EXPECT_FALSE(r.dns.fallbackFilter.geoip);
  EXPECT_EQ(r.dns.fakeIpRange, "10.0.0.1/8");  // not named: kept
  // The nested and the dotted spelling must give the same record and the same key.
  auto nested = d.applyOverrideYaml("fallback-filter:\n  geoip: false\n");
  auto flat = d.applyOverrideYaml("fallback-filter.geoip: false\n");
  EXPECT_EQ(nested.dns, flat.dns);
  EXPECT_EQ(nested.keys, flat.keys);
  EXPECT_EQ(nested.keys, DnsOverrideKeys{DnsOverrideKey::fallbackFilterGeoip});
}

TEST(Dns, PolicyServersSplitAndJoinRoundTrip) {
  OrderedMap<std::string> policy;
  policy.set("+.a.com", "1.1.1.1, 8.8.8.8;9.9.9.9");
  policy.set("+.b.com", " one ");
  policy.set("+.c.com", " ,; ");
  // Commas and semicolons both separate, and parts are trimmed. A value is split only if that
  // gives several servers: " one " and the separators-only text pass through unchanged, spaces
  // included.
  EXPECT_EQ(splitPolicyServers(policy).dump(),
            R"({"+.a.com":["1.1.1.1","8.8.8.8","9.9.9.9"],"+.b.com":" one ","+.c.com":" ,; "})");
  // Joining also turns a plain number into text, 5 into "5". Input that is no object is handed
  // back as it came.
  EXPECT_EQ(joinPolicyServers(Json{{"k", {"a", "b"}}, {"n", 5}}).dump(), R"({"k":"a, b","n":"5"})");
  EXPECT_EQ(joinPolicyServers(Json{"a", "b"}).dump(), R"(["a","b"])");

  Dns d;
  d.nameserverPolicy.set("geosite:cn", "a,b");
  DnsOverrideKeys keys{DnsOverrideKey::nameserverPolicy};
  auto back = d.applyOverrideYaml(d.overrideYaml(keys));
  // The trip through YAML normalises the separator, so "a,b" returns as "a, b": the same servers
  // but not the same text.
  EXPECT_EQ(*back.dns.nameserverPolicy.find("geosite:cn"), "a, b");
  EXPECT_THROW(d.applyOverrideYaml("nameserver-policy: [a]\n"), FormatException);
}

TEST(Dns, ReadersAndDefaults) {
  EXPECT_EQ(fromJson<Dns>(Json::object()), Dns{});
  // The fallback record is not the default one: it is enabled and uses fakeIp, while Dns{} is
  // disabled and uses redir-host.
  Dns f = Dns::fallbackRecord();
  EXPECT_TRUE(f.enable);
  EXPECT_EQ(f.enhancedMode, DnsMode::fakeIp);
  EXPECT_EQ(f.nameserver.size(), 2u);
  EXPECT_EQ(Json(toJson(Dns{}))["enhanced-mode"], "redir-host");
  // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
  // check. The rest of the text may change freely.
  EXPECT_EQ(toText(Dns{}).rfind("Dns(enable: false", 0), 0u);
  EXPECT_EQ(toText(FallbackFilter{}).rfind("FallbackFilter(geoip: true", 0), 0u);
  EXPECT_THROW(fromJson<Dns>(Json{{"nameserver-policy", {{"a", 1}}}}), FormatException);
  EXPECT_THROW(fromJson<Dns>(Json{{"fallback-filter", "x"}}), FormatException);
}

TEST(Dns, MergeDnsOverride) {
  Json base = Json::parse(
      R"({"enable": false, "nameserver": ["x"], "fallback-filter": {"geoip": true, "geoip-code": "CN"}})");
  // Lists are replaced whole, so "x" gives way to "y". The fallback-filter is merged field by
  // field: geoip changes, geoip-code survives, and the empty ipcidr is still written. Known keys
  // keep their place and ipv6 is appended.
  Json merged = mergeDnsOverride(
      base,
      Json::parse(
          R"({"nameserver": ["y"], "fallback-filter": {"geoip": false, "ipcidr": []}, "ipv6": true})"));
  EXPECT_EQ(
      merged.dump(),
      R"({"enable":false,"nameserver":["y"],"fallback-filter":{"geoip":false,"geoip-code":"CN","ipcidr":[]},"ipv6":true})");
  // A filter in the base that is no map offers nothing to merge into, so the override's map takes
  // its place.
  Json notObject =
      mergeDnsOverride(Json{{"fallback-filter", 1}}, Json{{"fallback-filter", {{"geoip", false}}}});
  EXPECT_EQ(notObject.dump(), R"({"fallback-filter":{"geoip":false}})");
  EXPECT_EQ(mergeDnsOverride(base, Json::object()), base);
}

TEST(Dns, LegacyOverrideKeys) {
  // A key list that is present, even as null, marks the data as current and is left alone; data
  // without a dns section is left alone too.
  EXPECT_EQ(
      withLegacyDnsOverrideKeys(Json{{"dns-override-keys", nullptr}, {"dns", Json::object()}}),
      (Json{{"dns-override-keys", nullptr}, {"dns", Json::object()}}));
  EXPECT_EQ(withLegacyDnsOverrideKeys(Json{{"mode", "rule"}}), (Json{{"mode", "rule"}}));
  // A dns section without a key list comes from a time when the whole section applied, so the full
  // list of keys is filled in.
  Json rewritten = withLegacyDnsOverrideKeys(Json{{"dns", Json::object()}});
  ASSERT_EQ(rewritten["dns-override-keys"].size(), 20u);
  EXPECT_EQ(rewritten["dns-override-keys"][0], "enable");
  EXPECT_EQ(rewritten["dns-override-keys"][19], "fallback-filter.domain");
  // The reader drops unknown and repeated names, so getting 20 back proves that each written name
  // is valid and distinct.
  EXPECT_EQ(dnsOverrideKeysFromJson(rewritten["dns-override-keys"]).size(), 20u);
}

TEST(Sniffer, OverrideSelectionAndApplication) {
  Sniffer s;
  s.sniff.set("HTTP", SnifferConfig{{"80"}, true});
  s.sniff.set("SSH", SnifferConfig{{"22"}, std::nullopt});
  // A chosen protocol missing from the record is written as an entry with no ports, not skipped as
  // empty.
  EXPECT_EQ(s.overrideJson({SnifferOverrideKey::sniffTls}).dump(),
            R"({"sniff":{"TLS":{"ports":[]}}})");

  auto r = s.applyOverrideYaml("sniff:\n  quic:\n    ports: [443]\nenable: true\n");
  EXPECT_EQ(r.keys.values(), (std::vector<SnifferOverrideKey>{SnifferOverrideKey::sniffQuic,
                                                              SnifferOverrideKey::enable}));
  std::vector<std::string> names;
  for (const auto& [k, v] : r.sniffer.sniff) names.push_back(k);
  // Applying an override rebuilds the map from the three protocols that have keys: SSH disappears,
  // and TLS appears although the text did not name it. HTTP keeps its earlier settings.
  EXPECT_EQ(names, (std::vector<std::string>{"HTTP", "TLS", "QUIC"}));
  EXPECT_EQ(r.sniffer.sniffOf(SnifferOverrideKey::sniffQuic).ports,
            std::vector<std::string>{"443"});
  EXPECT_EQ(r.sniffer.sniffOf(SnifferOverrideKey::sniffHttp).overrideDest, true);
  EXPECT_TRUE(r.sniffer.enable);

  EXPECT_EQ(fromJson<SnifferConfig>(Json{{"ports", {80, 443}}}).ports,
            (std::vector<std::string>{"80", "443"}));
  EXPECT_EQ(toJson(SnifferConfig{}).dump(), R"({"ports":[]})");
  EXPECT_EQ(Sniffer{}.sniffOf(SnifferOverrideKey::sniffTls), SnifferConfig{});
  // A new protocol is appended behind the existing ones in the returned copy.
  Sniffer w = s.withSniff(SnifferOverrideKey::sniffTls, SnifferConfig{{"443"}, std::nullopt});
  EXPECT_EQ(w.sniff.entries().back().first, "TLS");
}

TEST(Sniffer, MergeSnifferOverride) {
  struct Case {
    const char* base;
    const char* over;
    const char* out;
  };
  // Protocol names match without regard to case, so TLS replaces "tls" and moves behind http. In
  // the second case the old sniffing list is first turned into a sniff map: HTTP takes the
  // whitelist ports 80 and 443, while TLS takes the override's empty list. An existing sniff map,
  // even an empty one, is used as it is. An override whose sniff is no map replaces the base value
  // outright.
  for (
      const auto& c : std::vector<Case>{
          {R"({"sniff": {"tls": {"ports": [443]}, "http": {"ports": [80]}}})",
           R"({"sniff": {"TLS": {"ports": [8443]}}})",
           R"({"sniff":{"http":{"ports":[80]},"TLS":{"ports":[8443]}}})"},
          {R"({"sniffing": ["tls", "http"], "port-whitelist": [80, 443]})",
           R"({"sniff": {"TLS": {"ports": []}}})",
           R"({"sniffing":["tls","http"],"port-whitelist":[80,443],"sniff":{"HTTP":{"ports":[80,443]},"TLS":{"ports":[]}}})"},
          {R"({"sniff": {}})", R"({"sniff": {"QUIC": {"ports": []}}})",
           R"({"sniff":{"QUIC":{"ports":[]}}})"},
          {R"({"sniff": {"tls": {}}, "enable": false})", R"({"sniff": 5, "enable": true})",
           R"({"sniff":5,"enable":true})"},
      })
    EXPECT_EQ(mergeSnifferOverride(Json::parse(c.base), Json::parse(c.over)).dump(), c.out)
        << c.base;
}

TEST(Ntp, DefaultsAndOverride) {
  EXPECT_EQ(fromJson<Ntp>(Json::object()), Ntp{});
  EXPECT_EQ(Ntp{}.port, 123);
  EXPECT_EQ(Ntp{}.interval, 30);
  Ntp n;
  // An empty server counts as nothing to override, so choosing its key writes no entry.
  n.server = "";
  EXPECT_EQ(n.overrideJson({NtpOverrideKey::server, NtpOverrideKey::port}).dump(),
            R"({"port":123})");
  auto r = n.applyOverrideYaml("port: 124\ninterval: 5.9\n");
  EXPECT_EQ(r.ntp.port, 124);
  // As with other whole-number fields, the fraction is cut off: 5.9 gives 5.
  EXPECT_EQ(r.ntp.interval, 5);
  EXPECT_EQ(r.keys.values(),
            (std::vector<NtpOverrideKey>{NtpOverrideKey::port, NtpOverrideKey::interval}));
  EXPECT_EQ(n.overrideYaml({NtpOverrideKey::port, NtpOverrideKey::enable}),
            "enable: false\nport: 123\n");
  EXPECT_EQ(toText(Ntp{}).rfind("Ntp(enable: false", 0), 0u);
}

}  // namespace
}  // namespace tw
