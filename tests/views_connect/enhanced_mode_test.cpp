// Enhanced mode's consent and patch write, the node choice that keeps GLOBAL in step, and the
// rate texts of the speed line.
#include "views/connect/enhanced_mode.h"

#include "../actions/action_fixture.h"
#include "connect_test_support.h"
#include "l10n/app_localizations.h"
#include "actions/proxies_action.h"
#include "views/connect/rate_text.h"
#include "views/shared/node_choice.h"

namespace tw::connect::test {
namespace {

using namespace std::chrono_literals;

// Runs the mode switch with a consent prompt that answers at once, recording the messages shown.
struct EnhancedModeTest : tw::test::ActionTest {
  std::vector<ConnectMessage> asked;
  std::optional<bool> answer;  // none: dismissed

  static void SetUpTestSuite() { l10n::loadAppLocalizations(l10n::Locale{"en", "", ""}); }

  // A dismissed prompt and a declined one both reach the code as false. The answer is read when
  // the question is asked, so a test may set it after creating the callback.
  AskMessage ask() {
    return [this](ConnectMessage m) {
      asked.push_back(std::move(m));
      return async::makeReadyFuture(answer.value_or(false));
    };
  }
  // Since the prompt never waits, one idle run must complete the whole switch, and the readiness
  // check catches a step that would hang.
  void run(bool on) {
    auto done = setEnhancedMode(container(), on, ask());
    scheduler.runUntilIdle();
    ASSERT_TRUE(done.isReady());
  }
};

TEST_F(EnhancedModeTest, ConsentIsAskedOnlyBeforeTheFirstAuthorization) {
  struct Case {
    const char* name;
    bool safeMode;
    TunAuthorizationState auth;
    bool on;
    std::optional<bool> answer;
    bool asks;
    bool tunAfter;
    bool fallbackAfter;
  };
  using A = TunAuthorizationState;
  // Consent is asked when turning on, outside safe mode, without an earlier authorization; change
  // one of the three and nothing is asked. The fallback flag starts true and ends false exactly in
  // the rows where TUN ends up on.
  const std::vector<Case> cases = {
      {"first time, confirmed", false, A::none, true, true, true, true, false},
      {"first time, declined", false, A::none, true, false, true, false, true},
      {"first time, dismissed", false, A::none, true, std::nullopt, true, false, true},
      {"already authorized", false, A::authorized, true, std::nullopt, false, true, false},
      {"safe mode writes directly", true, A::none, true, std::nullopt, false, true, false},
      {"turning off asks nothing and keeps the banner", false, A::none, false, std::nullopt, false,
       false, true},
  };
  for (const Case& row : cases) {
    asked.clear();
    answer = row.answer;
    // Safe mode is an override given when the container is built, so each row builds its own.
    containerWith({safeModeProvider.overrideWithValue(row.safeMode)});
    container().notifier(authorizedTunEnableProvider).setValue(row.auth);
    container().notifier(tunFallbackProvider).setValue(true);
    setPatch([](PatchClashConfig& p) {
      p.tun.enable = false;
      // A value the switch has no business with. It must still be 1400 afterwards, which shows
      // that the write changes the one field and keeps the rest of the TUN settings.
      p.tun.mtu = 1400;
    });
    run(row.on);
    EXPECT_EQ(asked.size(), row.asks ? 1u : 0u) << row.name;
    EXPECT_EQ(read(patchClashConfigProvider).tun.enable, row.tunAfter) << row.name;
    EXPECT_EQ(read(patchClashConfigProvider).tun.mtu, 1400) << row.name;
    EXPECT_EQ(read(tunFallbackProvider), row.fallbackAfter) << row.name;
  }
  // The last row asks nothing, so the list is empty and the prompt checked below is the first
  // entry.
  EXPECT_EQ(asked.size(), 0u);
  containerWith({});
  answer = true;
  run(true);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "Turn on enhanced mode");
  EXPECT_EQ(asked[0].confirmText, "Turn on");
  EXPECT_EQ(asked[0].cancelText, "Not now");
  // rfind with position 0 can match only at the start, so this checks the beginning of the text
  // and leaves the rest free to change.
  EXPECT_EQ(asked[0].text.rfind("\u2022 Games and every app", 0), 0u);
}

struct NodeChoiceTest : tw::test::ActionTest {
  std::shared_ptr<HeldProxiesCore> core = std::make_shared<HeldProxiesCore>();

  NodeChoiceTest() {
    // Writes a saved profile back into the fixture's list by id, which is how a node choice
    // becomes visible to choose().
    ports->data.putProfile = [this](Profile p) {
      for (auto& stored : profiles)
        if (stored.id == p.id) stored = p;
      return async::makeReadyFuture();
    };
    // The override takes the provider's own value type, so the pointer is first converted to the
    // base class.
    std::shared_ptr<ProxiesCore> held = core;
    containerWith({proxiesCoreProvider.overrideWithValue(held)});
    Profile p = addProfile(1);
    // A choice is stored in the current profile, so one has to be selected before chooseNode can
    // leave a trace.
    container().notifier(currentProfileIdProvider).setValue(p.id);
  }
  // Starts from an empty map so that the result holds this choice alone, and advances the clock so
  // that delayed work is done before the map is read.
  OrderedMap<std::string> choose(std::vector<Group> groups, const std::string& group,
                                 const std::string& proxy) {
    profiles.front().selectedMap = {};
    container().notifier(groupsProvider).setValue(std::move(groups));
    chooseNode(container(), group, proxy);
    scheduler.advance(2s);
    return profiles.front().selectedMap;
  }
};

TEST_F(NodeChoiceTest, GlobalFollowsTheGroupOrTheNodeItLists) {
  auto global = [](std::vector<std::pair<std::string, std::string>> members) {
    return group("GLOBAL", GroupType::Selector, std::move(members));
  };
  const Group manual =
      group("Manual", GroupType::Selector, {{"HK", "Shadowsocks"}, {"JP", "Shadowsocks"}});
  struct Case {
    const char* name;
    std::vector<Group> groups;
    std::string group;
    std::string proxy;
    OrderedMap<std::string> expected;
  };
  // GLOBAL prefers the group over the node: in the first row it lists both Manual and HK and gets
  // Manual. It takes the node only when the group is missing, and stays untouched when it lists
  // neither or is not a selector.
  const std::vector<Case> cases = {
      {"GLOBAL lists the group",
       {manual, global({{"Manual", "Selector"}, {"HK", "Shadowsocks"}})},
       "Manual",
       "HK",
       {{"Manual", "HK"}, {"GLOBAL", "Manual"}}},
      {"GLOBAL lists only the node",
       {manual, global({{"HK", "Shadowsocks"}})},
       "Manual",
       "HK",
       {{"Manual", "HK"}, {"GLOBAL", "HK"}}},
      {"a choice in GLOBAL itself",
       {manual, global({{"HK", "Shadowsocks"}})},
       "GLOBAL",
       "HK",
       {{"GLOBAL", "HK"}}},
      {"GLOBAL holds neither",
       {manual, global({{"DIRECT", "Direct"}})},
       "Manual",
       "JP",
       {{"Manual", "JP"}}},
      {"no GLOBAL", {manual}, "Manual", "JP", {{"Manual", "JP"}}},
      {"GLOBAL is no selector",
       {manual, group("GLOBAL", GroupType::URLTest, {{"Manual", "Selector"}})},
       "Manual",
       "JP",
       {{"Manual", "JP"}}},
  };
  for (const Case& row : cases)
    EXPECT_EQ(choose(row.groups, row.group, row.proxy), row.expected) << row.name;
}

// The unit steps at 1024, so 1023 is still shown in bytes. 1536 / 1024 keeps its decimal as 1.5,
// while a whole result such as 5 is shown without one.
TEST(ConnectSpeedText, RatesCarryTheirUnitAndPerSecond) {
  EXPECT_EQ(rateText(0).toStdString(), "0 B/s");
  EXPECT_EQ(rateText(1023).toStdString(), "1023 B/s");
  EXPECT_EQ(rateText(1536).toStdString(), "1.5 KB/s");
  EXPECT_EQ(rateText(5.0 * 1024 * 1024).toStdString(), "5 MB/s");
}

}  // namespace
}  // namespace tw::connect::test
