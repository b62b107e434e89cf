// Groups of the mode, selections resolved through nested groups, delays and test phases of one
// tile.
#include <gtest/gtest.h>

#include "base/unique_id.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/setup/core_inputs.h"
#include "providers/setup/profile_lookups.h"
#include "providers/state/proxies/delay_holders.h"
#include "providers/state/proxies/selection_providers.h"

namespace tw {
namespace {

Proxy member(std::string name, std::optional<std::string> now = std::nullopt) {
  Proxy p;
  p.name = std::move(name);
  p.type = "Shadowsocks";
  p.now = std::move(now);
  return p;
}

Group group(std::string name, std::vector<std::string> members,
            std::optional<std::string> now = std::nullopt,
            std::optional<std::string> testUrl = std::nullopt,
            GroupType type = GroupType::Selector) {
  Group g;
  g.name = std::move(name);
  g.type = type;
  for (auto& m : members) g.all.push_back(member(std::move(m)));
  g.now = std::move(now);
  g.testUrl = std::move(testUrl);
  return g;
}

TW_VALUE_HOLDER(TestProfile, std::optional<Profile>, std::nullopt);
TW_VALUE_HOLDER(TestSuspend, bool, false);
const state::NotifierProvider<TestProfile> testProfileProvider("testProfileProvider",
                                                               state::Lifetime::keepAlive);
const state::NotifierProvider<TestSuspend> testSuspendProvider("testSuspendProvider",
                                                               state::Lifetime::keepAlive);

struct SelectionTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container c{{
      currentProfileProvider.overrideWith(
          [](state::Ref& ref) { return ref.watch(testProfileProvider); }),
      suspendProvider.overrideWith([](state::Ref& ref) { return ref.watch(testSuspendProvider); }),
  }};

  void select(SelectedMap map) {
    Profile p;
    p.id = 1;
    p.selectedMap = std::move(map);
    c.notifier(testProfileProvider).setValue(p);
  }
  void setGroups(std::vector<Group> groups) {
    c.notifier(groupsProvider).setValue(std::move(groups));
  }
  void setPatchTestUrl(std::string url) {
    c.notifier(patchClashConfigProvider).update([&](PatchClashConfig p) {
      p.testUrl = url;
      return p;
    });
  }
  // Counts the published changes of a holder from now on.
  template <class P>
  std::shared_ptr<int> count(const P& p, std::vector<state::Subscription>& keep) {
    auto n = std::make_shared<int>(0);
    keep.push_back(c.listen(p, [n](auto*, auto&) { ++*n; }));
    return n;
  }
};

TEST(GroupsForMode, ModeDecidesWhichGroupsShowAndSelectionsAreStripped) {
  Group visible = group("Visible", {"a", "b"}, "a");
  visible.all[1].now = "inner";
  Group hidden = group("Hidden", {"c"});
  hidden.hidden = true;
  const std::vector<Group> groups = {visible, hidden};
  const std::vector<std::pair<Mode, std::vector<std::string>>> cases = {
      {Mode::rule, {"Visible"}}, {Mode::global, {"Visible", "Hidden"}}, {Mode::direct, {}}};
  for (const auto& [mode, names] : cases) {
    const GroupsState state = groupsStateForMode(mode, groups);
    std::vector<std::string> shown;
    for (const auto& g : state.value) {
      shown.push_back(g.name);
      EXPECT_EQ(g.now, std::string());
      for (const auto& m : g.all) EXPECT_TRUE(!m.now || m.now->empty()) << g.name;
    }
    EXPECT_EQ(shown, names) << Enum<Mode>::name(mode);
  }
}

TEST(RealSelection, FollowsNestedSelectionsToTheLeaf) {
  const std::vector<Group> groups = {
      group("Outer", {"Inner", "x"}, std::nullopt, "http://outer"),
      group("Inner", {"Leaf", "y"}, std::nullopt, "http://inner"),
      group("Auto", {"p", "q"}, "q", std::nullopt, GroupType::URLTest),
      group("Empty", {}, std::nullopt),
      group("LoopA", {"LoopB"}),
      group("LoopB", {"LoopA"}),
  };
  const SelectedMap selected = {
      {"Outer", "Inner"}, {"Inner", "Leaf"}, {"Auto", "p"}, {"LoopA", "LoopB"}, {"LoopB", "LoopA"}};
  struct Case {
    std::string name;
    SelectedProxyState expected;
  };
  const std::vector<Case> cases = {
      {"", {"", false, std::nullopt}},
      {"plain", {"plain", true, std::nullopt}},
      {"Outer", {"Leaf", true, "http://inner"}},
      {"Inner", {"Leaf", true, "http://inner"}},
      // The core's own choice wins in a url-test group; its test URL (none) replaces nothing before
      // it.
      {"Auto", {"q", true, std::nullopt}},
      {"Empty", {"Empty", true, std::nullopt}},
      // Groups that select each other stop where the walk came back.
      {"LoopA", {"LoopA", true, std::nullopt}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(computeRealSelectedProxyState(c.name, groups, selected), c.expected) << c.name;
}

TEST(RealSelection, DelayStateUsesTheInnerUrlElseTheDefault) {
  const std::vector<Group> groups = {group("Outer", {"Inner"}, "Inner", "  "),
                                     group("Inner", {"Leaf"}, "Leaf", "http://inner")};
  const DelayMap delays = {{"http://inner", {{"Leaf", 80}}},
                           {"http://default", {{"Solo", -1}, {"Gone", std::nullopt}}}};
  const SelectedMap none;
  EXPECT_EQ(computeProxyDelayState(delays, groups, "Outer", none, "http://default"),
            (DelayState{80, true}));
  EXPECT_EQ(computeProxyDelayState(delays, groups, "Solo", none, "http://default"),
            (DelayState{-1, true}));
  EXPECT_EQ(computeProxyDelayState(delays, groups, "Gone", none, "http://default"),
            (DelayState{0, true}));
  EXPECT_EQ(computeProxyDelayState(delays, groups, "", none, "http://default"),
            (DelayState{0, false}));
}

TEST_F(SelectionTest, GroupListForDisplayIgnoresSelectionChanges) {
  std::vector<state::Subscription> keep;
  setGroups({group("G", {"a", "b"}, "a")});
  auto published = count(currentGroupsStateProvider, keep);
  setGroups({group("G", {"a", "b"}, "b")});
  c.flush();
  EXPECT_EQ(*published, 0);
  c.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.mode = Mode::direct;
    return p;
  });
  c.flush();
  EXPECT_EQ(*published, 1);
  EXPECT_TRUE(c.read(currentGroupsStateProvider).value.empty());
}

TEST_F(SelectionTest, SelectedMapFollowsOnlyTheCurrentProfilesSelection) {
  EXPECT_TRUE(c.read(selectedMapProvider).empty());
  EXPECT_EQ(c.read(proxyNameProvider("G")), std::nullopt);
  std::vector<state::Subscription> keep;
  auto maps = count(selectedMapProvider, keep);
  auto names = count(proxyNameProvider("G"), keep);
  auto other = count(proxyNameProvider("H"), keep);
  select({{"G", "a"}});
  c.flush();
  EXPECT_EQ(c.read(proxyNameProvider("G")), "a");
  // Another field of the profile changes: nothing downstream republishes.
  c.notifier(testProfileProvider).update([](std::optional<Profile> p) {
    p->label = "renamed";
    return p;
  });
  c.flush();
  EXPECT_EQ(*maps, 1);
  EXPECT_EQ(*names, 1);
  EXPECT_EQ(*other, 0);
}

TEST_F(SelectionTest, SelectedProxyNameIsNoneForAMissingGroupAndFollowsTheSelection) {
  setGroups({group("Manual", {"a", "b"}, "a")});
  EXPECT_EQ(c.read(selectedProxyNameProvider("Nope")), std::nullopt);
  EXPECT_EQ(c.read(selectedProxyNameProvider("Manual")), "a");
  select({{"Manual", "b"}});
  EXPECT_EQ(c.read(selectedProxyNameProvider("Manual")), "b");
  // A selection that is no member falls back to the core's current one.
  select({{"Manual", "zzz"}});
  EXPECT_EQ(c.read(selectedProxyNameProvider("Manual")), "a");
}

TEST_F(SelectionTest, RealTestUrlTakesTheFirstNonBlankTrimmed) {
  const std::vector<std::tuple<std::optional<std::string>, std::string, std::string>> cases = {
      {" http://given ", "http://patch", "http://given"},
      {"   ", " http://patch ", "http://patch"},
      {std::nullopt, "http://patch", "http://patch"},
      {"", "  ", ""},
  };
  for (const auto& [given, patch, expected] : cases) {
    setPatchTestUrl(patch);
    EXPECT_EQ(c.read(realTestUrlProvider(TestUrlArg(given))), expected)
        << given.value_or("null") << "|" << patch;
  }
}

TEST_F(SelectionTest, DelayOfANestedEntryIsTheLeafsUnderTheInnerUrl) {
  setPatchTestUrl("http://patch");
  setGroups({group("Outer", {"Inner", "x"}, std::nullopt, " "),
             group("Inner", {"Leaf", "y"}, std::nullopt, "http://inner"),
             group("Blank", {"z"}, "z", "  ")});
  select({{"Outer", "Inner"}, {"Inner", "Leaf"}});
  c.notifier(delayDataSourceProvider)
      .setDelays({Delay{"Leaf", "http://inner", 120}, Delay{"Leaf", "http://patch", 999},
                  Delay{"z", "http://patch", 40}});
  EXPECT_EQ(c.read(delayProvider(DelayArg{"Outer", std::nullopt})), 120);
  EXPECT_EQ(c.read(delayProvider(DelayArg{"Blank", std::nullopt})), 40);
  EXPECT_EQ(c.read(delayProvider(DelayArg{"x", std::nullopt})), std::nullopt);

  // One finished test rebuilds only the tiles that show it.
  std::vector<state::Subscription> keep;
  auto outer = count(delayProvider(DelayArg{"Outer", std::nullopt}), keep);
  auto blank = count(delayProvider(DelayArg{"Blank", std::nullopt}), keep);
  c.notifier(delayDataSourceProvider).setDelays({Delay{"Leaf", "http://inner", 90}});
  c.flush();
  EXPECT_EQ(*outer, 1);
  EXPECT_EQ(*blank, 0);
  EXPECT_EQ(c.read(delayProvider(DelayArg{"Outer", std::nullopt})), 90);
  // Re-selecting the inner group moves the tile to the other leaf.
  select({{"Outer", "Inner"}, {"Inner", "y"}});
  c.flush();
  EXPECT_EQ(*outer, 2);
  EXPECT_EQ(c.read(delayProvider(DelayArg{"Outer", std::nullopt})), std::nullopt);
}

TEST_F(SelectionTest, TestPhaseWatchesOnlyItsOwnKey) {
  setPatchTestUrl("http://patch");
  std::vector<state::Subscription> keep;
  const DelayArg a{"a", std::nullopt}, b{"b", "http://other"};
  auto phasesOfA = count(delayTestPhaseProvider(a), keep);
  auto& pending = c.notifier(pendingDelayTestsProvider);
  pending.apply({delayTestKey("http://patch", "a"), delayTestKey("http://other", "b")});
  c.flush();
  EXPECT_EQ(c.read(delayTestPhaseProvider(a)), DelayTestPhase::queued);
  EXPECT_EQ(c.read(delayTestPhaseProvider(b)), DelayTestPhase::queued);
  pending.apply({}, {delayTestKey("http://other", "b")});
  c.flush();
  EXPECT_EQ(c.read(delayTestPhaseProvider(b)), DelayTestPhase::running);
  EXPECT_EQ(*phasesOfA, 1);
  pending.apply({}, {}, {delayTestKey("http://patch", "a")});
  c.flush();
  EXPECT_EQ(c.read(delayTestPhaseProvider(a)), std::nullopt);
  EXPECT_EQ(*phasesOfA, 2);
}

TEST_F(SelectionTest, ProxyStateIsStartedOnlyWhileRunningAndNotSuspended) {
  const std::vector<std::tuple<std::optional<int64_t>, bool, bool>> cases = {
      {std::nullopt, false, false},
      {std::nullopt, true, false},
      {1000, false, true},
      {1000, true, false}};
  for (const auto& [runTime, suspended, isStart] : cases) {
    c.notifier(runTimeProvider).setValue(runTime);
    c.notifier(testSuspendProvider).setValue(suspended);
    EXPECT_EQ(c.read(proxyStateProvider).isStart, isStart) << runTime.has_value() << suspended;
  }
  c.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.mixedPort = 7999;
    return p;
  });
  const ProxyState s = c.read(proxyStateProvider);
  EXPECT_EQ(s.port, 7999);
  EXPECT_EQ(s.systemProxy, NetworkProps{}.systemProxy);
  EXPECT_EQ(s.bassDomain, NetworkProps{}.bypassDomain);
}

TEST_F(SelectionTest, GroupReloadTriggerChangesOnPageSortRunAndSortType) {
  std::vector<state::Subscription> keep;
  auto triggers = count(needUpdateGroupsProvider, keep);
  c.notifier(currentPageLabelProvider).setValue(PageLabel::proxies);
  c.flush();
  c.notifier(sortNumProvider).add();
  c.flush();
  c.notifier(proxiesStyleSettingProvider).update([](ProxiesStyleProps p) {
    p.sortType = ProxiesSortType::delay;
    return p;
  });
  c.flush();
  // Other style fields and other pages within "not proxies" change nothing.
  c.notifier(currentPageLabelProvider).setValue(PageLabel::dashboard);
  c.flush();
  c.notifier(currentPageLabelProvider).setValue(PageLabel::profiles);
  c.flush();
  EXPECT_EQ(*triggers, 4);
  EXPECT_EQ(c.read(needUpdateGroupsProvider),
            (NeedUpdateGroupsState{false, 1, ProxiesSortType::delay}));
}

TEST(SelectionNames, FamilyMembersPrintTheirArgument) {
  EXPECT_EQ(delayProvider(DelayArg{"a", std::nullopt}).name(),
            "delayProvider(DelayArg(proxyName: a, testUrl: null))");
  EXPECT_EQ(&realTestUrlProvider(TestUrlArg("x")),
            &realTestUrlProvider(TestUrlArg(std::string("x"))));
  EXPECT_EQ(proxyNameProvider("G").name(), "proxyNameProvider(G)");
}

}  // namespace
}  // namespace tw
