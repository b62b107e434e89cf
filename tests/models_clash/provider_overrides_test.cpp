/*
 * Checks the per-provider options and the per-profile overrides, both as stored JSON and as what
 * they finally contribute. Provider options have two outputs: a full JSON form for storage and a
 * reduced definition() holding only settings with an effect. Profile overrides bundle DNS, NTP,
 * sniffer and tun records with their key sets, and safeFromJson reads them so that one damaged
 * value does not cost the rest. Captured log lines show what was discarded, and the last test lays
 * a profile's tun choices over the global ones.
 */
#include <gtest/gtest.h>

#include "../models_app/salvage_capture.h"
#include "base/decode_salvaging.h"
#include "models/clash/clash_defaults.h"
#include "models/clash/profile_overrides.h"
#include "models/clash/proxy_provider_options.h"

namespace tw {
namespace {

TEST(ProxyProviderOptions, Definition) {
  struct Case {
    ProxyProviderOptions o;
    std::string out;
  };
  // Builds an options value with a single edit, so each row shows just the field that causes its
  // output.
  auto with = [](auto fn) {
    ProxyProviderOptions o;
    fn(o);
    return o;
  };
  std::string url = kDefaultTestUrl;
  // A health check is written once interval or lazy is set, and then brings along enable and the
  // default URL. An empty url alone does not cause one. A false lazy counts as set. An empty
  // filter is written, while an empty additionalPrefix leaves out the whole override map.
  // memberLayout never reaches the definition.
  for (const auto& c : std::vector<Case>{
           {{}, "{}"},
           {with([](auto& o) { o.healthCheck.interval = 300; }),
            R"({"health-check":{"enable":true,"url":")" + url + R"(","interval":300}})"},
           {with([](auto& o) { o.healthCheck.url = ""; }), "{}"},
           {with([](auto& o) { o.healthCheck.lazy = false; }),
            R"({"health-check":{"enable":true,"url":")" + url + R"(","lazy":false}})"},
           {with([](auto& o) { o.filter = ""; }), R"({"filter":""})"},
           {with([](auto& o) { o.proxyOverride.additionalPrefix = ""; }), "{}"},
           {with([](auto& o) { o.proxyOverride.ipVersion = IpVersion::ipv4Prefer; }),
            R"({"override":{"ip-version":"ipv4-prefer"}})"},
           {with([](auto& o) {
              o.memberLayout = std::vector<std::string>{"a"};
              o.excludeFilter = "x";
            }),
            R"({"exclude-filter":"x"})"},
       })
    EXPECT_EQ(c.o.definition().dump(), c.out);
}

TEST(ProxyProviderOptions, JsonForm) {
  ProxyProviderOptions o;
  // The stored form spells out unset fields as null and includes memberLayout, both of which
  // definition() omits.
  EXPECT_EQ(
      toJson(o).dump(),
      R"({"health-check":{"url":null,"interval":null,"timeout":null,"lazy":null,"expected-status":null},)"
      R"("filter":null,"exclude-filter":null,"override":{"additional-prefix":null,"additional-suffix":null,)"
      R"("udp":null,"skip-cert-verify":null,"ip-version":null},"memberLayout":null})");
  auto r = fromJson<ProxyProviderOptions>(
      Json::parse(R"({"health-check": {"interval": 30.5}, "override": {"ip-version": "ipv6"}})"));
  // The fraction is cut off here too, 30.5 to 30.
  EXPECT_EQ(r.healthCheck.interval, 30);
  EXPECT_EQ(r.proxyOverride.ipVersion, IpVersion::ipv6);
  // Unlike the profile overrides below, this reader does not salvage: a bad value throws.
  EXPECT_THROW(fromJson<ProxyProviderOptions>(Json::parse(R"({"override": {"ip-version": "v6"}})")),
               FormatException);
  EXPECT_THROW(fromJson<ProxyProviderOptions>(Json::parse(R"({"memberLayout": [1]})")),
               FormatException);
}

// GoogleTest builds a new fixture object for each test, so the captured lines start empty every
// time.
class ProfileOverridesTest : public ::testing::Test {
 protected:
  test::SalvageCapture capture;
  // Members are initialised in declaration order, so capture has to stand above the reference that
  // binds to its lines.
  std::vector<std::string>& lines = capture.lines;
};

TEST_F(ProfileOverridesTest, WritesNineKeysAndRoundTrips) {
  ProfileOverrides o;
  o.dnsOverrideKeys = {DnsOverrideKey::nameserver};
  o.proxyProviders.set("sub", ProxyProviderOptions{});
  Json j = toJson(o);
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"dns", "dns-override-keys", "ntp", "ntp-override-keys",
                                            "sniffer", "sniffer-override-keys", "tun",
                                            "tun-override-keys", "proxy-providers"}));
  EXPECT_EQ(ProfileOverrides::safeFromJson(j), o);
  EXPECT_EQ(ProfileOverrides::safeFromJson(Json::object()), ProfileOverrides{});
  EXPECT_EQ(toText(o).rfind("ProfileOverrides(dns: Dns(", 0), 0u);
  // Salvaging is silent on success, so an empty log proves that the round trip discarded nothing.
  EXPECT_TRUE(lines.empty());
}

TEST_F(ProfileOverridesTest, DamagedKeyListIsDroppedAlone) {
  // Two kinds of damage at once: a key list that is a plain string, and one bad field inside dns.
  Json j = Json::parse(
      R"({"dns-override-keys": "enable", "ntp-override-keys": ["enable"], "ntp": {"enable": true},
                           "dns": {"ipv6": "x", "listen": ":53"}})");
  ProfileOverrides o = ProfileOverrides::safeFromJson(j);
  // Only the broken list is lost. The NTP list beside it still works, and dns keeps its listen
  // value although ipv6 was discarded.
  EXPECT_TRUE(o.dnsOverrideKeys.empty());
  EXPECT_TRUE(o.customNtpEnabled());
  EXPECT_EQ(o.dns.listen, ":53");
  ASSERT_EQ(lines.size(), 2u);
  // The damage to the key list is logged before that inside the dns section. Only the start is
  // compared, as the rest of the line holds details.
  EXPECT_EQ(lines[0].rfind("Discarded damaged profile overrides values dns-override-keys: ", 0), 0u)
      << lines[0];
  EXPECT_EQ(lines[1].rfind("Discarded damaged dns config values ipv6: ", 0), 0u) << lines[1];
}

TEST_F(ProfileOverridesTest, SectionSwitches) {
  ProfileOverrides o;
  // With no key chosen, DNS counts as enabled while NTP and the sniffer count as disabled.
  EXPECT_TRUE(o.customDnsEnabled());
  EXPECT_FALSE(o.customNtpEnabled());
  EXPECT_FALSE(o.customSnifferEnabled());
  o.dnsOverrideKeys = {DnsOverrideKey::enable};
  // Once the enable key is chosen the record decides, and its default is false.
  EXPECT_FALSE(o.customDnsEnabled());
  o.snifferOverrideKeys = {SnifferOverrideKey::enable};
  o.sniffer.enable = true;
  EXPECT_TRUE(o.customSnifferEnabled());
}

TEST_F(ProfileOverridesTest, OverAppTunLaysTheProfileOverTheGlobalOverride) {
  ProfileTun global;
  global.mtu = 1500;
  global.gso = true;
  global.udpTimeout = 100;
  ProfileOverrides o;
  o.tun.mtu = 1400;
  o.tun.udpTimeout = 60;
  o.tunOverrideKeys = {TunOverrideKey::mtu, TunOverrideKey::udpTimeout};
  o.ntp.enable = true;
  // mtu is chosen on both sides and the profile wins with 1400. gso is chosen only globally and is
  // taken over. The global udpTimeout of 100 has no global key, so it plays no part and the
  // profile's 60 stands.
  ProfileOverrides r = o.overAppTun(global, {TunOverrideKey::mtu, TunOverrideKey::gso});
  EXPECT_EQ(r.tun.mtu, 1400);
  EXPECT_EQ(r.tun.udpTimeout, 60);
  EXPECT_TRUE(r.tun.gso);
  // The key sets are united, and mtu appears once although both sides choose it.
  EXPECT_EQ(r.tunOverrideKeys.values(),
            (std::vector<TunOverrideKey>{TunOverrideKey::mtu, TunOverrideKey::gso,
                                         TunOverrideKey::udpTimeout}));
  // Only tun is combined; the other sections of the profile pass through, as the NTP switch shows.
  EXPECT_TRUE(r.ntp.enable);
}

}  // namespace
}  // namespace tw
