// Holders, derived values, listeners, lifetimes, families and overrides of the state container.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/log_sink.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/state.h"
#include "platform/state/state_binding.h"

using namespace tw::state;
using tw::async::VirtualScheduler;

namespace {

class Counter : public Notifier<int> {
 public:
  // The starting value of each fresh holder. The tests trace their numbers from this 0, and it
  // comes back when a disposed holder is built again.
  int build(Ref&) override { return 0; }
  void increment() {
    // Works from the value held now, so an increment on a holder seeded with 41 gives 42.
    update([](int v) { return v + 1; });
  }
};

struct Size {
  double width = 0;
  double height = 0;
  // Compares member by member: {800, 600} and {800, 700} differ, which gives the select test a
  // real change of size whose width stays the same.
  bool operator==(const Size&) const = default;
};

class ViewSize : public Notifier<Size> {
 public:
  Size build(Ref&) override { return {}; }
};

// The build counters are globals because the provider lambdas sit at namespace scope and capture
// nothing. They outlive a single test, so SetUp must zero them.
int doubledBuilds = 0;
int widthBuilds = 0;
int sumBuilds = 0;

const NotifierProvider<Counter> counterProvider("counterProvider", Lifetime::keepAlive);
const NotifierProvider<ViewSize> viewSizeProvider("viewSizeProvider", Lifetime::keepAlive);
const Provider<int> doubledProvider("doubledProvider", Lifetime::keepAlive, [](Ref& ref) {
  ++doubledBuilds;
  return ref.watch(counterProvider) * 2;
});
const Provider<int> parityProvider("parityProvider", Lifetime::keepAlive,
                                   [](Ref& ref) { return ref.watch(counterProvider) % 2; });
// Watches a projection instead of the whole Size: the selector's result is what decides whether
// this build runs again.
const Provider<double> widthProvider("widthProvider", Lifetime::keepAlive, [](Ref& ref) {
  ++widthBuilds;
  return ref.watch(viewSizeProvider, [](const Size& s) { return s.width; });
});
// Diamond: counter -> doubled, parity -> sum.
const Provider<int> sumProvider("sumProvider", Lifetime::keepAlive, [](Ref& ref) {
  ++sumBuilds;
  return ref.watch(doubledProvider) + ref.watch(parityProvider);
});

// Counts ended builds, not ended holders: onDispose is registered inside the build, so a rebuild
// of a living holder also adds one.
int disposeCount = 0;
const Provider<int> tempProvider("tempProvider", Lifetime::autoDispose, [](Ref& ref) {
  ref.onDispose([] { ++disposeCount; });
  return ref.watch(counterProvider) + 100;
});

// Has no build function. A value can only come from an override, and a read without one throws
// MissingOverrideError.
const Provider<std::string> draftProvider(scoped, "draftProvider");
// The trailing list names the scoped holder this build depends on. A container that overrides
// draftProvider then keeps its own title, so two children can show different ones.
const Provider<std::string> draftTitleProvider("draftTitleProvider", Lifetime::autoDispose,
                                               [](Ref& ref) {
                                                 return "Edit " + ref.watch(draftProvider);
                                               },
                                               {&draftProvider});

// The words "class Loading" in the template argument declare the type here, ahead of its
// definition below. The string passed to the family is both the key of a member and the
// constructor argument of its notifier.
const auto loadingProvider =
    notifierFamily<class Loading, std::string>("loadingProvider", Lifetime::keepAlive);
class Loading : public Notifier<bool> {
 public:
  explicit Loading(std::string tag) : tag_(std::move(tag)) {}
  bool build(Ref&) override { return false; }
  void start() { setValue(true); }
  const std::string& tag() const { return tag_; }

 private:
  std::string tag_;
};

// Declared ahead because cycleA's lambda names cycleB before it is defined. The lambdas run only
// on a read, so the order in which the two objects are initialised does not matter.
extern const Provider<int> cycleB;
const Provider<int> cycleA("cycleA", Lifetime::keepAlive,
                           [](Ref& ref) { return ref.watch(cycleB); });
const Provider<int> cycleB("cycleB", Lifetime::keepAlive,
                           [](Ref& ref) { return ref.watch(cycleA); });

class StateTest : public ::testing::Test {
 protected:
  void SetUp() override { doubledBuilds = widthBuilds = sumBuilds = disposeCount = 0; }
  // Containers are not handed this scheduler, yet their end-of-turn work (rebuilds of listened
  // values, releases) runs when a test calls runUntilIdle on it. As a fixture member it outlives
  // the containers local to a test.
  VirtualScheduler sched;
};

}  // namespace

TEST_F(StateTest, PublishesOnlyWhenValueDiffers) {
  Container c;
  std::vector<std::pair<int, int>> seen;
  auto sub = c.listen(counterProvider, [&](const int* prev, const int& next) {
    // -1 marks a missing previous value, which would show up in the expected pairs if the first
    // change came without one.
    seen.emplace_back(prev ? *prev : -1, next);
  });
  auto& n = c.notifier(counterProvider);
  const auto start = n.revision();
  n.increment();
  n.setValue(1);  // equal: nothing
  n.setValue(5);
  // Nothing has run the scheduler, so a notifier's own listeners are called within the write. The
  // path is 0 to 1 to 5, and the equal write in between leaves neither a pair nor a revision.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 1}, {1, 5}}));
  EXPECT_EQ(n.revision(), start + 2);
}

TEST_F(StateTest, ListenFireImmediatelyHasNoPrevious) {
  Container c;
  c.notifier(counterProvider).setValue(3);
  // Starts as true so that the check below fails if the callback never runs.
  bool hadPrev = true;
  int got = 0;
  auto sub = c.listen(
      counterProvider,
      [&](const int* prev, const int& next) {
        hadPrev = prev != nullptr;
        got = next;
      },
      true);
  EXPECT_FALSE(hadPrev);
  EXPECT_EQ(got, 3);
}

TEST_F(StateTest, DerivedRecomputesLazilyAndReadsAreNeverStale) {
  Container c;
  EXPECT_EQ(c.read(doubledProvider), 0);
  c.notifier(counterProvider).setValue(4);
  EXPECT_EQ(doubledBuilds, 1);  // nothing listens: no rebuild until read
  // The write left the old 0 out of date, so this read builds again first: 4 * 2 = 8.
  EXPECT_EQ(c.read(doubledProvider), 8);
  EXPECT_EQ(doubledBuilds, 2);
}

TEST_F(StateTest, ListenedDerivedRebuildsAtEndOfTurnAndNotifiesOnlyOnOwnChange) {
  Container c;
  std::vector<int> parity;
  auto sub = c.listen(parityProvider, [&](const int*, const int& v) { parity.push_back(v); });
  auto& n = c.notifier(counterProvider);
  // Parity goes from 0 to 1 here, but it is a derived value: its rebuild, and with it the call to
  // the listener, waits for runUntilIdle.
  n.setValue(1);
  EXPECT_TRUE(parity.empty());  // batched to the end of the turn
  sched.runUntilIdle();
  n.setValue(3);  // parity stays 1
  sched.runUntilIdle();
  n.setValue(4);
  sched.runUntilIdle();
  // The writes 1, 3, 4 give parities 1, 1, 0. The middle rebuild yields an equal value and so
  // tells nobody.
  EXPECT_EQ(parity, (std::vector<int>{1, 0}));
}

TEST_F(StateTest, SelectRebuildsOnlyWhenProjectionChanges) {
  Container c;
  auto sub = c.listen(widthProvider, [](const double*, const double&) {});
  auto& size = c.notifier(viewSizeProvider);
  size.setValue({800, 600});
  sched.runUntilIdle();
  // Changes only the height. The selector returns 800 again, so widthBuilds must stay as it was.
  size.setValue({800, 700});
  sched.runUntilIdle();
  EXPECT_EQ(widthBuilds, 2);  // the first build and the width change only
  EXPECT_EQ(c.read(widthProvider), 800);
}

TEST_F(StateTest, DiamondRebuildsOncePerChange) {
  Container c;
  auto sub = c.listen(sumProvider, [](const int*, const int&) {});
  c.notifier(counterProvider).setValue(3);
  sched.runUntilIdle();
  // One build from listen and one for the change. Rebuilding sum separately for doubled and for
  // parity would give 3, and possibly a sum of one new and one old input. The settled value is 3 *
  // 2 + 3 % 2 = 7.
  EXPECT_EQ(sumBuilds, 2);
  EXPECT_EQ(c.read(sumProvider), 7);
}

TEST_F(StateTest, AutoDisposeReleasedAtEndOfTurnWithoutWatchers) {
  Container c;
  // A plain read leaves no watcher behind, so the holder lives only until the end of this turn.
  EXPECT_EQ(c.read(tempProvider), 100);
  EXPECT_TRUE(c.exists(tempProvider));
  sched.runUntilIdle();
  EXPECT_FALSE(c.exists(tempProvider));
  EXPECT_EQ(disposeCount, 1);

  {
    // Builds the holder anew after its release. The listener is what carries it through the next
    // runUntilIdle.
    auto sub = c.listen(tempProvider, [](const int*, const int&) {});
    sched.runUntilIdle();
    EXPECT_TRUE(c.exists(tempProvider));
    c.notifier(counterProvider).setValue(1);
    sched.runUntilIdle();
    EXPECT_EQ(disposeCount, 2);  // the rebuild ran the previous build's onDispose
  }
  sched.runUntilIdle();
  EXPECT_FALSE(c.exists(tempProvider));
  EXPECT_TRUE(c.exists(counterProvider));  // keep-alive stays
}

TEST_F(StateTest, FamilyMembersAreKeyedAndNamed) {
  Container c;
  const auto& a = loadingProvider("profile_1");
  // Members are cached by key, and the same key must return the same object: the test compares
  // addresses, not contents.
  EXPECT_EQ(&a, &loadingProvider("profile_1"));
  EXPECT_NE(&a, &loadingProvider("profile_2"));
  EXPECT_EQ(a.name(), "loadingProvider(profile_1)");
  c.notifier(a).start();
  EXPECT_TRUE(c.read(a));
  // Starting profile_1 leaves its sibling false, as each key has its own notifier.
  EXPECT_FALSE(c.read(loadingProvider("profile_2")));
  EXPECT_EQ(c.notifier(a).tag(), "profile_1");
}

TEST_F(StateTest, RootOverridesSeedBuild) {
  // An override on a notifier only replaces its first value, while one on a derived provider
  // replaces its build: doubled stays -1 when the counter moves to 42, where its own build would
  // give 84.
  Container c({counterProvider.overrideWithValue(41), doubledProvider.overrideWithValue(-1)});
  EXPECT_EQ(c.read(counterProvider), 41);
  c.notifier(counterProvider).increment();  // operations still work on a seeded holder
  EXPECT_EQ(c.read(counterProvider), 42);
  EXPECT_EQ(c.read(doubledProvider), -1);
}

TEST_F(StateTest, ScopedHolderMustBeOverridden) {
  Container root;
  try {
    root.read(draftProvider);
    // Without this line the test would pass when the read throws nothing.
    FAIL() << "expected MissingOverrideError";
  } catch (const MissingOverrideError& e) {
    EXPECT_STREQ(e.what(), "draftProvider must be overridden before it is read");
  }
  Container sheet(root, {draftProvider.overrideWithValue("proxy A")});
  EXPECT_EQ(sheet.read(draftTitleProvider), "Edit proxy A");
  EXPECT_FALSE(root.exists(draftTitleProvider));  // lives in the child with its dependency
  // Unscoped holders are shared with the parent.
  sheet.notifier(counterProvider).setValue(9);
  // The child has no override for the counter, so a write through the child lands in the root's
  // holder.
  EXPECT_EQ(root.read(counterProvider), 9);
}

TEST_F(StateTest, ChildContainersAreIndependent) {
  Container root;
  Container a(root, {draftProvider.overrideWithValue("a")});
  Container b(root, {draftProvider.overrideWithValue("b")});
  EXPECT_EQ(a.read(draftTitleProvider), "Edit a");
  EXPECT_EQ(b.read(draftTitleProvider), "Edit b");
}

TEST_F(StateTest, DisposedNotifierIsUnmountedAndIgnoresWrites) {
  // Declared before the container, so it is destroyed after it.
  const NotifierProvider<Counter> shortLived("shortLived", Lifetime::autoDispose);
  Container c;
  std::shared_ptr<Notifier<int>> kept;
  {
    auto sub = c.listen(shortLived, [](const int*, const int&) {});
    // A shared reference keeps the notifier object itself alive after the container lets go of its
    // holder, so the late write below still has a valid target.
    kept = c.notifier(shortLived).shared();
    EXPECT_TRUE(kept->mounted());
  }
  sched.runUntilIdle();
  EXPECT_FALSE(kept->mounted());
  kept->setValue(7);                 // ignored, no crash
  // The read makes a new notifier: 0 from build, not the 7 written to the unmounted one.
  EXPECT_EQ(c.read(shortLived), 0);  // a fresh build
}

TEST_F(StateTest, InvalidateRebuildsAndCycleIsReported) {
  int builds = 0;
  // Each build returns its own running number, so the value read tells how many builds have run.
  const Provider<int> once("once", Lifetime::keepAlive, [&](Ref&) { return ++builds; });
  Container c;
  EXPECT_EQ(c.read(once), 1);
  c.invalidate(once);
  EXPECT_EQ(c.read(once), 2);

  // Reading cycleA builds cycleB, which watches cycleA while that is still building. This must end
  // in an exception instead of endless recursion.
  EXPECT_THROW(c.read(cycleA), CircularDependencyError);
}

TEST_F(StateTest, BuildFailureRethrowsOnRead) {
  // The return type is spelled out because a lambda that only throws would otherwise be deduced as
  // returning void.
  const Provider<int> broken("broken", Lifetime::keepAlive,
                             [](Ref&) -> int { throw std::runtime_error("no"); });
  Container c;
  EXPECT_THROW(c.read(broken), std::runtime_error);
}

TEST_F(StateTest, BindingExposesValueAndSignalsChanges) {
  Container c;
  auto* binding = StateBinding::create(c, counterProvider);
  int changes = 0;
  QObject::connect(binding, &StateBinding::valueChanged, [&] { ++changes; });
  EXPECT_EQ(binding->property("value").toInt(), 0);
  c.notifier(counterProvider).setValue(2);
  // Repeats the value already held, so valueChanged must not fire a second time.
  c.notifier(counterProvider).setValue(2);
  EXPECT_EQ(binding->property("value").toInt(), 2);
  EXPECT_EQ(changes, 1);
  delete binding;
}

TEST_F(StateTest, KeepAliveHoldsAnAutoDisposeHolder) {
  Container c;
  {
    // The returned handle stands in for a listener: the holder survives idle turns while the
    // handle lives, and is released at the end of the turn after it goes.
    auto hold = c.keepAlive(tempProvider);
    EXPECT_EQ(c.read(tempProvider), 100);
    sched.runUntilIdle();
    EXPECT_TRUE(c.exists(tempProvider));
  }
  sched.runUntilIdle();
  EXPECT_FALSE(c.exists(tempProvider));
}

// A listener told of a rebuilt value may read that value and what derives from it: it is told
// once the build is over, never while the holder still counts as building.
TEST_F(StateTest, AListenerOfARebuiltValueCanReadItAgain) {
  std::vector<std::string> logged;
  // The handler captures a local vector by reference, so it must be reset before the test ends. An
  // exception inside a listener is logged and not passed to the writer, hence the log is where a
  // failed read in the callback would show.
  tw::async::setLogHandler(
      [&](tw::async::LogSeverity, const std::string& t) { logged.push_back(t); });
  Container c;
  std::vector<std::pair<int, int>> seen;  // (next, read again)
  auto sub = c.listen(parityProvider, [&](const int*, const int& v) {
    seen.emplace_back(v, c.read(parityProvider));
  });
  c.notifier(counterProvider).setValue(1);
  sched.runUntilIdle();
  c.notifier(counterProvider).setValue(2);
  EXPECT_EQ(c.read(parityProvider), 0);  // a read rebuilds at once and tells the listener
  sched.runUntilIdle();
  tw::async::setLogHandler(nullptr);
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(logged.empty()) << logged.front();
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 1}, {0, 0}}));
}

TEST_F(StateTest, FailingListenerDoesNotFailTheWriter) {
  std::vector<std::string> logged;
  tw::async::setLogHandler(
      [&](tw::async::LogSeverity, const std::string& t) { logged.push_back(t); });
  Container c;
  int second = 0;
  auto a = c.listen(counterProvider,
                    [](const int*, const int&) { throw std::runtime_error("view bug"); });
  // Registered after the throwing listener, so it proves that delivery goes on past a failure.
  auto b = c.listen(counterProvider, [&](const int*, const int& v) { second = v; });
  EXPECT_NO_THROW(c.notifier(counterProvider).setValue(3));
  EXPECT_EQ(second, 3);
  tw::async::setLogHandler(nullptr);
  // Stops the test on a wrong count, since the next line indexes the vector.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "Listener of counterProvider failed: view bug");
}
