/*
 * Drives HotKeyManager through what it is given: a state container, a table of actions and two
 * functions in place of the native hot-key library. make() wires a manager whose setHotKeys
 * records each call in `calls` and answers it from `answer`, or leaves the promise in `held` for
 * answerNext(); presses are fed in through `events`. A test changes a provider, lets settle()
 * carry out the work this causes, and compares the recorded calls, the published failures, the
 * actions in `ran` and the logged warnings. The manager borrows the container, so the fixture
 * keeps both.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/common_print.h"
#include "manager/hotkey_manager.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "quor_api/binding/bridge_errors.h"

namespace tw {
namespace {

using M = KeyboardModifier;
using Failures = std::vector<quor::HotKeyFailure>;

// Puts page 0x07 above the 16-bit usage: key(0x19) is 0x70019, which describe() prints as 70019.
constexpr std::int64_t key(std::int64_t usageId) { return (std::int64_t{0x07} << 16) | usageId; }

HotKeyAction binding(HotAction action, std::optional<std::int64_t> k,
                     KeySet<KeyboardModifier> modifiers) {
  return HotKeyAction{action, k, std::move(modifiers)};
}

// "view 70019 control+alt": readable registrations for comparing whole calls.
std::vector<std::string> describe(const std::vector<quor::HotKeySpec>& specs) {
  // Indexed by the numeric value of a modifier, so the order has to follow that of the enum.
  static const char* names[] = {"alt", "capsLock", "control", "fn", "meta", "shift"};
  std::vector<std::string> out;
  for (const auto& s : specs) {
    // The id of a registration is the number of its HotAction. Failures and key presses refer to
    // an action by the same number.
    std::string line = std::string(Enum<HotAction>::name(static_cast<HotAction>(s.id)));
    char hex[16];
    std::snprintf(hex, sizeof hex, " %x ", s.key);
    line += hex;
    for (size_t i = 0; i < s.modifiers.size(); ++i)
      line += std::string(i ? "+" : "") + names[static_cast<int>(s.modifiers[i])];
    out.push_back(line);
  }
  return out;
}

struct Settings {
  std::vector<HotKeyAction> bindings;
  bool developerMode = false;
  bool safeMode = false;
};

struct HotKeyManagerTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  std::unique_ptr<state::Container> container;
  // Every setHotKeys call; answered at once with `answer` unless `holdAnswers`.
  std::vector<std::vector<std::string>> calls;
  // Promises of calls not yet answered, oldest first.
  std::deque<async::Promise<Failures>> held;
  bool holdAnswers = false;
  Failures answer;
  int eventRequests = 0;
  quor::StreamController<std::uint32_t> events;
  std::vector<std::string> ran;
  std::vector<std::pair<std::string, LogLevel>> logs;
  std::unique_ptr<HotKeyManager> manager;

  HotKeyManagerTest() {
    // The sink belongs to the whole process and captures this fixture, so the destructor has to
    // remove it again.
    commonPrint().setSink(
        [this](const std::string& line, LogLevel level) { logs.emplace_back(line, level); });
  }
  ~HotKeyManagerTest() override {
    // The manager goes first, while the container, the scheduler and the log sink it may still use
    // exist.
    manager.reset();
    commonPrint().setSink({});
  }

  HotKeyManager::Actions recordingActions() {
    HotKeyManager::Actions a;
    // `what` is captured by value because the returned function outlives this call.
    auto note = [this](std::string what) { return [this, what] { ran.push_back(what); }; };
    a.toggleRunning = note("toggleRunning");
    a.updateVisible = note("updateVisible");
    a.updateMode = note("updateMode");
    a.updateSystemProxy = note("updateSystemProxy");
    a.updateTun = note("updateTun");
    a.changeMode = [this](Mode m) {
      ran.push_back("changeMode " + std::string(Enum<Mode>::name(m)));
    };
    a.delayTestGroups = [this](const std::vector<Group>& groups) {
      std::string line = "delayTestGroups";
      for (const auto& g : groups) line += " " + g.name;
      ran.push_back(line);
    };
    a.updateProfiles = note("updateProfiles");
    a.copyProxyEnv = note("copyProxyEnv");
    a.handleExit = note("handleExit");
    return a;
  }

  using Tweak = std::function<void(HotKeyManager::Deps&)>;
  // Builds the container and the manager but does not start it. The tweak runs last before
  // construction, so a test can replace or empty any dependency, including the recording ones.
  void make(const Settings& s, bool fakeNative = true, const Tweak& tweak = {}) {
    AppSettingProps app;
    app.developerMode = s.developerMode;
    container = std::make_unique<state::Container>(
        std::vector<state::Override>{safeModeProvider.overrideWithValue(s.safeMode),
                                     hotKeyActionsProvider.overrideWithValue(s.bindings),
                                     appSettingProvider.overrideWithValue(app)});
    HotKeyManager::Deps deps;
    deps.container = container.get();
    deps.actions = recordingActions();
    if (fakeNative) {
      deps.setHotKeys = [this](const std::vector<quor::HotKeySpec>& specs) {
        calls.push_back(describe(specs));
        held.emplace_back();
        // The future has to be taken before answering, because answerNext() moves the promise out
        // of the queue. When answers are not held the queue has this one entry, so its front is
        // the call just made.
        auto future = held.back().future();
        if (!holdAnswers) answerNext(answer);
        return future;
      };
      deps.hotKeyEvents = [this] {
        ++eventRequests;
        return events.stream();
      };
    } else {
      // What the App binds: the native library's own functions.
      deps.setHotKeys = [](const std::vector<quor::HotKeySpec>& specs) {
        return quor::setHotKeys(specs);
      };
      deps.hotKeyEvents = [] { return quor::hotKeyEvents(); };
    }
    if (tweak) tweak(deps);
    manager = std::make_unique<HotKeyManager>(std::move(deps));
  }
  void start(const Settings& s) {
    make(s);
    manager->start();
    settle();
  }
  void settle() {
    // Provider changes are delivered first, so that work they schedule is run by the scheduler in
    // the same call.
    container->flush();
    scheduler.runUntilIdle();
  }
  void answerNext(const Failures& failures) {
    // Taken off the queue before it is completed. If the answer leads straight to another
    // setHotKeys call, that call finds a queue without the promise being answered.
    auto p = std::move(held.front());
    held.pop_front();
    p.setValue(failures);
  }
  void setBindings(std::vector<HotKeyAction> bindings) {
    container->notifier(hotKeyActionsProvider).setValue(std::move(bindings));
    settle();
  }
  void setRecording(bool on) {
    container->notifier(hotKeyRecordingProvider).setValue(on);
    settle();
  }
  void setDeveloperMode(bool on) {
    container->notifier(appSettingProvider).update([on](AppSettingProps p) {
      p.developerMode = on;
      return p;
    });
    settle();
  }
  const HotKeyFailureMap& failures() { return container->read(hotKeyFailuresProvider); }
  std::vector<std::string> warnings() const {
    std::vector<std::string> out;
    for (const auto& [line, level] : logs)
      if (level == LogLevel::warning) out.push_back(line);
    return out;
  }
};

// Without developer mode only view, start and exit register. Each other entry has its own reason
// to be left out: an action that is never registered, no modifier, no key, developer mode missing,
// and a key beyond 32 bits.
const std::vector<HotKeyAction> kMixed{
    binding(HotAction::view, key(0x19), {M::control, M::alt}),
    binding(HotAction::directMode, key(0x07), {M::control}),
    binding(HotAction::start, key(0x16), {M::shift, M::meta}),
    binding(HotAction::tun, key(0x17), {}),  // a key without a modifier
    binding(HotAction::ruleMode, std::nullopt, {M::control}),
    binding(HotAction::copyEnv, key(0x06), {M::control}),
    binding(HotAction::exit, key(0x14), {M::capsLock}),
    // No HID usage: narrowed to 32 bits it would grab control+M.
    binding(HotAction::mode, (std::int64_t{1} << 32) | key(0x10), {M::control}),
};

TEST_F(HotKeyManagerTest, SafeModeRegistersListensAndSubscribesToNothing) {
  // Safe mode is the third field. Developer mode is on as well, and the three changes after the
  // start would each cause an update in a running manager.
  start({kMixed, true, true});
  setBindings({binding(HotAction::mode, key(0x10), {M::control})});
  setRecording(true);
  setDeveloperMode(false);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(eventRequests, 0);
  EXPECT_FALSE(manager->started());
}

TEST_F(HotKeyManagerTest, TheFirstUpdateRegistersTheSavedBindingsInListOrder) {
  start({kMixed});
  ASSERT_EQ(calls.size(), 1u);
  // directMode never, copyEnv not without developer mode, and no spec without key or modifier;
  // modifiers keep the set's order; caps lock alone still registers.
  EXPECT_EQ(calls[0], (std::vector<std::string>{"view 70019 control+alt", "start 70016 shift+meta",
                                                "exit 70014 capsLock"}));
  EXPECT_TRUE(failures().empty()) << "a skipped binding is no failure";
  EXPECT_EQ(eventRequests, 1);

  setBindings(kMixed);  // the same list again
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(HotKeyManagerTest, CopyEnvIsRegisteredOnlyInDeveloperMode) {
  start({kMixed, true});
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::vector<std::string>{"view 70019 control+alt", "start 70016 shift+meta",
                                                "copyEnv 70006 control", "exit 70014 capsLock"}));

  // autoRun lives in the same provider as developerMode, so this shows that the manager reacts to
  // the one field and not to every change of the settings object.
  container->notifier(appSettingProvider).update([](AppSettingProps p) {
    p.autoRun = !p.autoRun;
    return p;
  });
  settle();
  EXPECT_EQ(calls.size(), 1u) << "another setting changes no registration";

  setDeveloperMode(false);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], (std::vector<std::string>{"view 70019 control+alt", "start 70016 shift+meta",
                                                "exit 70014 capsLock"}));
}

TEST_F(HotKeyManagerTest, RecordingUnregistersEverythingAndKeepsTheLastFailures) {
  // Number 1 is view, so the failure is published under that action.
  answer = {{1, "taken by another app"}};
  start({kMixed});
  EXPECT_EQ(failures(), (HotKeyFailureMap{{HotAction::view, "taken by another app"}}));

  // Set before the change, because the fake answers during the call. The empty answer to the empty
  // registration must not clear the failure, or the recorder would hide why a key did not work.
  answer = {};
  setRecording(true);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[1].empty());
  EXPECT_EQ(failures(), (HotKeyFailureMap{{HotAction::view, "taken by another app"}}));

  setRecording(false);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2], calls[0]);
  EXPECT_TRUE(failures().empty()) << "closing the recorder refreshes the failures";
}

TEST_F(HotKeyManagerTest, QuickChangesRegisterOneAfterAnotherAndTheLastWins) {
  holdAnswers = true;
  start({kMixed});
  ASSERT_EQ(calls.size(), 1u);

  // Both setters settle, so the manager has seen both changes while the first call is still
  // unanswered.
  setBindings({binding(HotAction::mode, key(0x10), {M::alt})});
  setBindings({binding(HotAction::proxy, key(0x13), {M::alt})});
  EXPECT_EQ(calls.size(), 1u) << "the next update waits for the one in flight";

  // Number 0 is start. The answer belongs to bindings that are already outdated, yet its failure
  // is published and stays until the second call is answered.
  answerNext({{0, "first"}});
  settle();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(failures(), (HotKeyFailureMap{{HotAction::start, "first"}}));
  answerNext({{3, "second"}});
  settle();
  ASSERT_EQ(calls.size(), 3u);
  answerNext({});
  settle();
  // Each update reads the bindings when it runs, so both later calls carry the newest list.
  EXPECT_EQ(calls[1], std::vector<std::string>{"proxy 70013 alt"});
  EXPECT_EQ(calls[2], calls[1]);
  EXPECT_TRUE(failures().empty());
}

TEST_F(HotKeyManagerTest, FailuresOfUnknownNumbersAreIgnoredAndTheRestLogged) {
  // Numbers run from 0 to 11, so 12 and 0xFFFFFFFF name no action. proxy is not among the bindings
  // in kMixed, yet its failure is kept: the number decides, not the list of requested keys.
  answer = {{3, "busy"}, {12, "phantom"}, {0xFFFFFFFFu, "phantom"}};
  start({kMixed});
  EXPECT_EQ(failures(), (HotKeyFailureMap{{HotAction::proxy, "busy"}}));
  EXPECT_EQ(warnings(), std::vector<std::string>{"[APP] hotkey proxy not registered: busy"});
}

// The hot-key page shows why no key can work here (say, no shortcut portal), not only that each
// one failed; one taken combination is no such reason, and an empty set changes nothing.
TEST_F(HotKeyManagerTest, ARefusalOfTheWholeDesktopIsPublishedAsTheReason) {
  const std::string noPortal = "global hot keys in a Wayland session need the desktop's portal";
  // 0, 1 and 11 are start, view and exit, the whole set that kMixed registers, and they all fail
  // with the same text.
  answer = {{0, noPortal}, {1, noPortal}, {11, noPortal}};
  start({kMixed});
  EXPECT_EQ(container->read(hotKeyUnavailableProvider), std::optional<std::string>(noPortal));
  setRecording(true);
  EXPECT_EQ(container->read(hotKeyUnavailableProvider), std::optional<std::string>(noPortal));
  // Only view fails now while start and exit register, so keys do work on this desktop and the
  // reason has to be withdrawn.
  answer = {{1, "the combination is already taken by another application"}};
  setRecording(false);
  EXPECT_EQ(container->read(hotKeyUnavailableProvider), std::nullopt);
  setBindings({});
  answer = {};
  EXPECT_EQ(container->read(hotKeyUnavailableProvider), std::nullopt);
}

TEST_F(HotKeyManagerTest, AFailingCallMarksEveryRequestedBindingWithItsError) {
  // The call can fail in two ways, by throwing before a future exists or through the future it
  // returned, and both have to end in the same failures and the same warning.
  for (const bool throwsAtOnce : {false, true}) {
    SCOPED_TRACE(throwsAtOnce ? "throws" : "fails its future");
    // make() builds a new container and manager for each pass, but the log belongs to the fixture
    // and would still hold the first pass's warning.
    logs.clear();
    make({kMixed}, true, [throwsAtOnce](HotKeyManager::Deps& d) {
      d.setHotKeys =
          [throwsAtOnce](const std::vector<quor::HotKeySpec>&) -> async::Future<Failures> {
        if (throwsAtOnce) throw quor::BridgeTextError("no display");
        return async::makeFailedFuture<Failures>(quor::BridgeTextError("no display"));
      };
    });
    manager->start();
    settle();
    EXPECT_EQ(failures(), (HotKeyFailureMap{{HotAction::view, "no display"},
                                            {HotAction::start, "no display"},
                                            {HotAction::exit, "no display"}}));
    EXPECT_EQ(warnings(), std::vector<std::string>{"[APP] update hotkeys failed: no display"});
  }
}

TEST_F(HotKeyManagerTest, APressedHotKeyRunsTheActionOfItsNumber) {
  // Pairs an action number with what it should run. 7 is directMode and does nothing, and the last
  // two numbers lie outside the enum.
  const std::pair<std::uint32_t, std::vector<std::string>> cases[] = {
      {0, {"toggleRunning"}},
      {1, {"updateVisible"}},
      {2, {"updateMode"}},
      {3, {"updateSystemProxy"}},
      {4, {"updateTun"}},
      {5, {"changeMode rule"}},
      {6, {"changeMode global"}},
      {7, {}},
      {8, {"delayTestGroups Proxy Auto"}},  // the groups shown in rule mode: not the hidden one
      {9, {"updateProfiles"}},
      {10, {"copyProxyEnv"}},
      {11, {"handleExit"}},
      {12, {}},
      {0xFFFFFFFFu, {}},
  };
  // Without developer mode this registers only view, start and exit, yet other numbers below run
  // their actions too: dispatch goes by the number alone and does not look at the registrations.
  start({kMixed});
  Group proxy, hidden, autoGroup;
  proxy.name = "Proxy";
  hidden.name = "Hidden";
  hidden.hidden = true;
  autoGroup.name = "Auto";
  container->notifier(groupsProvider).setValue({proxy, hidden, autoGroup});
  for (const auto& [id, expected] : cases) {
    // Cleared for each number, so a press that runs nothing is not hidden by the actions of the
    // one before.
    ran.clear();
    events.add(id);
    settle();
    EXPECT_EQ(ran, expected) << "id " << id;
  }
}

TEST_F(HotKeyManagerTest, AStreamErrorIsLoggedAndAFailingActionStaysInside) {
  make({kMixed}, true, [](HotKeyManager::Deps& d) {
    d.actions.updateTun = [] { throw std::runtime_error("tun refused"); };
  });
  manager->start();
  settle();

  // The order is the point. The error must not end the subscription, and the action that throws
  // for number 4 must not keep number 0 from running afterwards.
  events.addError(std::make_exception_ptr(quor::BridgeError("sink lost")));
  events.add(4);
  events.add(0);
  settle();
  EXPECT_EQ(ran, std::vector<std::string>{"toggleRunning"});
  const auto w = warnings();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], "[APP] hotkey events unavailable: sink lost");
  // Searches for the error text only, so the wording around it is left open.
  EXPECT_NE(w[1].find("tun refused"), std::string::npos) << w[1];
}

TEST_F(HotKeyManagerTest, WithoutTheNativeLibraryThereAreNoEventsAndEveryRegistrationFails) {
  make({kMixed}, false);  // the native library's own functions, never initialised here
  manager->start();
  settle();
  // Missing events do not keep the manager from starting. It still tries to register the keys,
  // which gives the second warning and marks each of the three requested bindings.
  ASSERT_TRUE(manager->started());
  // Taken from the library's own error, so the expectations follow its wording.
  const std::string why = quor::notInitialisedError().what();
  EXPECT_EQ(warnings(), (std::vector<std::string>{"[APP] hotkey events unavailable: " + why,
                                                  "[APP] update hotkeys failed: " + why}));
  EXPECT_EQ(
      failures(),
      (HotKeyFailureMap{{HotAction::view, why}, {HotAction::start, why}, {HotAction::exit, why}}));
}

TEST_F(HotKeyManagerTest, AMissingNeighbourIsNamedAtConstruction) {
  const std::pair<const char*, Tweak> cases[] = {
      {"setHotKeys", [](HotKeyManager::Deps& d) { d.setHotKeys = {}; }},
      {"hotKeyEvents", [](HotKeyManager::Deps& d) { d.hotKeyEvents = {}; }},
      {"updateTun", [](HotKeyManager::Deps& d) { d.actions.updateTun = {}; }},
      {"delayTestGroups", [](HotKeyManager::Deps& d) { d.actions.delayTestGroups = {}; }},
  };
  // The constructor throws std::invalid_argument and has to name the member that is empty;
  // reaching ADD_FAILURE means that it accepted the gap.
  for (const auto& [name, tweak] : cases) {
    try {
      make({kMixed}, true, tweak);
      ADD_FAILURE() << name << " was not required";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
}

TEST_F(HotKeyManagerTest, AnyOtherFailureToReachTheEventsPropagates) {
  make({kMixed}, true, [](HotKeyManager::Deps& d) {
    // Unlike the library that was not initialised, which only costs the events, an ordinary
    // std::runtime_error has to leave start(). The manager then counts as not started and has
    // registered nothing.
    d.hotKeyEvents = []() -> quor::EventStream<std::uint32_t> {
      throw std::runtime_error("bad library");
    };
  });
  EXPECT_THROW(manager->start(), std::runtime_error);
  settle();
  EXPECT_FALSE(manager->started());
  EXPECT_TRUE(calls.empty());
}

TEST_F(HotKeyManagerTest, AfterStopAnUpdateInFlightPublishesNothingAndKeysRunNothing) {
  // Keeps the first registration unanswered, so that stop() comes while it is in flight.
  holdAnswers = true;
  start({kMixed});
  ASSERT_EQ(calls.size(), 1u);
  manager->stop();
  // Neither the late answer nor the press is settled on its own. setRecording() below settles for
  // all three, and its change would cause another registration in a manager that is still running.
  answerNext({{1, "taken"}});
  events.add(0);
  setRecording(true);
  EXPECT_TRUE(failures().empty());
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(calls.size(), 1u);
  // stop() also has to give up the subscription, not just ignore what arrives on it.
  EXPECT_FALSE(events.hasListener());
}

}  // namespace
}  // namespace tw
