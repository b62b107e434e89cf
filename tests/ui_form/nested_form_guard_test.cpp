// The leave rules of an editor's sheet: which question each way of leaving asks, and what each
// answer does.
#include <gtest/gtest.h>

#include <QVariantMap>

#include "ui/form/nested_form_guard.h"

namespace tw::ui {
namespace {

// Counts how often each signal came, in the order exit question, save question, save, close: {0,
// 1, 0, 1} is a save question followed by a close. Comparing all four at once also catches a
// signal that should not have come.
struct Outcome {
  int askExit = 0, askSave = 0, save = 0, close = 0;
  bool operator==(const Outcome&) const = default;
};

// The lambdas keep a pointer to this object, so a Recorder must not be copied or moved, and has to
// be made before the first dismissal to count it.
struct Recorder {
  explicit Recorder(NestedFormGuard& g) {
    QObject::connect(&g, &NestedFormGuard::askExit, [this] { ++o.askExit; });
    QObject::connect(&g, &NestedFormGuard::askSave, [this] { ++o.askSave; });
    QObject::connect(&g, &NestedFormGuard::saveRequested, [this] { ++o.save; });
    QObject::connect(&g, &NestedFormGuard::closeRequested, [this] { ++o.close; });
  }
  Outcome o;
};

const QVariantMap kOrigin{{"name", "G"}, {"proxies", QVariantList{"a", "b"}}};
// Differs from the origin in the name alone.
const QVariantMap kEdited{{"name", "G2"}, {"proxies", QVariantList{"a", "b"}}};

TEST(NestedFormGuard, ChangeAndChangeBackCountsAsUnchanged) {
  NestedFormGuard g;
  // The first value set becomes the origin, which is why nothing counts as changed yet.
  g.setCurrent(kOrigin);
  EXPECT_FALSE(g.changed());
  g.setCurrent(kEdited);
  EXPECT_TRUE(g.changed());
  // The same pairs written in another order. A QVariantMap is sorted by key, so this equals the
  // origin.
  g.setCurrent(QVariantMap{{"proxies", QVariantList{"a", "b"}}, {"name", "G"}});
  EXPECT_FALSE(g.changed());
  g.setCurrent(QVariantMap{{"name", "G"}, {"proxies", QVariantList{"b", "a"}}});
  EXPECT_TRUE(g.changed()) << "lists compare in order";
  // An origin exists already, so this call is ignored.
  g.setOrigin(kEdited);
  EXPECT_EQ(g.origin(), QVariant(kOrigin)) << "the origin is set once";
}

TEST(NestedFormGuard, WaysOfLeaving) {
  // One list of answers serves both questions: "declined" is for the exit question, "dismissed"
  // and "cancel" for the save question, and "confirm" for either.
  enum Answer { none, dismissed, cancel, confirm, declined };
  struct Case {
    const char* name;
    bool changed;
    bool pagesOpen;
    Answer answer;
    Outcome expected;
  };
  // The save question has three ends: confirm asks for a save but not for a close, cancel closes
  // without saving, and dismissing the dialog leaves the sheet open. The exit question comes only
  // with a sub-page open and no change; with a change the save question takes its place.
  const std::vector<Case> cases = {
      {"back, unchanged", false, false, none, {0, 0, 0, 1}},
      {"back, changed, dialog dismissed", true, false, dismissed, {0, 1, 0, 0}},
      {"back, changed, cancel", true, false, cancel, {0, 1, 0, 1}},
      {"back, changed, confirm", true, false, confirm, {0, 1, 1, 0}},
      {"sub-page open, unchanged, confirm", false, true, confirm, {1, 0, 0, 1}},
      {"sub-page open, unchanged, declined", false, true, declined, {1, 0, 0, 0}},
      {"sub-page open, changed: no exit question", true, true, cancel, {0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NestedFormGuard g;
    Recorder r(g);
    // The origin has to be set by a call of its own. If the edited value came first, it would
    // become the origin and count as unchanged.
    g.setCurrent(kOrigin);
    if (c.changed) g.setCurrent(kEdited);
    g.dismiss(c.pagesOpen);
    // The signals arrive during dismiss(), so the counters already tell which question was asked,
    // and only that one is answered.
    if (r.o.askExit) g.answerExit(c.answer == confirm);
    if (r.o.askSave) {
      g.answerSave(c.answer == confirm  ? NestedFormGuard::Confirm
                   : c.answer == cancel ? NestedFormGuard::Cancel
                                        : NestedFormGuard::Dismissed);
    }
    EXPECT_EQ(r.o, c.expected);
    EXPECT_FALSE(g.busy()) << "every road ends idle";
  }
}

TEST(NestedFormGuard, SecondDismissWhileAskingIsIgnored) {
  NestedFormGuard g;
  Recorder r(g);
  g.setCurrent(kOrigin);
  g.setCurrent(kEdited);
  g.dismiss(false);
  g.dismiss(false);
  // Even a dismissal with a sub-page open adds no exit question while the save question is
  // pending.
  g.dismiss(true);
  EXPECT_EQ(r.o, (Outcome{0, 1, 0, 0}));
  EXPECT_TRUE(g.busy());
  g.answerSave(NestedFormGuard::Dismissed);
  // The dismissed dialog set the guard idle again, so this call asks anew and the count reaches 2.
  g.dismiss(false);
  EXPECT_EQ(r.o.askSave, 2) << "once answered, the next dismissal asks again";
}

TEST(NestedFormGuard, AnswerAfterTheSheetWentDoesNothing) {
  NestedFormGuard g;
  Recorder r(g);
  g.setCurrent(kOrigin);
  g.setCurrent(kEdited);
  g.dismiss(false);
  // The sheet goes while the question is open. The late Confirm would otherwise request a save;
  // here it just ends the busy state.
  g.setAlive(false);
  g.answerSave(NestedFormGuard::Confirm);
  EXPECT_EQ(r.o, (Outcome{0, 1, 0, 0}));
  EXPECT_FALSE(g.busy());
}

}  // namespace
}  // namespace tw::ui
