/*
 * Covers the app-wide core settings: how stored JSON is read, including older layouts, and what is
 * derived from the result. On reading, a missing key list triggers a conversion that works out
 * which settings the user had effectively chosen, while a list that is present is taken as it
 * stands. Damage inside a section is dropped and logged, but a wrong shape or an unknown value at
 * the top level often throws. From the finished config the tests then derive the controller
 * secret, the update parameters, the general override and the part that matters only for setup.
 */
#include <gtest/gtest.h>

#include "../models_app/salvage_capture.h"
#include "base/decode_salvaging.h"
#include "models/app/update_params.h"
#include "models/clash/patch_clash_config.h"

namespace tw {
namespace {

PatchClashConfig read(const char* json) { return PatchClashConfig::fromJson(Json::parse(json)); }

TEST(PatchClashConfig, EmptyObjectChoosesTheLegacyGeneralKeys) {
  PatchClashConfig p = read("{}");
  // A default-built config chooses no general keys, so the four legacy ones have to be added to
  // the expected value by hand.
  PatchClashConfig expected;
  expected.generalOverrideKeys = {GeneralOverrideKey::unifiedDelay,
                                  GeneralOverrideKey::tcpConcurrent, GeneralOverrideKey::ipv6,
                                  GeneralOverrideKey::geodataLoader};
  EXPECT_EQ(p, expected);
  // Null and an empty list both mean that nothing was chosen. Only a missing key counts as legacy
  // data.
  EXPECT_TRUE(read(R"({"general-override-keys": null})").generalOverrideKeys.empty());
  EXPECT_TRUE(read(R"({"general-override-keys": []})").generalOverrideKeys.empty());
  // A test URL of the user's own shows that it was chosen, so its key is added after the four.
  EXPECT_EQ(read(R"({"test-url": "https://x/generate_204"})").generalOverrideKeys.values().back(),
            GeneralOverrideKey::testUrl);
  // A stored URL equal to the default shows no choice and adds no key.
  std::string same = std::string(R"({"test-url": ")") + kDefaultTestUrl + "\"}";
  EXPECT_FALSE(PatchClashConfig::fromJson(Json::parse(same))
                   .generalOverrideKeys.contains(GeneralOverrideKey::testUrl));
}

TEST(PatchClashConfig, WritesThirtyThreeKeysAndRoundTrips) {
  PatchClashConfig d;
  Json j = toJson(d);
  EXPECT_EQ(j.size(), 33u);
  EXPECT_EQ(j.begin().key(), "mixed-port");
  // Unset values are written as null and not left out, which keeps the number of keys constant.
  EXPECT_TRUE(j["global-ua"].is_null());
  EXPECT_EQ(j["external-controller"], "");
  EXPECT_EQ(j["geox-url"].begin().key(), "mmdb");
  // This holds only because the empty general key list is written too; if it were missing, the
  // reader would choose the four legacy keys.
  EXPECT_EQ(PatchClashConfig::fromJson(j), d);
  PatchClashConfig s;
  s.secret = "hunter2";
  EXPECT_EQ(toText(s).rfind("PatchClashConfig(mixedPort: 7890", 0), 0u);
  // The text form masks the secret, so printing a config does not reveal it.
  EXPECT_NE(toText(s).find("secret: ***"), std::string::npos);
  EXPECT_EQ(toText(s).find("hunter2"), std::string::npos);
}

TEST(PatchClashConfig, LegacyTunBecomesTheGlobalTunOverride) {
  // With no tun-override-keys in the data, the three values given in tun are copied to the
  // override and their keys chosen. dnsHijack is not given, so it keeps its default and is not
  // chosen.
  PatchClashConfig p =
      read(R"({"tun": {"mtu": 1400, "strict-route": true, "route-address": ["10.0.0.0/8"]}})");
  EXPECT_EQ(p.tunOverride.mtu, 1400);
  EXPECT_TRUE(p.tunOverride.strictRoute);
  EXPECT_EQ(p.tunOverride.routeAddress, std::vector<std::string>{"10.0.0.0/8"});
  EXPECT_EQ(p.tunOverride.dnsHijack, std::vector<std::string>{"any:53"});
  EXPECT_EQ(p.tunOverrideKeys.values(),
            (std::vector<TunOverrideKey>{TunOverrideKey::mtu, TunOverrideKey::strictRoute,
                                         TunOverrideKey::routeAddress}));
  // The values are copied, not moved: tun itself still holds them.
  EXPECT_EQ(p.tun.mtu, 1400);
  EXPECT_EQ(p.tun.routeAddress.size(), 1u);

  // A key list that is present, though empty, prevents the conversion, so the override keeps its
  // own 1300 and does not take 1400.
  PatchClashConfig kept =
      read(R"({"tun": {"mtu": 1400}, "tun-override-keys": [], "tun-override": {"mtu": 1300}})");
  EXPECT_EQ(kept.tunOverride.mtu, 1300);
  EXPECT_TRUE(kept.tunOverrideKeys.empty());
}

TEST(PatchClashConfig, FieldReaderRules) {
  // Unknown words are treated differently by field: these two modes fall back to a set value,
  // while an unknown mode throws.
  EXPECT_EQ(read(R"({"find-process-mode": "sometimes"})").findProcessMode, FindProcessMode::off);
  EXPECT_EQ(read(R"({"interface-name-mode": "odd"})").interfaceNameMode, InterfaceNameMode::clear);
  EXPECT_THROW(read(R"({"mode": "sometimes"})"), FormatException);
  EXPECT_THROW(read(R"({"external-controller": "127.0.0.1:9091"})"), FormatException);
  EXPECT_THROW(read(R"({"hosts": {"a": 1}})"), FormatException);
  EXPECT_THROW(read(R"({"tun": []})"), FormatException);
  EXPECT_EQ(read(R"({"mixed-port": 7891.9})").mixedPort, 7891);

  // The alias geo-site is accepted on reading, but the resource is written back as geosite.
  PatchClashConfig geo = read(R"({"geox-url": {"geo-site": "https://g/site.dat"}})");
  ASSERT_EQ(geo.geoXUrl.entries().size(), 1u);
  EXPECT_EQ(geo.geoXUrl.entries()[0].first, GeoResource::GEOSITE);
  EXPECT_EQ(toJson(geo)["geox-url"].dump(), R"({"geosite":"https://g/site.dat"})");
  // The name of the enumerator, GEOIP, is no valid JSON key. The exception keeps its message fixed
  // and carries the offending key separately.
  try {
    read(R"({"geox-url": {"GEOIP": "x"}})");
    FAIL();
  } catch (const InvalidGeoResourceException& e) {
    EXPECT_STREQ(e.what(), "Invalid geo resource");
    EXPECT_EQ(e.value(), "GEOIP");
  }
  EXPECT_EQ(geoResourceUpdatingKey(GeoResource::GEOIP), "geo_resource_GEOIP");
}

TEST(PatchClashConfig, DamageInsideSectionsIsSalvaged) {
  // Has to exist before the read, since the messages are logged during it.
  test::SalvageCapture capture;
  // The empty tun-override-keys keeps the legacy tun conversion out of the picture.
  PatchClashConfig p = read(
      R"({"dns": {"enable": "yes", "listen": ":53"}, "tun-override-keys": [], "tun": {"stack": "x"}})");
  const std::vector<std::string> lines = capture.lines;
  EXPECT_EQ(p.dns.listen, ":53");
  EXPECT_EQ(p.tun.stack, TunStack::mips);
  ASSERT_EQ(lines.size(), 2u);
  // The messages follow the order in which the reader takes the sections, tun before dns, and not
  // the order in the JSON.
  EXPECT_EQ(lines[0].rfind("Discarded damaged tun config values stack", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("Discarded damaged dns config values enable", 0), 0u) << lines[1];
}

TEST(PatchClashConfig, ControllerSecret) {
  PatchClashConfig closed;
  closed.secret = "s";
  // A closed controller loses even a secret that was set.
  EXPECT_EQ(closed.ensureControllerSecret().secret, "");
  PatchClashConfig open;
  open.externalController = ExternalControllerStatus::open;
  // An open controller without a secret gets a generated one of 32 letters and digits; one that is
  // already set is left unchanged.
  std::string secret = open.ensureControllerSecret().secret;
  EXPECT_EQ(secret.size(), 32u);
  EXPECT_TRUE(std::all_of(secret.begin(), secret.end(),
                          [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
  open.secret = "mine";
  EXPECT_EQ(open.ensureControllerSecret(), open);
}

TEST(PatchClashConfig, UpdateParams) {
  PatchClashConfig p;
  p.allowLan = true;
  p.generalOverrideKeys = {GeneralOverrideKey::unifiedDelay};
  UpdateParams u = p.toUpdateParams({"u:p"}, true);
  EXPECT_FALSE(u.allowLan);
  EXPECT_EQ(u.unifiedDelay, true);
  EXPECT_FALSE(u.ipv6);
  // tcpConcurrent is true by default, so a false result here means that the value was held back
  // because its key is not chosen.
  EXPECT_FALSE(u.tcpConcurrent);
  EXPECT_EQ(u.mixedPort, 7890);
  EXPECT_TRUE(u.skipCertVerify);
  EXPECT_EQ(u.geoXUrl.entries().front().first, "mmdb");
}

TEST(PatchClashConfig, GeneralOverrideAndSetupOnly) {
  PatchClashConfig p;
  p.generalOverrideKeys = {GeneralOverrideKey::geodataLoader, GeneralOverrideKey::testUrl,
                           GeneralOverrideKey::ipv6, GeneralOverrideKey::unifiedDelay,
                           GeneralOverrideKey::tcpConcurrent};
  // The output follows declaration order, not the order of the list above, and testUrl is left out
  // although it is chosen.
  EXPECT_EQ(
      p.generalOverrideJson().dump(),
      R"({"unified-delay":true,"tcp-concurrent":true,"ipv6":false,"geodata-loader":"memconservative"})");
  // picked() hands the value through only when its key is chosen; otherwise the optional is empty.
  EXPECT_EQ(p.picked(GeneralOverrideKey::ipv6, true), std::optional<bool>(true));
  EXPECT_FALSE(PatchClashConfig{}.picked(GeneralOverrideKey::ipv6, true));

  // Compares two default configs after changing one of them. A result of false means that
  // setupOnly() ignores the edited field, so changing it alone does not count as a change of
  // setup.
  auto differs = [](auto edit) {
    PatchClashConfig a, b;
    edit(b);
    return !(a.setupOnly() == b.setupOnly());
  };
  EXPECT_FALSE(differs([](PatchClashConfig& b) { b.mixedPort = 1; }));
  EXPECT_FALSE(differs([](PatchClashConfig& b) { b.logLevel = LogLevel::debug; }));
  EXPECT_FALSE(differs([](PatchClashConfig& b) { b.secret = "x"; }));
  EXPECT_FALSE(differs([](PatchClashConfig& b) { b.tun.enable = true; }));
  EXPECT_TRUE(differs([](PatchClashConfig& b) { b.testUrl = "x"; }));
  EXPECT_TRUE(differs([](PatchClashConfig& b) { b.hosts.set("a", "b"); }));
  EXPECT_TRUE(
      differs([](PatchClashConfig& b) { b.generalOverrideKeys = {GeneralOverrideKey::ipv6}; }));
}

}  // namespace
}  // namespace tw
