// Loading flags keep a one-second minimum; updating keys are token-counted and core keys drop with
// the core.
#include <gtest/gtest.h>

#include "platform/async/virtual_scheduler.h"
#include "providers/app/items.h"
#include "providers/app/loading.h"
#include "providers/app/runtime_providers.h"
#include "providers/app/updating_keys.h"

namespace tw {
namespace {

using namespace std::chrono_literals;

// Follows loading flags, updating keys and page selections through a container while a virtual
// clock is advanced by hand. The helpers look up the notifier or the value anew on every call, so
// a check sees the current state. Flags depend on when start and stop happen, keys on which tokens
// have been returned, and selections on whether the page's subscription is still held.
struct LoadingTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container c;
  bool flag() { return c.read(loadingProvider(LoadingTag::profiles)); }
  Loading& loading() { return c.notifier(loadingProvider(LoadingTag::profiles)); }
};

TEST_F(LoadingTest, EarlyStopWaitsForTheMinimum) {
  loading().start();
  scheduler.advance(200ms);
  loading().stop();
  EXPECT_TRUE(flag());
  // The stop came at 200ms, so the flag has 800ms left: it is still up after 799 and falls with
  // the next one.
  scheduler.advance(799ms);
  EXPECT_TRUE(flag());
  scheduler.advance(1ms);
  EXPECT_FALSE(flag());
}

TEST_F(LoadingTest, LateStopAndStopWithoutStartLowerAtOnce) {
  loading().stop();
  EXPECT_FALSE(flag());
  loading().start();
  scheduler.advance(1500ms);
  // The minimum has passed, so the flag falls within the call, without a timer to wait for.
  loading().stop();
  EXPECT_FALSE(flag());
}

TEST_F(LoadingTest, NewStartCancelsThePendingLowering) {
  loading().start();
  scheduler.advance(100ms);
  loading().stop();
  scheduler.advance(500ms);
  // The pending lowering was due at 1000ms. This start at 600ms cancels it, so the flag is still
  // up five seconds later.
  loading().start();
  scheduler.advance(5s);
  EXPECT_TRUE(flag());
  loading().stop();
  EXPECT_FALSE(flag());
}

TEST_F(LoadingTest, TagsAreIndependent) {
  loading().start();
  EXPECT_FALSE(c.read(loadingProvider(LoadingTag::scripts)));
  EXPECT_EQ(loadingProvider(LoadingTag::scripts).name(), "loadingProvider(scripts)");
}

struct UpdatingKeysTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container c;
  UpdatingKeys& keys() { return c.notifier(updatingKeysProvider); }
  const UpdatingKeySet& value() { return c.read(updatingKeysProvider); }
};

TEST_F(UpdatingKeysTest, KeyStaysUntilItsLastTokenReturns) {
  int published = 0;
  auto sub = c.listen(updatingKeysProvider, [&](auto*, auto&) { ++published; });
  auto a = keys().start("profile_1");
  auto b = keys().start("profile_1");
  EXPECT_EQ(published, 1);  // an already present key publishes nothing
  EXPECT_NE(a, b);
  // Returning one token leaves the key in place, because the second start still holds it.
  keys().stop("profile_1", a);
  EXPECT_EQ(value(), UpdatingKeySet{"profile_1"});
  keys().stop("profile_2", b);  // a token under another key does nothing
  EXPECT_EQ(value(), UpdatingKeySet{"profile_1"});
  keys().stop("profile_1", b);
  EXPECT_TRUE(value().empty());
  // One publication when the key appeared and one when its last token came back.
  EXPECT_EQ(published, 2);
  keys().stopKeys({});
  EXPECT_EQ(published, 2);
}

TEST_F(UpdatingKeysTest, CoreKeysDropWhenTheCoreLeavesConnected) {
  c.notifier(coreStatusProvider).setValue(CoreStatus::connected);
  keys().start("geo_resource_MMDB", UpdatingScope::core);
  // Started without a scope, this key is not tied to the core and survives the status change
  // below.
  keys().start("profile_3");
  EXPECT_EQ(keys().scopeOf("geo_resource_MMDB"), UpdatingScope::core);
  // Connecting already counts as having left connected, so the core key and its scope are dropped
  // although its token was not returned.
  c.notifier(coreStatusProvider).setValue(CoreStatus::connecting);
  EXPECT_EQ(value(), UpdatingKeySet{"profile_3"});
  EXPECT_FALSE(keys().scopeOf("geo_resource_MMDB").has_value());
}

TEST_F(UpdatingKeysTest, IsUpdatingFollowsTheSet) {
  auto sub = c.listen(isUpdatingProvider("script_5"), [](auto*, auto&) {});
  EXPECT_FALSE(c.read(isUpdatingProvider("script_5")));
  auto t = keys().start("script_5");
  EXPECT_TRUE(c.read(isUpdatingProvider("script_5")));
  keys().stop("script_5", t);
  EXPECT_FALSE(c.read(isUpdatingProvider("script_5")));
}

TEST_F(LoadingTest, PageSelectionsAreIndependentAndGoWithThePage) {
  // Held through a pointer so that the test can end this subscription midway, while the one for
  // ssids lasts to the end.
  auto rules = std::make_unique<state::Subscription>(c.keepAlive(itemsProvider("rules")));
  auto ssids = c.keepAlive(itemsProvider("ssids"));
  c.notifier(itemsProvider("rules")).setValue({"r1", "r2"});
  c.notifier(itemsProvider("ssids")).update([](ItemSet s) {
    s.insert("home");
    return s;
  });
  EXPECT_EQ(c.read(itemsProvider("rules")), (ItemSet{"r1", "r2"}));
  EXPECT_EQ(c.read(itemsProvider("ssids")), (ItemSet{"home"}));
  // Equal arguments give the same provider object, so separate callers share one selection.
  EXPECT_EQ(&itemsProvider("rules"), &itemsProvider(std::string("rules")));
  EXPECT_EQ(itemsProvider("rules").name(), "itemsProvider(rules)");

  rules.reset();  // the page went away
  // The flush lets the container act on the lost subscription; the next read then starts from an
  // empty set.
  c.flush();
  EXPECT_TRUE(c.read(itemsProvider("rules")).empty());
  EXPECT_EQ(c.read(itemsProvider("ssids")), (ItemSet{"home"}));
}

}  // namespace
}  // namespace tw
