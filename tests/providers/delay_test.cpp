// Delay store batches and the counted phases of pending delay tests.
#include <gtest/gtest.h>

#include "platform/async/virtual_scheduler.h"
#include "providers/state/proxies/delay_holders.h"

namespace tw {
namespace {

// Checks the delay store and the pending delay tests by comparing what they hold with how often
// they notify. Each test takes a notifier from the container, applies batches to it and reads the
// state back through the same container. The subscription counts publications in the fixture and
// is declared last, so it is destroyed before the counter and container it relies on.
struct DelayTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container c;
  int published = 0;
  state::Subscription sub;
};

TEST_F(DelayTest, OnlyChangedBatchesPublishAndResetsAreNotResurrected) {
  auto& store = c.notifier(delayDataSourceProvider);
  sub = c.listen(delayDataSourceProvider, [this](auto*, auto&) { ++published; });
  store.setDelays({{"a", "u", 10}, {"b", "u", std::nullopt}});
  EXPECT_EQ(published, 1);
  store.setDelays({{"a", "u", 10}, {"b", "u", std::nullopt}});
  EXPECT_EQ(published, 1);
  // One differing entry, b going from no value to 20, is enough to publish again.
  store.setDelays({{"a", "u", 10}, {"b", "u", 20}});
  EXPECT_EQ(published, 2);

  store.setValue({});
  // The emptied state must not bring back a and b under "u": the outer map, keyed by url, ends
  // with just "v".
  store.setDelays({{"c", "v", 5}});
  const auto& map = c.read(delayDataSourceProvider);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(map.at("v").at("c"), 5);
}

TEST_F(DelayTest, PhasesFollowTheCounts) {
  auto& pending = c.notifier(pendingDelayTestsProvider);
  sub = c.listen(pendingDelayTestsProvider, [this](auto*, auto&) { ++published; });
  auto phase = [&](const std::string& k) -> std::optional<DelayTestPhase> {
    const auto& m = c.read(pendingDelayTestsProvider);
    auto it = m.find(k);
    return it == m.end() ? std::nullopt : std::optional(it->second);
  };

  // The lists are queued, started and finished keys in that order; starting a key that was not
  // queued changes nothing.
  pending.apply({}, {"never"});
  EXPECT_FALSE(phase("never"));
  EXPECT_EQ(published, 0);

  pending.apply({"k", "k"});  // two runs hold the key
  EXPECT_EQ(phase("k"), DelayTestPhase::queued);
  pending.apply({}, {"k"});
  EXPECT_EQ(phase("k"), DelayTestPhase::running);
  const int afterStart = published;
  pending.apply({}, {"k"});  // already running: no notification
  EXPECT_EQ(published, afterStart);
  // The first finish leaves one of the two runs, so the key stays running until the second.
  pending.apply({}, {}, {"k"});
  EXPECT_EQ(phase("k"), DelayTestPhase::running);
  pending.apply({}, {}, {"k"});
  EXPECT_FALSE(phase("k"));

  pending.apply({"q"}, {"q"}, {"q"});  // queued, started and finished in one flush
  EXPECT_FALSE(phase("q"));
  pending.apply({"r"});
  // The fourth list takes out a key that is still queued.
  pending.apply({}, {}, {}, {"r"});
  EXPECT_FALSE(phase("r"));
}

TEST_F(DelayTest, ClearPublishesOnlyWhenSomethingIsHeld) {
  auto& pending = c.notifier(pendingDelayTestsProvider);
  sub = c.listen(pendingDelayTestsProvider, [this](auto*, auto&) { ++published; });
  pending.clear();
  EXPECT_EQ(published, 0);
  pending.apply({"k"});
  pending.clear();
  EXPECT_TRUE(c.read(pendingDelayTestsProvider).empty());
  // add() returns the number before raising it, so the first call gives 0.
  EXPECT_EQ(c.notifier(sortNumProvider).add(), 0);
  EXPECT_EQ(c.notifier(sortNumProvider).add(), 1);
}

}  // namespace
}  // namespace tw
