// Settings holders: seeding, joining, change-only publishing, the debounced save and restore.
#include <gtest/gtest.h>

#include "platform/async/virtual_scheduler.h"
#include "providers/config/settings_providers.h"

namespace tw {
namespace {

using namespace std::chrono_literals;

// Checks that a config divided among separate settings holders joins back unchanged, and that
// updates and restores through those holders publish what they should. sampleConfig() gives
// several fields recognisable values, and most tests turn it into overrides that seed a container.
// They then read single holders or the joined configProvider, or write through a notifier or
// writeConfig. Tests that count publications flush the container before they look at the count.
Config sampleConfig() {
  Config c;
  c.currentProfileId = 7;
  c.appSettingProps.autoRun = true;
  c.windowProps.width = 900;
  c.excludeSSIDs = {"home"};
  c.hotKeyActions = {HotKeyAction{HotAction::view, 12, {}}};
  c.patchClashConfig.mixedPort = 7899;
  return c;
}

struct SettingsTest : ::testing::Test {
  async::VirtualScheduler scheduler;
};

TEST_F(SettingsTest, SeedsJoinBackIntoTheSameConfig) {
  const Config stored = sampleConfig();
  state::Container c(buildConfigOverrides(stored));
  EXPECT_EQ(c.read(configProvider), stored);
  // The sample leaves the dav settings unset; absence has to survive the round trip as nullopt,
  // not turn into a default object.
  EXPECT_FALSE(c.read(davSettingProvider).has_value());
  EXPECT_FALSE(c.read(configProvider).davProps.has_value());
}

TEST_F(SettingsTest, UnseededHoldersUseTheirOwnBuild) {
  state::Container c;
  EXPECT_TRUE(c.read(hotKeyActionsProvider).empty());
  EXPECT_EQ(c.read(windowSettingProvider).width, 0);
  EXPECT_FALSE(c.read(currentProfileIdProvider).has_value());
}

TEST_F(SettingsTest, EqualUpdatePublishesNothing) {
  state::Container c(buildConfigOverrides(sampleConfig()));
  int published = 0;
  auto sub = c.listen(appSettingProvider, [&](auto*, auto&) { ++published; });
  c.notifier(appSettingProvider).update([](AppSettingProps p) { return p; });
  c.flush();
  // Moving virtual time past the flush gives delayed work its chance to run, so a late publication
  // would be counted too.
  scheduler.advance(2s);
  EXPECT_EQ(published, 0);
}

TEST_F(SettingsTest, RestoreFixesTheControllerSecret) {
  state::Container c(buildConfigOverrides(sampleConfig()));
  auto keep = c.keepAlive(configProvider);

  Config closed = sampleConfig();
  closed.patchClashConfig.externalController = ExternalControllerStatus::close;
  closed.patchClashConfig.secret = "leftover";
  writeConfig(c, closed);
  // A restore with the controller closed clears the secret: "leftover" becomes an empty string.
  EXPECT_EQ(c.read(patchClashConfigProvider).secret, "");

  Config open = sampleConfig();
  open.patchClashConfig.externalController = ExternalControllerStatus::open;
  writeConfig(c, open);
  const std::string first = c.read(patchClashConfigProvider).secret;
  EXPECT_EQ(first.size(), 32u);
  writeConfig(c, open);
  // Restoring the same config a second time must yield another secret, so the 32 characters are
  // not derived from the config alone.
  EXPECT_NE(c.read(patchClashConfigProvider).secret, first);
}

TEST_F(SettingsTest, RestoreSwitchesTheCurrentProfileAndReachesTheDocument) {
  state::Container c(buildConfigOverrides(sampleConfig()));
  // What the settings save follows: one new document carrying the restored profile.
  std::vector<Config> documents;
  auto sub = c.listen(configProvider,
                      [&](const Config*, const Config& next) { documents.push_back(next); });
  Config restored = sampleConfig();
  restored.currentProfileId = 42;
  writeConfig(c, restored);
  c.flush();
  EXPECT_EQ(c.read(currentProfileIdProvider), 42);
  // The restore changes the profile id from 7 to 42, and the listener must see that as a single
  // document with no intermediate one.
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[0].currentProfileId, 42);
}

}  // namespace
}  // namespace tw
