// The find panel's view model: the counter, which rows show on a read-only page, the width the
// two-column layout needs, Return in the replacement field, and a controller gone first.

#include "views/editor/find_panel_view_model.h"

#include <QCoreApplication>

#include "find_fixture.h"

namespace tw::views {
namespace {

using Counter = FindPanelViewModel::Counter;

// Ties a view model to a controller handle of its own. The handle is deleted by hand, so a test
// can destroy it before the view model.
class FindPanelTest : public penwright::test::FindTest {
 protected:
  // Qt keeps references to argc and argv for the life of the application, so they are static. The
  // application is made by the first test that finds none and is left in place for the others.
  FindPanelTest() {
    static int argc = 1;
    static char name[] = "tw_find_panel";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    handle = new penwright::ControllerHandle;
    vm = std::make_unique<FindPanelViewModel>();
    vm->setController(handle);
  }
  // The view model goes first, while its controller is still there. If a test has already deleted
  // the handle, the QPointer reads null and the delete does nothing.
  ~FindPanelTest() override {
    vm.reset();
    delete handle.data();
  }
  // Loads the handle's controller, the one the view model watches. The inherited open() fills the
  // fixture's own controller instead, which the panel does not see.
  void load(const QString& text) {
    auto doc = await(penwright::PenwrightDocument::fromText(text));
    handle->controller().load(*doc);
    doc->dispose();
  }
  QString text() { return handle->controller().text(); }

  QPointer<penwright::ControllerHandle> handle;
  std::unique_ptr<FindPanelViewModel> vm;
};

TEST_F(FindPanelTest, CounterReadsIndexOverCount) {
  load(QStringLiteral("one two one"));
  vm->show(false);
  struct Case {
    QString query;
    Counter counter;
    QString text;
    bool hasMatches;
  };
  for (const auto& c : std::vector<Case>{{"one", Counter::Count, "1/2", true},
                                         {"two", Counter::Count, "1/1", true},
                                         {"zzz", Counter::None, "", false},
                                         {"", Counter::Hidden, "", false}}) {
    SCOPED_TRACE(c.query.toStdString());
    // The caret goes back to the start so that each query counts from its first match, whatever
    // the previous case selected.
    handle->controller().setSelection(penwright::TextSelection::collapsed(0));
    vm->setQuery(c.query);
    EXPECT_EQ(vm->counter(), c.counter);
    EXPECT_EQ(vm->counterText(), c.text);
    EXPECT_EQ(vm->hasMatches(), c.hasMatches);
  }
  vm->setQuery(QStringLiteral("one"));
  // From 1/2 this moves to the second match, and the submit after it wraps round to the first.
  vm->next();
  EXPECT_EQ(vm->counterText(), QStringLiteral("2/2"));
  vm->submitFind();  // Return: the next match, wrapping
  EXPECT_EQ(vm->counterText(), QStringLiteral("1/2"));
  EXPECT_FALSE(vm->previousOnShift(Qt::NoModifier));  // plain Return is the field's own
  EXPECT_EQ(vm->counterText(), QStringLiteral("1/2"));
  // The result tells whether the key was taken: with Shift the step back wraps from the first
  // match to the last, without it nothing moves.
  EXPECT_TRUE(vm->previousOnShift(Qt::ShiftModifier));
  EXPECT_EQ(vm->counterText(), QStringLiteral("2/2"));
}

TEST_F(FindPanelTest, AnExpressionAtFaultIsNamedAndCountsNone) {
  using Problem = FindPanelViewModel::Problem;
  // Lines of "a" that a nested repetition backtracks over without end.
  QString text = QStringLiteral("a(b\n");
  // The first line, "a(b", gives the escaped and the literal parenthesis something to find. The
  // long lines are there for the runaway expression.
  for (int i = 0; i < 40; ++i) text += QString(5000, QLatin1Char('a')) + QStringLiteral("!\n");
  load(text);
  vm->show(false);
  struct Case {
    const char* name;
    QString query;
    bool regex;
    Problem problem;
    Counter counter;
  };
  // The same "(a+)+$" is too complex as an expression but merely absent as literal text, so the
  // mode and not the query decides whether there is a problem. A faulty expression counts as None,
  // while an empty query hides the counter.
  for (const auto& c : std::vector<Case>{
           {"unclosed group", "(", true, Problem::InvalidPattern, Counter::None},
           {"bad class", "[a-", true, Problem::InvalidPattern, Counter::None},
           {"runaway backtracking", "(a+)+$", true, Problem::TooComplex, Counter::None},
           {"escaped group", "\\(", true, Problem::NoProblem, Counter::Count},
           {"literal text is never at fault", "(", false, Problem::NoProblem, Counter::Count},
           {"literal without a match", "(a+)+$", false, Problem::NoProblem, Counter::None},
           {"an empty query", "", true, Problem::NoProblem, Counter::Hidden}}) {
    SCOPED_TRACE(c.name);
    // The mode is changed by a toggle, so it is flipped only when it differs from the case.
    if (vm->regex() != c.regex) vm->toggleRegex();
    vm->setQuery(c.query);
    scheduler.runUntilIdle();
    EXPECT_EQ(vm->problem(), c.problem);
    EXPECT_EQ(vm->counter(), c.counter);
    EXPECT_EQ(vm->hasMatches(), c.counter == Counter::Count);
  }
  // Fixing the expression clears the problem and finds again.
  ASSERT_TRUE(vm->regex());
  vm->setQuery(QStringLiteral("("));
  // An invalid pattern is reported as soon as the query is set, with no run of the scheduler in
  // between.
  ASSERT_EQ(vm->problem(), Problem::InvalidPattern);
  vm->setQuery(QStringLiteral("a\\("));
  scheduler.runUntilIdle();
  EXPECT_EQ(vm->problem(), Problem::NoProblem);
  EXPECT_EQ(vm->counterText(), QStringLiteral("1/1"));
}

TEST_F(FindPanelTest, ReadOnlyNeverShowsOrRunsReplace) {
  load(QStringLiteral("foo foo"));
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly);
    // Hiding first makes show(true) open the panel anew under the changed flag, instead of keeping
    // the state of the previous round.
    vm->hide();
    vm->setReadOnly(readOnly);
    // The flag is set on both sides: the view model decides what shows, and the controller holds
    // its own.
    handle->controller().readOnly = readOnly;
    vm->show(true);
    EXPECT_EQ(vm->replaceMode(), !readOnly);
    EXPECT_EQ(vm->showReplace(), !readOnly);
    // Two toggles bring a writable page back to the shown row. On a read-only page neither may
    // reveal it.
    vm->toggleReplaceMode();
    vm->toggleReplaceMode();
    EXPECT_EQ(vm->showReplace(), !readOnly);
  }
  // Read-only: the controller's replace mode alone does not show the row, nor does it replace.
  vm->findController()->setReplaceMode(true);
  EXPECT_FALSE(vm->showReplace());
  vm->setQuery(QStringLiteral("foo"));
  vm->setReplacement(QStringLiteral("bar"));
  vm->replace();
  vm->replaceAll();
  vm->submitReplace();
  // Lets any replacement still waiting on the scheduler land, so the text is compared only once
  // nothing is pending.
  scheduler.runUntilIdle();
  EXPECT_EQ(text(), QStringLiteral("foo foo"));
}

TEST_F(FindPanelTest, ReturnInTheReplacementFieldNeedsAMatch) {
  load(QStringLiteral("foo foo"));
  vm->show(true);
  vm->setReplacement(QStringLiteral("x"));
  vm->setQuery(QStringLiteral("zzz"));
  vm->submitReplace();
  EXPECT_EQ(text(), QStringLiteral("foo foo"));
  vm->setQuery(QStringLiteral("foo"));
  // Only the current match is replaced: "foo foo" becomes "x foo", which leaves one match and a
  // counter of 1/1.
  vm->submitReplace();
  EXPECT_EQ(text(), QStringLiteral("x foo"));
  EXPECT_EQ(vm->counterText(), QStringLiteral("1/1"));
  vm->replaceAll();
  EXPECT_EQ(text(), QStringLiteral("x x"));
  EXPECT_EQ(vm->counter(), Counter::None);
}

TEST_F(FindPanelTest, WideLayoutNeeds440PixelsTimesTheTextScale) {
  struct Case {
    double scale, width;
    bool wide;
  };
  // The limit scales with the text: 440 times 1.25 is 550, so 549 is still compact and 550 is
  // wide.
  for (const Case c :
       std::vector<Case>{{1, 439, false}, {1, 440, true}, {1.25, 549, false}, {1.25, 550, true}}) {
    vm->setTextScale(c.scale);
    vm->setAvailableWidth(c.width);
    EXPECT_EQ(vm->wide(), c.wide) << c.scale << " " << c.width;
  }
}

TEST_F(FindPanelTest, AControllerDestroyedFirstLeavesThePanelInert) {
  load(QStringLiteral("foo"));
  vm->show(false);
  vm->setQuery(QStringLiteral("foo"));
  delete handle.data();
  // A second of virtual time lets any timer that is still pending fire while the controller is
  // already gone.
  scheduler.advance(std::chrono::seconds(1));
  vm->next();
  vm.reset();  // no use of the gone controller on the way out
  SUCCEED();
}

}  // namespace
}  // namespace tw::views
