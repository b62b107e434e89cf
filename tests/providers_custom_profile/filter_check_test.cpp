// The group filter check on virtual time: the 400 ms wait after the last change, the newest
// check's answer kept and older ones dropped, and checkFilters' answers when the core fails.
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/custom_profile/filter_check.h"

namespace tw {
namespace {

using namespace std::chrono_literals;

// Runs GroupFilterCheck and checkFilters against a scripted validator, with time moved by hand on
// a VirtualScheduler. An edit goes in through update, advance lets the wait run out so that a Call
// lands in FakeCore, the test settles that call's promise, and runUntilIdle delivers the answer.
// Only then are errors, pending and the change count read. The order matters, because a call can
// be answered only once the wait has put it into the list.
ProxyGroup filtered(std::optional<std::string> filter, std::optional<std::string> exclude = {}) {
  ProxyGroup g;
  g.id = 7;
  g.name = "G";
  g.filter = std::move(filter);
  g.excludeFilter = std::move(exclude);
  return g;
}

// A core whose answers the test releases one by one.
struct FakeCore {
  struct Call {
    std::vector<std::string> filters;
    async::Promise<std::vector<std::string>> answer;
  };
  // A deque grows at its end without moving its elements, so earlier promises stay in place while
  // later calls arrive.
  std::deque<Call> calls;
  // The returned function holds a pointer to this core, so the core must outlive every container
  // that was given it. The future it hands out stays open until the test sets a value on the
  // recorded promise.
  FilterValidator validator() {
    return [this](std::vector<std::string> filters) {
      calls.push_back({std::move(filters), {}});
      return calls.back().answer.future();
    };
  }
};

// Member order counts here: container needs core, and check needs container and scheduler.
// Destruction runs backwards, so check goes first, while all it refers to is still alive.
struct FilterCheckTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  FakeCore core;
  state::Container container{{filterValidatorProvider.overrideWithValue(core.validator())}};
  int changes = 0;
  GroupFilterCheck check{container, [this] { ++changes; }, scheduler};
};

TEST_F(FilterCheckTest, AsksOnce400msAfterTheLastChange) {
  struct Step {
    async::Duration at;
    std::optional<std::string> filter;
  };
  // Each row: the edits, when the one call goes out, and what it carries.
  struct Case {
    // Times are counted from the start of the case, not from the edit before. In the second row
    // the last edit comes at 399 ms, so the call is due at 399 + 400 = 799 ms.
    std::vector<Step> edits;
    async::Duration sentAt;
    // Two texts go out, filter first and exclude filter second; an absent exclude filter travels
    // as an empty text, so an answer can be matched by position.
    std::vector<std::string> sent;
  };
  const std::vector<Case> cases = {
      {{{0ms, "^HK"}}, 400ms, {"^HK", ""}},
      {{{0ms, "^H"}, {200ms, "^HK"}, {399ms, "^HK|SG"}}, 799ms, {"^HK|SG", ""}},
      // The same pair again is no change and does not restart the wait.
      {{{0ms, "^HK"}, {300ms, "^HK"}}, 400ms, {"^HK", ""}},
  };
  for (const auto& c : cases) {
    async::VirtualScheduler local;
    FakeCore fake;
    state::Container box({filterValidatorProvider.overrideWithValue(fake.validator())});
    GroupFilterCheck checker(box, nullptr, local);
    async::Duration now = 0ms;
    for (const auto& e : c.edits) {
      // advance takes a span, so the absolute edit time is turned into the distance from the edit
      // before.
      local.advance(e.at - now);
      now = e.at;
      checker.update(filtered(e.filter));
    }
    // Stops 1 ms short of the due time to catch a call that goes out early. For the second row
    // this is 799 - 399 - 1 = 399 ms, and the next step adds the last millisecond.
    local.advance(c.sentAt - now - 1ms);
    EXPECT_TRUE(fake.calls.empty()) << c.sent[0];
    local.advance(1ms);
    ASSERT_EQ(fake.calls.size(), 1u) << c.sent[0];
    EXPECT_EQ(fake.calls[0].filters, c.sent);
    // Five more waits' worth of time, in which a leftover timer from an earlier edit would show up
    // as a second call.
    local.advance(2s);
    EXPECT_EQ(fake.calls.size(), 1u) << c.sent[0];
  }
}

TEST_F(FilterCheckTest, KeepsOnlyTheNewestAnswer) {
  check.update(filtered("(a"));
  scheduler.advance(400ms);
  ASSERT_EQ(core.calls.size(), 1u);
  // The first call is still open here, so two checks are under way at once and can be answered in
  // the wrong order.
  check.update(filtered("(b", "x"));
  scheduler.advance(400ms);
  ASSERT_EQ(core.calls.size(), 2u);
  // The older check answers last-but-one and late: dropped.
  core.calls[1].answer.setValue(std::vector<std::string>{"missing ) in (b", ""});
  scheduler.runUntilIdle();
  core.calls[0].answer.setValue(std::vector<std::string>{"missing ) in (a", ""});
  scheduler.runUntilIdle();
  EXPECT_EQ(check.errors(), (GroupFilterErrors{"missing ) in (b", ""}));
  // One change, not two: the dropped answer must not notify either.
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(check.pending());
  EXPECT_EQ(groupFilterIssues(check.errors()),
            (std::vector<CustomIssue>{InvalidFilterIssue{"filter", "missing ) in (b"}}));
}

TEST_F(FilterCheckTest, AnAnswerAfterAnotherEditIsDroppedEvenBeforeTheNextCheckGoesOut) {
  check.update(filtered("(a"));
  scheduler.advance(400ms);
  check.update(filtered("ok"));
  core.calls[0].answer.setValue(std::vector<std::string>{"bad", ""});
  scheduler.runUntilIdle();
  EXPECT_TRUE(check.errors().empty());
  // The dropped answer must not end the waiting state, since the edit to "ok" has no answer yet.
  EXPECT_TRUE(check.pending());
}

TEST_F(FilterCheckTest, EmptyFiltersClearTheErrorsWithoutAskingTheCore) {
  check.update(filtered("(a", "(b"));
  scheduler.advance(400ms);
  core.calls[0].answer.setValue(std::vector<std::string>{"bad a", "bad b"});
  scheduler.runUntilIdle();
  EXPECT_EQ(groupFilterIssues(check.errors()),
            (std::vector<CustomIssue>{InvalidFilterIssue{"filter", "bad a"},
                                      InvalidFilterIssue{"excludeFilter", "bad b"}}));
  // An absent text and an empty one both count as no filter, so nothing is left to ask about.
  check.update(filtered(std::nullopt, ""));
  scheduler.advance(2s);
  EXPECT_EQ(core.calls.size(), 1u);
  EXPECT_TRUE(check.errors().empty());
  // The first change is the arrival of the two complaints, the second their clearing.
  EXPECT_EQ(changes, 2);
}

TEST_F(FilterCheckTest, ACheckThatDidNotHappenShowsNoComplaint) {
  check.update(filtered("(a"));
  scheduler.advance(400ms);
  core.calls[0].answer.setValue(std::vector<std::string>{"bad"});  // one text for two filters
  scheduler.runUntilIdle();
  // With one text for two filters nothing says which filter it belongs to, so no error is shown at
  // all, yet the check still counts as finished.
  EXPECT_TRUE(check.errors().empty());
  EXPECT_FALSE(check.pending());
}

TEST_F(FilterCheckTest, AnswersAfterTheEditorClosedAreDropped) {
  auto owned = std::make_unique<GroupFilterCheck>(
      container, [this] { ++changes; }, scheduler);
  owned->update(filtered("(a"));
  scheduler.advance(400ms);
  // Destroys the check while its call is open. The callback counts in the fixture, which lives on,
  // so a late notification would be seen as a change instead of touching freed memory.
  owned.reset();
  core.calls[0].answer.setValue(std::vector<std::string>{"bad", ""});
  scheduler.runUntilIdle();
  EXPECT_EQ(changes, 0);
}

TEST(CheckFilters, AnswersPerInputOrNoneWhenTheCoreFails) {
  async::VirtualScheduler scheduler;
  using Answer = std::optional<std::vector<std::string>>;
  struct Case {
    const char* what;
    std::vector<std::string> filters;
    std::function<async::Future<std::vector<std::string>>(std::vector<std::string>)> core;
    // nullopt means that no answer was obtained, while a list of empty texts means that no filter
    // drew a complaint.
    Answer expected;
    bool asked;
  };
  bool asked = false;
  auto answering = [&](std::vector<std::string> answer) {
    // The answer is captured by copy because the parameter is gone once answering returns; asked
    // is captured by reference so that the loop below sees it set.
    return [&asked, answer](std::vector<std::string>) {
      asked = true;
      return async::makeReadyFuture(answer);
    };
  };
  // The all-empty row scripts the answer "x", "y" on purpose: getting two empty texts back shows
  // that the core's answer was not used.
  const std::vector<Case> cases = {
      {"all empty", {"", ""}, answering({"x", "y"}), std::vector<std::string>{"", ""}, false},
      {"one bad",
       {"(", ""},
       answering({"missing )", ""}),
       std::vector<std::string>{"missing )", ""},
       true},
      {"short answer", {"(", ""}, answering({"missing )"}), std::nullopt, true},
      {"failed call",
       {"a", "b"},
       [&](std::vector<std::string>) {
         asked = true;
         return async::makeFailedFuture<std::vector<std::string>>(std::runtime_error("no core"));
       },
       std::nullopt,
       true},
  };
  for (const auto& c : cases) {
    asked = false;
    state::Container box({filterValidatorProvider.overrideWithValue(FilterValidator(c.core))});
    auto f = checkFilters(box, c.filters);
    scheduler.runUntilIdle();
    // Even the failed call has to end in a fulfilled future, with the failure turned into nullopt
    // rather than passed on to the caller.
    ASSERT_TRUE(f.hasValue()) << c.what;
    EXPECT_EQ(f.value(), c.expected) << c.what;
    EXPECT_EQ(asked, c.asked) << c.what;
  }
  // No core bound at all: no answer, no throw.
  state::Container unbound;
  auto f = checkFilters(unbound, {"a"});
  scheduler.runUntilIdle();
  ASSERT_TRUE(f.hasValue());
  EXPECT_EQ(f.value(), std::nullopt);
}

}  // namespace
}  // namespace tw
