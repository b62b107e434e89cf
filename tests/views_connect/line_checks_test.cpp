// Line checks on virtual time: which target the home page works with, one probe, the race over
// all lines and the carry check after the start.
#include "views/connect/line_checks.h"

#include "../actions/action_fixture.h"
#include "connect_test_support.h"
#include "actions/proxies_action.h"
#include "providers/app/runtime_providers.h"
#include "providers/setup/profile_lookups.h"
#include "providers/state/proxies/delay_holders.h"

namespace tw::connect::test {
namespace {

using namespace std::chrono_literals;

// Drives the line checks against a core that holds each probe until the test answers it, on a
// clock that moves only when the scheduler is told to. A test starts a check, runs the scheduler
// idle so the probe reaches the core, answers by line name, and runs it idle again so the waiting
// check can go on. Only then is the returned future examined. The constructor connects the core,
// the profile and the log to one container, which every check reads from.
struct LineChecksTest : tw::test::ActionTest {
  std::shared_ptr<HeldProxiesCore> core = std::make_shared<HeldProxiesCore>();

  // The current profile is redirected to the test's own provider, so replacing that value in use()
  // is enough to change the stored choice. Log lines are collected for the tests that look for a
  // failure message.
  LineChecksTest() {
    std::shared_ptr<ProxiesCore> held = core;
    containerWith({proxiesCoreProvider.overrideWithValue(held),
                   currentProfileProvider.overrideWith(
                       [](state::Ref& ref) { return ref.watch(testProfileProvider); })});
    commonPrint().setPrinter([this](const std::string& line) { log.push_back(line); });
  }
  // Replaces the groups and the whole profile, so nothing of an earlier case's choice is left when
  // a table test calls it in a loop.
  void use(std::vector<Group> groups, OrderedMap<std::string> selected = {},
           std::optional<std::string> matchTarget = std::nullopt) {
    container().notifier(groupsProvider).setValue(std::move(groups));
    Profile p;
    p.id = 1;
    p.selectedMap = std::move(selected);
    p.matchTarget = std::move(matchTarget);
    container().notifier(testProfileProvider).setValue(p);
  }
  // A target with an automatic group and no line stands for the automatic choice; one with a line
  // stands for a chosen line. Tests pass one or the other.
  LineTarget target(std::vector<std::string> lines, std::optional<std::string> line,
                    std::optional<std::string> autoGroup = std::nullopt) {
    LineTarget t;
    t.lines = std::move(lines);
    t.testUrl = "http://t/204";
    t.line = std::move(line);
    t.autoGroup = std::move(autoGroup);
    return t;
  }
};

TEST_F(LineChecksTest, TheTargetFollowsThePickersChoice) {
  const std::vector<std::string> both{"HK", "JP"};
  // Expected whenever the choice ends at the automatic group: its own URL is used and no single
  // line is named, while the lines still come without the group itself or the built-in outbounds.
  LineTarget automatic{both, "http://auto.test/204", std::nullopt, "Automatic"};
  struct Case {
    const char* name;
    std::vector<Group> groups;
    OrderedMap<std::string> selected;
    Mode mode;
    std::optional<LineTarget> expected;
  };
  const std::vector<Case> cases = {
      {"global mode checks nothing", gatewayGroups(), {}, Mode::global, std::nullopt},
      {"empty choice is automatic", gatewayGroups(), {}, Mode::rule, automatic},
      {"choosing the automatic group",
       gatewayGroups(),
       {{"Manual", "Automatic"}},
       Mode::rule,
       automatic},
      {"a chosen line probes with the picker's URL",
       gatewayGroups(),
       {{"Manual", "JP"}},
       Mode::rule,
       LineTarget{both, "http://manual.test/204", "JP", std::nullopt}},
      {"the group's own choice counts without a stored one",
       gatewayGroups("HK"),
       {},
       Mode::rule,
       LineTarget{both, "http://manual.test/204", "HK", std::nullopt}},
      {"a stored choice that is no member falls back to now",
       gatewayGroups("JP"),
       {{"Manual", "Gone"}},
       Mode::rule,
       LineTarget{both, "http://manual.test/204", "JP", std::nullopt}},
      {"a built-in outbound is no line",
       gatewayGroups(),
       {{"Manual", "DIRECT"}},
       Mode::rule,
       std::nullopt},
      {"only the automatic group and built-ins",
       {group("Manual", GroupType::Selector, {{"Automatic", "URLTest"}, {"DIRECT", "Direct"}}),
        group("Automatic", GroupType::URLTest, {{"DIRECT", "Direct"}})},
       {},
       Mode::rule,
       std::nullopt},
      {"no selector group at all",
       {group("Automatic", GroupType::URLTest, {{"HK", "Shadowsocks"}})},
       {},
       Mode::rule,
       std::nullopt},
      {"without an automatic group an empty choice is none",
       {group("Manual", GroupType::Selector, {{"HK", "Shadowsocks"}})},
       {},
       Mode::rule,
       std::nullopt},
  };
  // Groups, choice and mode are all set again for each case, so the order of the cases does not
  // matter.
  for (const Case& c : cases) {
    use(c.groups, c.selected);
    setPatch([&](PatchClashConfig& p) { p.mode = c.mode; });
    EXPECT_EQ(lineTargetOf(container()), c.expected) << c.name;
  }
}

TEST_F(LineChecksTest, AProbeRecordsItsDelayAndAnswersOnlyAboveZero) {
  struct Case {
    std::optional<int64_t> value;
    bool answered;
  };
  // Zero counts as no answer, just like -1. The order matters further down, where -1 has to be the
  // last delay recorded for HK.
  for (const Case& c : std::vector<Case>{{120, true}, {0, false}, {-1, false}}) {
    auto probe = lineAnswers(container(), "HK", "http://t/204");
    scheduler.runUntilIdle();
    ASSERT_EQ(core->calls.back().timeout, 3000ms);
    core->answer("HK", c.value);
    scheduler.runUntilIdle();
    ASSERT_TRUE(probe.isReady());
    EXPECT_EQ(probe.value(), c.answered) << c.value.value_or(99);
  }
  // The failures were recorded for the lines page as well, in one batch.
  scheduler.advance(300ms);
  // Delays are found by URL key and then by line. After 120, 0 and -1 for the same line, the
  // latest one stands.
  const auto& source = read(delayDataSourceProvider);
  ASSERT_TRUE(source.contains("u"));
  EXPECT_EQ(source.at("u").at("HK"), -1);

  // An answer without any value is a failure too, not a probe that stays open.
  auto silent = lineAnswers(container(), "JP", "http://t/204");
  scheduler.runUntilIdle();
  core->answer("JP", std::nullopt);
  scheduler.runUntilIdle();
  EXPECT_FALSE(silent.value());
}

TEST_F(LineChecksTest, AFailedCoreCallIsLoggedAndGivesFalse) {
  auto probe = lineAnswers(container(), "HK", "http://t/204");
  scheduler.runUntilIdle();
  // The held promise is failed directly, because answer() can only deliver a delay. The list is
  // then emptied, as its promise is already settled.
  core->held.front().second.setException(std::runtime_error("socket closed"));
  core->held.clear();
  scheduler.runUntilIdle();
  // The exception ends in the log and the caller gets a plain false, so callers need no error path
  // of their own.
  EXPECT_FALSE(probe.value());
  EXPECT_TRUE(logged("Line check failed for HK: socket closed"));
}

TEST_F(LineChecksTest, TheRaceEndsAGraceAfterTheFirstAnswer) {
  auto race = raceLines(container(), target({"A", "B", "C"}, std::nullopt, "Auto"));
  scheduler.runUntilIdle();
  ASSERT_EQ(core->calls.size(), 3u);  // all at once
  scheduler.advance(100ms);
  core->answer("B", 80);
  scheduler.runUntilIdle();
  // B answered at 100 ms and the grace is 300 ms, so the race is still open at 399 ms and ends at
  // 400 ms, although A and C have not answered.
  scheduler.advance(299ms);
  EXPECT_FALSE(race.isReady());
  scheduler.advance(1ms);
  ASSERT_TRUE(race.isReady());
  EXPECT_TRUE(race.value());
  // Late probes still record their delays.
  core->answer("A", -1);
  // The race is already decided here. All three lines must still appear in the delays, so ending
  // the race must not cancel the probes left over.
  core->answer("C", 50);
  scheduler.advance(300ms);
  EXPECT_EQ(read(delayDataSourceProvider).at("u").size(), 3u);
}

TEST_F(LineChecksTest, TheRaceNeedsNoGraceWhenTheLastProbeIsTheSuccess) {
  auto race = raceLines(container(), target({"A", "B"}, std::nullopt, "Auto"));
  scheduler.runUntilIdle();
  core->answer("A", -1);
  scheduler.runUntilIdle();
  // One failure decides nothing while another probe is open. Once B succeeds no probe is left to
  // wait for, so the result comes without the clock moving.
  EXPECT_FALSE(race.isReady());
  core->answer("B", 40);
  scheduler.runUntilIdle();
  ASSERT_TRUE(race.isReady());
  EXPECT_TRUE(race.value());
}

TEST_F(LineChecksTest, TheRaceFailsOnceEveryLineFailed) {
  auto race = raceLines(container(), target({"A", "B"}, std::nullopt, "Auto"));
  scheduler.runUntilIdle();
  core->answer("B", 0);
  scheduler.runUntilIdle();
  EXPECT_FALSE(race.isReady());
  // A zero delay and a missing value both count as failed. False is only known with the last of
  // them, since either line could still have answered.
  core->answer("A", std::nullopt);
  scheduler.runUntilIdle();
  ASSERT_TRUE(race.isReady());
  EXPECT_FALSE(race.value());
}

// Probe count and timing of the carry check: at once, then 1500 ms after each failed probe.
TEST_F(LineChecksTest, TheCarryCheckProbesTwiceForALineAndThriceForTheAutomaticGroup) {
  struct Case {
    const char* name;
    LineTarget target;
    std::string probed;
    int probes;
  };
  const std::vector<Case> cases = {
      {"chosen line", target({"A", "B"}, "B"), "B", 2},
      {"automatic group", target({"A", "B"}, std::nullopt, "Auto"), "Auto", 3},
  };
  for (const Case& c : cases) {
    // The calls are counted from zero for each case, which lets the loop expect exactly i + 1 of
    // them.
    core->calls.clear();
    auto carry = connectionCarries(container(), c.target, [] { return true; });
    for (int i = 0; i < c.probes; ++i) {
      scheduler.runUntilIdle();
      ASSERT_EQ(core->calls.size(), static_cast<size_t>(i + 1)) << c.name;
      EXPECT_EQ(core->calls.back().proxy, c.probed);
      EXPECT_EQ(core->calls.back().timeout, 5000ms);
      scheduler.advance(700ms);  // the probe takes a while; the pause starts after it
      core->answer(c.probed, -1);
      // The pause is tested from both sides: no new probe after 1499 ms, the next one at 1500 ms.
      // With 700 ms spent in each probe, the automatic group's three start at 0, 2200 and 4400 ms.
      // The pause also passes after the last probe, so the final count shows that no further one
      // follows.
      scheduler.advance(1499ms);
      EXPECT_EQ(core->calls.size(), static_cast<size_t>(i + 1)) << c.name;
      scheduler.advance(1ms);
    }
    ASSERT_TRUE(carry.isReady()) << c.name;
    EXPECT_FALSE(carry.value()) << c.name;
    EXPECT_EQ(core->calls.size(), static_cast<size_t>(c.probes)) << c.name;
  }
}

TEST_F(LineChecksTest, TheCarryCheckStopsAtTheFirstSuccessOrWhenTheCallerMovedOn) {
  auto carried =
      connectionCarries(container(), target({"A"}, std::nullopt, "Auto"), [] { return true; });
  scheduler.runUntilIdle();
  core->answer("Auto", -1);
  scheduler.advance(1500ms);
  // The second of three possible probes succeeds, and the result is ready without another pause.
  core->answer("Auto", 90);
  scheduler.runUntilIdle();
  ASSERT_TRUE(carried.isReady());
  EXPECT_TRUE(carried.value());

  core->calls.clear();
  bool current = true;
  // The callback reads the flag by reference, so the change made during the pause is seen when the
  // check wakes.
  auto stale = connectionCarries(container(), target({"A"}, "A"), [&] { return current; });
  scheduler.runUntilIdle();
  core->answer("A", -1);
  current = false;  // a disconnect while the check waits
  scheduler.advance(1500ms);
  ASSERT_TRUE(stale.isReady());
  // The only answer was a failure, so true here does not mean that traffic passed. It keeps an
  // outdated check from reporting a failure to a caller that has moved on.
  EXPECT_TRUE(stale.value());
  EXPECT_EQ(core->calls.size(), 1u);
}

}  // namespace
}  // namespace tw::connect::test
