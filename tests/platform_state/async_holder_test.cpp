// Asynchronous holders: loading/data/error, previous values, retries and dependency failures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/async.h"
#include "platform/state/state.h"

using namespace tw::state;
using namespace std::chrono_literals;
using tw::async::Future;
using tw::async::Promise;
using tw::async::VirtualScheduler;

namespace {

// Each fetch adds an open promise, so the size of calls counts the loads and a test completes a
// given load by its index. A later fetch may reallocate the vector, so references into it must not
// be kept.
struct Backend {
  std::vector<Promise<std::string>> calls;
  Future<std::string> fetch() {
    calls.emplace_back();
    return calls.back().future();
  }
};
// The providers below are constants that outlive a single test and capture nothing, so they reach
// the backend of the running test through this pointer. It is null between tests, so no load may
// start then.
Backend* backend = nullptr;

const AsyncProvider<std::string> remoteProvider("remoteProvider", Lifetime::keepAlive,
                                                [](Ref&) { return backend->fetch(); });
// Without retries a single failure is final, so a provider that depends on this one sees the error
// at once.
const AsyncProvider<std::string> onceProvider(
    "onceProvider", Lifetime::keepAlive, [](Ref&) { return backend->fetch(); }, noRetry);
const AsyncProvider<std::string> upperProvider("upperProvider", Lifetime::keepAlive,
                                               [](Ref& ref) -> Future<std::string> {
                                                 // Watching the dependency does two things: it waits
                                                 // for its value, and it makes this body run again
                                                 // when the dependency reloads.
                                                 std::string s =
                                                     co_await watchFuture(ref, onceProvider);
                                                 co_return s + "!";
                                               });

class Items : public AsyncNotifier<std::vector<int>> {
 public:
  Future<std::vector<int>> build(Ref&) override {
    // The list has one entry for each character of the answer, so "late" would give four ones.
    return backend->fetch().then(
        [](const std::string& s) { return std::vector<int>(s.size(), 1); });
  }
  void add(int v) {
    // There is no value yet during the first load, so the list then starts empty. The change is
    // made on a copy and published through setData, not written into the current state.
    auto now = state().valueOrNull() ? *state().valueOrNull() : std::vector<int>{};
    now.push_back(v);
    setData(now);
  }
};
const AsyncNotifierProvider<Items> itemsProvider("itemsProvider", Lifetime::keepAlive);

class AsyncHolderTest : public ::testing::Test {
 protected:
  void SetUp() override { backend = &be; }
  void TearDown() override { backend = nullptr; }
  VirtualScheduler sched;
  Backend be;
};

}  // namespace

TEST_F(AsyncHolderTest, LoadingThenDataAndInvalidateKeepsPrevious) {
  Container c;
  std::vector<AsyncValue<std::string>::Kind> kinds;
  // The subscription must stay in scope, because it keeps the provider watched and therefore
  // reloading after an invalidate. The final true reports the current state right away, which
  // gives the first loading entry in kinds.
  auto sub = c.listen(
      remoteProvider,
      [&](const auto*, const AsyncValue<std::string>& v) { kinds.push_back(v.kind()); }, true);
  EXPECT_TRUE(c.read(remoteProvider).isLoading());
  be.calls[0].setValue("v1");
  sched.runUntilIdle();
  EXPECT_EQ(c.read(remoteProvider).value(), "v1");

  c.invalidate(remoteProvider);
  sched.runUntilIdle();
  ASSERT_EQ(be.calls.size(), 2u);  // watched: loads again at once
  // A reload does not clear the old value: the state says loading and still offers "v1" until "v2"
  // arrives.
  const auto& refreshing = c.read(remoteProvider);
  EXPECT_TRUE(refreshing.isLoading());
  ASSERT_NE(refreshing.valueOrNull(), nullptr);
  EXPECT_EQ(*refreshing.valueOrNull(), "v1");
  be.calls[1].setValue("v2");
  sched.runUntilIdle();
  EXPECT_EQ(c.read(remoteProvider).value(), "v2");
  using K = AsyncValue<std::string>::Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::loading, K::data, K::loading, K::data}));
}

TEST_F(AsyncHolderTest, DefaultRetryDoublesFrom200msUpTo10Retries) {
  Container c;
  auto sub = c.listen(remoteProvider, [](const auto*, const auto&) {});
  std::vector<long long> callTimes;
  // Notes the virtual time of the newest load, then fails it and lets the holder react, which
  // either arms the next retry or gives up.
  auto failLatest = [&] {
    callTimes.push_back(sched.elapsed().count());
    be.calls.back().setException(std::runtime_error("offline"));
    sched.runUntilIdle();
  };
  failLatest();
  const auto& waiting = c.read(remoteProvider);
  EXPECT_TRUE(waiting.isLoading());
  EXPECT_TRUE(waiting.hasError());  // loading together with the last failure
  while (be.calls.size() < 11) {
    // Advancing by exactly the time to the next timer lands on the retry itself, so the recorded
    // times are exact. A timer is pending here because fewer than eleven loads, the first plus ten
    // retries, have been made.
    sched.advance(*sched.nextTimerIn());
    failLatest();
  }
  // The gaps are 200, 400, 800, 1600, 3200 and 6400 ms and then stay at 6400, for example 12600 +
  // 6400 = 19000.
  EXPECT_EQ(callTimes, (std::vector<long long>{0, 200, 600, 1400, 3000, 6200, 12600, 19000, 25400,
                                               31800, 38200}));
  EXPECT_EQ(sched.pendingTimers(), 0u);
  const auto& final = c.read(remoteProvider);
  EXPECT_FALSE(final.isLoading());
  EXPECT_THROW(final.value(), std::runtime_error);
}

TEST_F(AsyncHolderTest, DependencyFailureAndProgrammingFaultsAreNotRetried) {
  Container c;
  auto sub = c.listen(upperProvider, [](const auto*, const auto&) {});
  // This load belongs to onceProvider. The dependent provider has the default retry, yet an error
  // that comes from its dependency must not arm a timer.
  be.calls[0].setException(std::runtime_error("down"));
  sched.runUntilIdle();
  EXPECT_EQ(sched.pendingTimers(), 0u);
  EXPECT_FALSE(c.read(upperProvider).isLoading());
  EXPECT_TRUE(c.read(upperProvider).hasError());

  // A logic_error counts as a programming fault and gives no delay, which means no retry. A
  // runtime_error at attempt 0 gives the first wait of 200 ms.
  EXPECT_EQ(defaultRetry(0, std::make_exception_ptr(std::logic_error("bug"))), std::nullopt);
  EXPECT_EQ(defaultRetry(0, std::make_exception_ptr(std::runtime_error("io"))), Duration(200));
}

TEST_F(AsyncHolderTest, DependentReloadsWhenDependencyChanges) {
  Container c;
  auto sub = c.listen(upperProvider, [](const auto*, const auto&) {});
  be.calls[0].setValue("a");
  sched.runUntilIdle();
  EXPECT_EQ(c.read(upperProvider).value(), "a!");
  // Only the dependency is invalidated. It fetches again as the second call, and the dependent
  // provider follows with "b!" without being touched itself.
  c.invalidate(onceProvider);
  sched.runUntilIdle();
  be.calls[1].setValue("b");
  sched.runUntilIdle();
  EXPECT_EQ(c.read(upperProvider).value(), "b!");
}

TEST_F(AsyncHolderTest, ExplicitWriteWinsOverRunningLoad) {
  Container c;
  auto sub = c.listen(itemsProvider, [](const auto*, const auto&) {});
  auto& items = c.notifier(itemsProvider);
  // The first load is still open, so this write starts from an empty list and sets {7}. The answer
  // that arrives afterwards must be dropped, or it would replace the list with four ones.
  items.add(7);
  be.calls[0].setValue("late");
  sched.runUntilIdle();
  EXPECT_EQ(c.read(itemsProvider).value(), std::vector<int>{7});
}

TEST_F(AsyncHolderTest, OverrideWithValueIsDataAtOnce) {
  // The override takes the place of the build function, so the value is there without running the
  // scheduler and the backend is never asked.
  Container c({remoteProvider.overrideWithValue("seed")});
  EXPECT_EQ(c.read(remoteProvider).value(), "seed");
  EXPECT_TRUE(be.calls.empty());
}
