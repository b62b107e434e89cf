// StatusManagerState on virtual time: limits, merging, trimming, error precedence, durations, the
// drag freeze, cancelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "manager/status_manager.h"
#include "platform/async/virtual_scheduler.h"

namespace tw {
namespace {

using namespace std::chrono_literals;

// The scheduler is declared before the state, whose timers run on it, so it is there first and
// goes last. The state reads compact through a callback, which lets a test change the layout
// midway.
struct Toasts : ::testing::Test {
  async::VirtualScheduler scheduler;
  bool compact = false;
  StatusManagerState state{[this] { return compact; }};
  int ids = 0;

  void SetUp() override {
    // Counted ids (m1, m2 and so on) let a test tell which of two equal texts was kept.
    state.setIdSource([this] { return "m" + std::to_string(++ids); });
  }

  void say(const std::string& text, MessageLevel level = MessageLevel::info) {
    state.message(text, std::nullopt, level);
  }

  // Texts of the toasts on screen, newest first; fading ones are left out.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const auto& e : *state.entries())
      if (e.visible) out.push_back(e.message.text);
    return out;
  }
  // Oldest first, the opposite of shown().
  std::vector<std::string> waiting() const {
    std::vector<std::string> out;
    for (const auto& m : state.waiting()) out.push_back(m.text);
    return out;
  }
  // Finds fading toasts too, and the newest one when texts repeat, because the list runs from new
  // to old. The pointer leads into the list held at the moment; a change publishes a new list, so
  // look the entry up again afterwards.
  const MessageEntry* entry(const std::string& text) const {
    for (const auto& e : *state.entries())
      if (e.message.text == text) return &e;
    return nullptr;
  }
  // Empty when no toast in the list has the text; waiting messages are not searched.
  std::string idOf(const std::string& text) const {
    const auto* e = entry(text);
    return e ? e->message.id : std::string();
  }
};

using Texts = std::vector<std::string>;

// The function is shared and const, so copies of a message refer to the same action.
MessageActionState actionDoing(std::function<void()> fn) {
  return MessageActionState{"Retry", std::make_shared<const std::function<void()>>(std::move(fn))};
}

TEST_F(Toasts, FourAreShownNewestOnTopAndTheFifthWhenTheOldestHides) {
  // Starts are 100 ms apart so that the toasts hide one at a time.
  for (const char* t : {"a", "b", "c", "d", "e"}) {
    say(t);
    scheduler.advance(100ms);
  }
  EXPECT_EQ(shown(), (Texts{"d", "c", "b", "a"}));
  EXPECT_EQ(waiting(), Texts{"e"});

  // The loop ended at 500 ms and "a" began at 0, so 2499 more reach 2999, just short of its three
  // seconds.
  scheduler.advance(2499ms);
  EXPECT_EQ(shown(), (Texts{"d", "c", "b", "a"}));
  scheduler.advance(1ms);
  EXPECT_EQ(shown(), (Texts{"e", "d", "c", "b"}));
  EXPECT_TRUE(waiting().empty());

  // The hidden toast stays in the list, invisible, until its transition asks to remove it.
  ASSERT_NE(entry("a"), nullptr);
  EXPECT_FALSE(entry("a")->visible);
  EXPECT_FALSE(entry("a")->swiped);
  // Hiding and removing are two steps: the timer only makes the toast invisible, and this call
  // takes it off the list.
  state.removeMessage(idOf("a"));
  EXPECT_EQ(entry("a"), nullptr);
  EXPECT_EQ(state.entries()->size(), 4u);
}

TEST_F(Toasts, TheCompactLayoutShowsTwoAndIsAskedEachTime) {
  compact = true;
  for (const char* t : {"a", "b", "c"}) say(t);
  EXPECT_EQ(shown(), (Texts{"b", "a"}));
  EXPECT_EQ(waiting(), Texts{"c"});

  // Widening the window counts from the next pass over the queue on.
  compact = false;
  // One pass fills all the free places: "c" had been waiting and "d" is new, and both come in.
  say("d");
  EXPECT_EQ(shown(), (Texts{"d", "c", "b", "a"}));
  EXPECT_TRUE(waiting().empty());
}

TEST_F(Toasts, AShownTwinIsUpdatedInPlaceAndItsTimerStartsAgain) {
  say("saved");
  const std::string id = idOf("saved");
  scheduler.advance(2s);

  bool ran = false;
  // Merged at 2 s, when one second was left. The action raises the duration to six seconds,
  // counted from here, so the toast hides at 8 s and not at 3 s.
  state.message("saved", actionDoing([&] { ran = true; }));
  ASSERT_EQ(state.entries()->size(), 1u);
  const auto& merged = state.entries()->front();
  EXPECT_EQ(merged.message.id, id) << "the twin keeps its place and id";
  EXPECT_TRUE(merged.message.actionState.has_value())
      << "action and duration come from the new message";
  EXPECT_EQ(merged.message.duration, 6s);
  EXPECT_TRUE(waiting().empty());

  scheduler.advance(5999ms);
  EXPECT_EQ(shown(), Texts{"saved"});
  scheduler.advance(1ms);
  EXPECT_TRUE(shown().empty());
  // Neither the merge nor the hiding runs the action.
  EXPECT_FALSE(ran);
}

TEST_F(Toasts, OnlyAVisibleTwinOfTheSameLevelMerges) {
  say("saved");
  say("saved", MessageLevel::error);
  EXPECT_EQ(shown(), (Texts{"saved", "saved"})) << "another level is another toast";

  state.cancelMessage(idOf("saved"));  // the error, newest
  say("saved", MessageLevel::error);
  // The three are the info, the fading error and the new error; two of them are visible.
  EXPECT_EQ(state.entries()->size(), 3u) << "a fading twin takes no merge";
  EXPECT_EQ(shown().size(), 2u);
}

TEST_F(Toasts, AWaitingTwinDropsTheNewMessage) {
  for (const char* t : {"a", "b", "c", "d", "e", "e"}) say(t);
  EXPECT_EQ(waiting(), Texts{"e"});
  // Id m5 belongs to the first "e", so the one already waiting was kept and the second was
  // dropped.
  EXPECT_EQ(state.waiting().front().id, "m5");
}

struct TrimCase {
  const char* name;
  std::vector<MessageLevel> incoming;  // after four errors are on screen, so nothing displaces
  Texts remaining;
};

// The test framework finds this by argument lookup in the type's namespace and prints the case
// name instead of raw bytes.
void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }

class TrimBuffer : public Toasts, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(TrimBuffer, TheNinthWaitingDropsTheOldestNonErrorElseTheOldest) {
  // Errors fill the four places and only non-errors can be displaced, so everything that follows
  // has to wait.
  for (const char* t : {"s1", "s2", "s3", "s4"}) say(t, MessageLevel::error);
  const auto& levels = GetParam().incoming;
  // The names count the arrivals from w1, so the remaining list shows which one was dropped.
  for (std::size_t i = 0; i < levels.size(); ++i) say("w" + std::to_string(i + 1), levels[i]);
  EXPECT_EQ(waiting(), GetParam().remaining);
}

constexpr auto E = MessageLevel::error;
constexpr auto I = MessageLevel::info;
constexpr auto W = MessageLevel::warning;

// The ninth arrival brings the queue over its limit of eight. In errors_stay the first two are
// errors, so the warning w3 goes. When the new info is the only non-error, it is dropped itself as
// w9. With nine errors there is no such choice and the oldest, w1, goes.
INSTANTIATE_TEST_SUITE_P(
    Toasts, TrimBuffer,
    ::testing::Values(TrimCase{"eight_fit",
                               {I, I, I, I, I, I, I, I},
                               {"w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8"}},
                      TrimCase{"oldest_goes",
                               {I, I, I, I, I, I, I, I, I},
                               {"w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9"}},
                      TrimCase{"errors_stay",
                               {E, E, W, I, I, I, I, I, I},
                               {"w1", "w2", "w4", "w5", "w6", "w7", "w8", "w9"}},
                      TrimCase{"only_the_new_one_is_not_an_error",
                               {E, E, E, E, E, E, E, E, I},
                               {"w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8"}},
                      TrimCase{"all_errors",
                               {E, E, E, E, E, E, E, E, E},
                               {"w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Toasts, AnErrorDisplacesTheOldestShownNonError) {
  say("old error", MessageLevel::error);
  say("a");
  say("b", MessageLevel::warning);
  say("c");
  // "old error" has been up longest but is passed over, so "a" gives way. It fades and does not go
  // back to the queue.
  say("x", MessageLevel::error);
  EXPECT_EQ(shown(), (Texts{"x", "c", "b", "old error"})) << "the oldest non-error, not the oldest";
  EXPECT_FALSE(entry("a")->visible);
  EXPECT_TRUE(waiting().empty());

  // An info still waits: displacing is for errors only.
  say("d");
  EXPECT_EQ(waiting(), Texts{"d"});
}

TEST_F(Toasts, AnErrorAheadInTheQueueIsShownBeforeOlderInfos) {
  for (const char* t : {"a", "b", "c", "d", "e"}) say(t);
  scheduler.advance(500ms);
  // Four shown, "e" waits; an error goes past it and displaces "a".
  say("x", MessageLevel::error);
  // The error takes the place that "a" gave up, so the screen is full again and "e" goes on
  // waiting although it came first.
  EXPECT_EQ(shown(), (Texts{"x", "d", "c", "b"}));
  EXPECT_EQ(waiting(), Texts{"e"});
}

TEST_F(Toasts, AFifthErrorWaitsForAnErrorToHide) {
  for (const char* t : {"e1", "e2", "e3", "e4", "e5"}) say(t, MessageLevel::error);
  EXPECT_EQ(shown(), (Texts{"e4", "e3", "e2", "e1"}));
  EXPECT_EQ(waiting(), Texts{"e5"});
  scheduler.advance(5999ms);
  EXPECT_EQ(waiting(), Texts{"e5"});
  scheduler.advance(1ms);
  // The four errors began together and hide together at 6 s. The fifth starts its own six seconds
  // only now, so it lasts until 12 s.
  EXPECT_EQ(shown(), (Texts{"e5"}));
  scheduler.advance(6s);
  EXPECT_TRUE(shown().empty());
}

TEST(StatusManagerDurations, ByLevelWithSixSecondsForAnAction) {
  struct Case {
    MessageLevel level;
    std::chrono::milliseconds plain, withAction;
  };
  // An action without a function still counts as an action when the duration is chosen.
  const auto action = std::optional<MessageActionState>(MessageActionState{"Open", nullptr});
  for (const auto& c : {Case{MessageLevel::info, 3s, 6s}, Case{MessageLevel::success, 3s, 6s},
                        Case{MessageLevel::warning, 5s, 6s}, Case{MessageLevel::error, 6s, 6s}}) {
    SCOPED_TRACE(std::string(Enum<MessageLevel>::name(c.level)));
    EXPECT_EQ(StatusManagerState::resolveDuration(c.level, std::nullopt), c.plain);
    EXPECT_EQ(StatusManagerState::resolveDuration(c.level, action), c.withAction);
  }
}

TEST_F(Toasts, EachToastHidesAfterItsOwnDuration) {
  say("ok", MessageLevel::success);
  say("careful", MessageLevel::warning);
  state.message("careful, act", MessageActionState{"Open", nullptr}, MessageLevel::warning);
  say("broken", MessageLevel::error);
  // All four start at 0, so they end at 3 s (success), 5 s (warning) and 6 s (the warning with an
  // action, and the error).
  scheduler.advance(3s);
  EXPECT_EQ(shown(), (Texts{"broken", "careful, act", "careful"}));
  scheduler.advance(2s);
  EXPECT_EQ(shown(), (Texts{"broken", "careful, act"}));
  scheduler.advance(1s);
  EXPECT_TRUE(shown().empty());
}

TEST_F(Toasts, DraggingFreezesEveryTimerAndTheQueueThenGivesFullDurations) {
  for (const char* t : {"a", "b", "c", "d"}) say(t);
  scheduler.advance(2s);
  // Dragging one toast stops the timers of all of them, not just its own.
  state.setDragging(idOf("b"), true);
  EXPECT_EQ(state.timerCount(), 0u);

  say("e");  // "a" would have made room for it after one more second
  scheduler.advance(30s);
  EXPECT_EQ(shown(), (Texts{"d", "c", "b", "a"}));
  EXPECT_EQ(waiting(), Texts{"e"});

  // Only the dragged toast's own release ends the freeze.
  state.setDragging(idOf("a"), false);
  EXPECT_EQ(state.timerCount(), 0u);
  state.setDragging(idOf("b"), false);
  // Each toast on screen gets a new timer; "e" has none while it waits.
  EXPECT_EQ(state.timerCount(), 4u);
  EXPECT_EQ(waiting(), Texts{"e"}) << "still four shown";

  // The two seconds shown before the drag do not count.
  scheduler.advance(2999ms);
  EXPECT_EQ(shown().size(), 4u);
  scheduler.advance(1ms);
  // All four had the same three seconds from the release, so they leave together and "e" comes in
  // alone.
  EXPECT_EQ(shown(), (Texts{"e"}));
}

TEST_F(Toasts, AMergeDuringADragStartsNoTimer) {
  say("a");
  state.setDragging(idOf("a"), true);
  // Outside a drag this merge would start the timer again; here it must not break the freeze.
  say("a");
  EXPECT_EQ(state.timerCount(), 0u);
  scheduler.advance(10s);
  EXPECT_EQ(shown(), Texts{"a"});
}

TEST_F(Toasts, CancellingHidesAtOnceAndLetsTheNextIn) {
  for (const char* t : {"a", "b", "c", "d", "e", "f"}) say(t);
  // Taken from the queue, because idOf looks only at toasts already in the list.
  const std::string waitingF = state.waiting().back().id;

  // The second argument records that the toast was swiped away; "e" fills the place in the same
  // call.
  state.cancelMessage(idOf("b"), true);
  EXPECT_TRUE(entry("b")->swiped);
  EXPECT_FALSE(entry("b")->visible);
  EXPECT_EQ(shown(), (Texts{"e", "d", "c", "a"}));

  state.cancelMessage(waitingF);  // a waiting toast leaves the queue without being shown
  EXPECT_TRUE(waiting().empty());
  // An unknown id changes nothing, so a late cancel does no harm.
  state.cancelMessage("gone");
  EXPECT_EQ(shown(), (Texts{"e", "d", "c", "a"}));
}

TEST_F(Toasts, CancellingTheDraggedToastEndsTheFreeze) {
  say("a");
  say("b");
  scheduler.advance(1s);
  state.setDragging(idOf("a"), true);
  // The dragged toast is gone, so the freeze must end with it and not wait for a release. "b" then
  // gets its full three seconds, without regard to the one already shown.
  state.cancelMessage(idOf("a"), true);
  EXPECT_FALSE(state.draggingId().has_value());
  EXPECT_TRUE(state.hasTimer(idOf("b")));
  scheduler.advance(3s);
  EXPECT_TRUE(shown().empty());
}

TEST_F(Toasts, DisposedStateIgnoresLateCallsAndArmsNothing) {
  say("a");
  say("b");
  // Leaves one fading toast and one with a running timer, so the calls after dispose have
  // something they could have changed.
  state.cancelMessage(idOf("a"));
  const auto before = state.entries();
  state.dispose();
  EXPECT_EQ(state.timerCount(), 0u);
  state.removeMessage(idOf("a"));  // the end of a transition after the manager went
  say("c");
  // Before dispose, the end of a drag would arm the timers again.
  state.setDragging(idOf("b"), false);
  EXPECT_EQ(state.entries(), before);
  EXPECT_EQ(scheduler.pendingTimers(), 0u);
}

TEST_F(Toasts, EveryChangePublishesANewList) {
  std::vector<MessageEntries> seen;
  auto sub = state.listen([&](const MessageEntries& next) { seen.push_back(next); });
  say("a");
  say("");  // ignored
  scheduler.advance(3s);
  state.removeMessage(idOf("a"));
  // One list each for showing, hiding and removing; the empty message adds none, and neither does
  // listening itself.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0]->size(), 1u);
  EXPECT_TRUE(seen[0]->front().visible) << "an old value is never changed afterwards";
  EXPECT_FALSE(seen[1]->front().visible);
  EXPECT_TRUE(seen[2]->empty());
  sub.cancel();
  say("b");
  EXPECT_EQ(seen.size(), 3u);
}

TEST(StatusManagerIds, AreVersionFourUuids) {
  async::VirtualScheduler scheduler;
  // No id source is set here, so the state makes its own ids.
  StatusManagerState state;
  state.message("a");
  state.message("b");
  const auto& list = *state.entries();
  ASSERT_EQ(list.size(), 2u);
  for (const auto& e : list) {
    // 32 hex digits and four hyphens make 36. The version digit opens the third group: 8 + 1 + 4 +
    // 1 characters come before it, so its index is 14.
    ASSERT_EQ(e.message.id.size(), 36u) << e.message.id;
    EXPECT_EQ(e.message.id[14], '4') << e.message.id;
  }
  EXPECT_NE(list[0].message.id, list[1].message.id);
}

}  // namespace
}  // namespace tw
