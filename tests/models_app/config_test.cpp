/*
 * Checks the whole config document: its defaults, the order of its written keys, the move from old
 * keys to new ones, and the handling of damage. Most tests go through real, which parses a text
 * and passes it to realFromJson; that reader drops damaged values and keeps the others. The strict
 * reader throws FormatException on damage instead. Since old keys are translated while reading and
 * are not written again, several tests also look at the output of toJson.
 */
#include <gtest/gtest.h>

#include "models/app/config.h"
#include "salvage_capture.h"

namespace tw {
namespace {

// Always passes a document, even if it is an empty one; tests that need the case without any
// document call realFromJson with nullptr themselves.
Config real(const char* text) {
  const Json j = Json::parse(text);
  return Config::realFromJson(&j);
}

// Returns the keys in the order in which the document holds them, so comparing the result checks
// the order as well as the names.
std::vector<std::string> configKeysOf(const Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST(Config, DefaultDocuments) {
  const Config fresh = Config::realFromJson(nullptr);
  EXPECT_EQ(fresh.hotKeyActions, defaultHotKeyActions());
  EXPECT_FALSE(fresh.currentProfileId);
  EXPECT_FALSE(fresh.davProps);
  EXPECT_EQ(fresh.themeProps.primaryColor, kDefaultPrimaryColor);

  // An empty document is not the same as none: it has no hot keys, while a missing document gets
  // the default ones. The nested records fall back to their defaults.
  const Config empty = real("{}");
  EXPECT_TRUE(empty.hotKeyActions.empty());
  EXPECT_EQ(empty.appSettingProps, AppSettingProps{});
  EXPECT_EQ(empty.patchClashConfig, PatchClashConfig{});
  EXPECT_EQ(empty.windowProps, WindowProps{});
}

TEST(Config, WriterWritesElevenKeysInOrder) {
  const Json out = Config::realFromJson(nullptr).toJson();
  // The field windowProps is stored under the key windowGeometry2, though the text form below uses
  // the field name. Unset values such as davProps are written as null, so their keys are still
  // there.
  EXPECT_EQ(
      configKeysOf(out),
      (std::vector<std::string>{"currentProfileId", "hotKeyActions", "appSettingProps", "davProps",
                                "networkProps", "vpnProps", "themeProps", "proxiesStyleProps",
                                "windowGeometry2", "patchClashConfig", "excludeSSIDs"}));
  EXPECT_TRUE(out["currentProfileId"].is_null());
  EXPECT_TRUE(out["davProps"].is_null());
  EXPECT_EQ(toText(Config{}).rfind("Config(currentProfileId: ", 0), 0u);
  EXPECT_NE(toText(Config{}).find("windowProps: "), std::string::npos);
}

TEST(Config, RoundTrip) {
  Config c = Config::realFromJson(nullptr);
  // This id is 2^53 + 1, which a double cannot hold; passing through one would turn it into
  // 9007199254740992. The test therefore fails if the id does not stay an integer on its way
  // through the text.
  c.currentProfileId = 9007199254740993LL;
  c.davProps = DAVProps{"https://dav.example", "me", "pw", "b.zip"};
  c.excludeSSIDs = {"Home WiFi"};
  c.windowProps.width = 1024;
  c.windowProps.height = 700;
  // A cleared colour has to come back as none and must not turn into the default colour that a
  // fresh config starts with.
  c.themeProps.primaryColor.reset();
  const Json doc = c.toJson();
  // Whatever the writer produces must satisfy the strict reader too, and the next check adds the
  // trip through dumped text.
  EXPECT_EQ(Config::strictFromJson(doc), c);
  EXPECT_EQ(Config::fromJson(Json::parse(doc.dump())), c);
}

// A number with a zero fraction, 3.0, is accepted as 3, but the text "3" is not converted: it is
// discarded, the id stays unset and one log line names the key.
TEST(Config, CurrentProfileId) {
  EXPECT_EQ(real(R"({"currentProfileId": 3.0})").currentProfileId, 3);
  test::SalvageCapture capture;
  EXPECT_FALSE(real(R"({"currentProfileId": "3"})").currentProfileId);
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_EQ(capture.lines[0].rfind("Discarded damaged config values currentProfileId: ", 0), 0u)
      << capture.lines[0];
}

// The old routeMode value bypassPrivate sets bypassPrivateRoute and empties the route addresses.
// The value config leaves both alone.
TEST(Config, LegacyRouteMode) {
  const auto bypass = real(R"({"networkProps": {"routeMode": "bypassPrivate"},
      "patchClashConfig": {"tun": {"route-address": ["10.0.0.0/8"]}}})");
  EXPECT_TRUE(bypass.networkProps.bypassPrivateRoute);
  EXPECT_TRUE(bypass.patchClashConfig.tun.routeAddress.empty());
  const auto other = real(R"({"networkProps": {"routeMode": "config"},
      "patchClashConfig": {"tun": {"route-address": ["10.0.0.0/8"]}}})");
  EXPECT_FALSE(other.networkProps.bypassPrivateRoute);
  EXPECT_EQ(other.patchClashConfig.tun.routeAddress, std::vector<std::string>{"10.0.0.0/8"});
  // An explicit bypassPrivateRoute, even false, outranks the old key. The move is then skipped as
  // a whole, so the route address stays too.
  const auto kept =
      real(R"({"networkProps": {"routeMode": "bypassPrivate", "bypassPrivateRoute": false},
      "patchClashConfig": {"tun": {"route-address": ["10.0.0.0/8"]}}})");
  EXPECT_FALSE(kept.networkProps.bypassPrivateRoute);
  EXPECT_EQ(kept.patchClashConfig.tun.routeAddress.size(), 1u);
  EXPECT_FALSE(bypass.toJson()["networkProps"].contains("routeMode"));
}

// The test URL used to sit in appSettingProps and is carried over to patchClashConfig, even if
// that section is missing or null. An empty text or a number is not carried over, and a test-url
// already present in the new place wins.
TEST(Config, LegacyTestUrl) {
  struct Case {
    const char* json;
    std::string expected;
  };
  const std::string def = PatchClashConfig{}.testUrl;
  const std::vector<Case> cases{
      {R"({"appSettingProps": {"testUrl": "https://t.example/204"}})", "https://t.example/204"},
      {R"({"appSettingProps": {"testUrl": "https://t.example/204"}, "patchClashConfig": null})",
       "https://t.example/204"},
      {R"({"appSettingProps": {"testUrl": ""}})", def},
      {R"({"appSettingProps": {"testUrl": 5}})", def},
      {R"({"appSettingProps": {"testUrl": "https://t.example/204"}, "patchClashConfig": {"test-url": "https://keep.example"}})",
       "https://keep.example"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(real(c.json).patchClashConfig.testUrl, c.expected) << c.json;
}

TEST(Config, LegacyOverrideDns) {
  const Config none =
      real(R"({"patchClashConfig": {"dns-override-keys": ["enable", "listen", "nameserver"]}})");
  // Without the old overrideDns switch the stored keys are taken as they are, including enable.
  EXPECT_EQ(none.patchClashConfig.dnsOverrideKeys,
            (DnsOverrideKeys{DnsOverrideKey::enable, DnsOverrideKey::listen,
                             DnsOverrideKey::nameserver}));
  const Config on = real(
      R"({"overrideDns": true, "patchClashConfig": {"dns-override-keys": ["enable", "listen", "nameserver"]}})");
  // With the switch on, the stored keys are kept except enable, so three keys become two.
  EXPECT_EQ(on.patchClashConfig.dnsOverrideKeys,
            (DnsOverrideKeys{DnsOverrideKey::listen, DnsOverrideKey::nameserver}));
  // Once the switch exists, anything but true counts as off and empties the set; null and the text
  // "yes" are treated like false.
  for (const char* off :
       {R"({"overrideDns": false, "patchClashConfig": {"dns-override-keys": ["listen"]}})",
        R"({"overrideDns": null, "patchClashConfig": {"dns-override-keys": ["listen"]}})",
        R"({"overrideDns": "yes", "patchClashConfig": {"dns-override-keys": ["listen"]}})"})
    EXPECT_TRUE(real(off).patchClashConfig.dnsOverrideKeys.empty()) << off;
  // The switch must not be written again, or the next read would apply the conversion a second
  // time and change keys chosen since.
  EXPECT_FALSE(on.toJson().contains("overrideDns"));

  // Here the document has the switch but no dns-override-keys, so a fixed set of eight keys is
  // filled in, again without enable.
  const Config legacy = real(R"({"overrideDns": true, "patchClashConfig": {"dns": {}}})");
  EXPECT_EQ(legacy.patchClashConfig.dnsOverrideKeys,
            (DnsOverrideKeys{DnsOverrideKey::listen, DnsOverrideKey::ipv6,
                             DnsOverrideKey::enhancedMode, DnsOverrideKey::fakeIpFilter,
                             DnsOverrideKey::defaultNameserver, DnsOverrideKey::nameserver,
                             DnsOverrideKey::fallback, DnsOverrideKey::proxyServerNameserver}));
}

TEST(Config, SalvageDropsOnlyDamage) {
  test::SalvageCapture capture;
  // Damage is placed at several depths: a whole section, a list element, a list record and a
  // nested value. Each must cost only itself, so the neighbours "a", "b", ipv6 and acceptList
  // survive.
  const Config c = real(R"({"themeProps": 5, "excludeSSIDs": ["a", 3, "b"], "currentProfileId": 4,
      "hotKeyActions": [{"action": "view"}, {"action": "fly"}, {"action": "tun"}],
      "vpnProps": {"ipv6": true, "accessControlProps": {"mode": "all", "acceptList": ["x"]}}, "unknownKey": 1})");
  EXPECT_EQ(c.themeProps, ThemeProps{});
  EXPECT_EQ(c.excludeSSIDs, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(c.currentProfileId, 4);
  ASSERT_EQ(c.hotKeyActions.size(), 2u);
  // The action tun stood at index 2 and moves to 1 when "fly" is dropped, while the log counts by
  // the document and names hotKeyActions[1] for the dropped entry.
  EXPECT_EQ(c.hotKeyActions[1].action, HotAction::tun);
  EXPECT_TRUE(c.vpnProps.ipv6);
  // The unknown mode "all" is replaced by rejectSelected without giving up the record around it.
  EXPECT_EQ(c.vpnProps.accessControlProps.mode, AccessControlMode::rejectSelected);
  EXPECT_EQ(c.vpnProps.accessControlProps.acceptList, std::vector<std::string>{"x"});
  // All the damage of one read is gathered into a single log line, so the loop searches that line
  // for each path.
  ASSERT_EQ(capture.lines.size(), 1u);
  for (const char* path :
       {"themeProps", "excludeSSIDs[1]", "hotKeyActions[1]", "vpnProps.accessControlProps.mode"})
    EXPECT_NE(capture.lines[0].find(path), std::string::npos) << path << " in " << capture.lines[0];
  EXPECT_FALSE(c.toJson().contains("unknownKey"));
}

TEST(Config, StrictReaderFails) {
  // Each document carries one damaged section, so a reader that overlooks it is named by the
  // failing case. The davProps entry fails because of what it leaves out, not because of a wrong
  // type.
  for (const char* bad :
       {R"({"themeProps": 5})", R"({"excludeSSIDs": [1]})", R"({"davProps": {"uri": "u"}})",
        R"({"networkProps": {"authentication": 1}})", R"({"windowGeometry2": {"width": "x"}})"})
    EXPECT_THROW(Config::strictFromJson(Json::parse(bad)), FormatException) << bad;
}

}  // namespace
}  // namespace tw
