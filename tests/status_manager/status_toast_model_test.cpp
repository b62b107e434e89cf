// StatusToastModel: keyed row diffs (never a reset), the action press, the top margin; the swipe
// release rules.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "manager/status_swipe.h"
#include "manager/status_toast_model.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/runtime_providers.h"

#ifdef TW_HAVE_QTTEST
#include <QAbstractItemModelTester>
#endif

namespace tw {
namespace {

using namespace std::chrono_literals;
using Log = std::vector<std::string>;

// Fixture joining a real toast state to the model over it, on virtual time. The model is built
// from the state, so it is declared after it and destroyed before it. Row signals are logged as
// short strings, which lets a test check which rows changed and also the order in which the
// signals came.
struct ModelTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  StatusManagerState state;
  StatusToastModel model{state};
  Log log;
  int ids = 0;

  void SetUp() override {
    // Ids count up from m1 in the order toasts are created, so a test can name a toast without
    // reading its id back.
    state.setIdSource([this] { return "m" + std::to_string(++ids); });
#ifdef TW_HAVE_QTTEST
    // The model is the tester's parent and deletes it. Fatal mode aborts the run as soon as a row
    // signal disagrees with the model's contents.
    new QAbstractItemModelTester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal,
                                 &model);
#endif
    // One row reads "insert 0", a span reads "remove 1-2".
    auto rows = [](const char* what, int first, int last) {
      return std::string(what) + " " + std::to_string(first) +
             (first == last ? "" : "-" + std::to_string(last));
    };
    QObject::connect(
        &model, &QAbstractItemModel::rowsInserted,
        [this, rows](const QModelIndex&, int a, int b) { log.push_back(rows("insert", a, b)); });
    QObject::connect(
        &model, &QAbstractItemModel::rowsRemoved,
        [this, rows](const QModelIndex&, int a, int b) { log.push_back(rows("remove", a, b)); });
    // Moves and resets are logged too, so either one appearing breaks an exact log comparison.
    QObject::connect(
        &model, &QAbstractItemModel::rowsMoved,
        [this](const QModelIndex&, int, int, const QModelIndex&, int) { log.push_back("move"); });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [this, rows](const QModelIndex& a, const QModelIndex& b) {
                       log.push_back(rows("change", a.row(), b.row()));
                     });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { log.push_back("reset"); });
  }

  QVariant at(int row, StatusToastModel::Role role) const {
    return model.data(model.index(row), role);
  }
  // Empties the log as it returns it, so each expectation covers only the signals since the
  // previous take().
  Log take() { return std::exchange(log, {}); }
};

TEST_F(ModelTest, RowsFollowTheEntriesByIdWithoutAReset) {
  state.message("a");
  state.message("b");
  // Both land at row 0 because the newest toast goes on top, which pushes m1 down to row 1.
  EXPECT_EQ(take(), (Log{"insert 0", "insert 0"}));
  EXPECT_EQ(at(0, StatusToastModel::TextRole).toString(), "b");
  EXPECT_EQ(at(1, StatusToastModel::IdRole).toString(), "m1");

  model.cancel("m1");
  // Cancelling only marks the entry hidden. Its row stays until removeMessage(), which leaves the
  // view time to play the hide transition.
  EXPECT_EQ(take(), Log{"change 1"});
  EXPECT_FALSE(at(1, StatusToastModel::VisibleRole).toBool());
  EXPECT_FALSE(at(1, StatusToastModel::SwipedRole).toBool());

  model.removeMessage("m1");
  EXPECT_EQ(take(), Log{"remove 1"});

  // A twin updates its row in place.
  state.message("b", MessageActionState{"Retry", nullptr});
  EXPECT_EQ(take(), Log{"change 0"});
  EXPECT_TRUE(at(0, StatusToastModel::HasActionRole).toBool());
  EXPECT_EQ(at(0, StatusToastModel::ActionTextRole).toString(), "Retry");
  EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(ModelTest, AnErrorThatDisplacesHidesOneRowAndInsertsAnother) {
  for (const char* t : {"a", "b", "c", "d"}) state.message(t);
  take();
  state.message("broken", std::nullopt, MessageLevel::error);
  // Four toasts fill the room, with "a" the oldest at row 3. It is hidden there first, and the
  // insert at 0 then pushes it to row 4, where the checks below read it. The opposite order would
  // log "change 4".
  EXPECT_EQ(take(), (Log{"change 3", "insert 0"}));
  EXPECT_EQ(at(0, StatusToastModel::LevelRole).toString(), "error");
  EXPECT_EQ(at(4, StatusToastModel::TextRole).toString(), "a");
  EXPECT_FALSE(at(4, StatusToastModel::VisibleRole).toBool());

  // QML delegates bind to roles by these names, so a rename breaks them without a compile error.
  EXPECT_EQ(model.roleNames().value(StatusToastModel::IdRole), "messageId");
  EXPECT_EQ(model.roleNames().value(StatusToastModel::VisibleRole), "entryVisible");
}

TEST_F(ModelTest, TheActionRunsAfterItsToastIsHiddenAndOnlyOnce) {
  std::vector<bool> visibleWhenRun;
  // The action reads the entry while it is running, so the recorded value shows whether hiding
  // came first.
  auto action = std::make_shared<const std::function<void()>>(
      [&] { visibleWhenRun.push_back(state.entries()->front().visible); });
  state.message("update ready", MessageActionState{"Restart", action});
  model.runAction("m1");
  EXPECT_EQ(visibleWhenRun, std::vector<bool>{false});
  EXPECT_FALSE(at(0, StatusToastModel::SwipedRole).toBool());

  // The entry is still in the list but already hidden, so its action is not run again. An unknown
  // id is ignored as well.
  model.runAction("m1");  // a second press on the fading toast
  model.runAction("nope");
  EXPECT_EQ(visibleWhenRun.size(), 1u);
}

TEST_F(ModelTest, AThrowingActionStaysInside) {
  auto action =
      std::make_shared<const std::function<void()>>([] { throw std::runtime_error("boom"); });
  state.message("x", MessageActionState{"Go", action});
  EXPECT_NO_THROW(model.runAction("m1"));
  // The toast is hidden although its action threw.
  EXPECT_FALSE(state.entries()->front().visible);
}

TEST_F(ModelTest, DraggingThroughTheModelFreezesTheTimers) {
  state.message("a");
  // The drag starts before any virtual time has passed, so the toast still has its full 3 s when
  // it is released. Ten seconds would otherwise be well past its end.
  model.setDragging("m1", true);
  scheduler.advance(10s);
  EXPECT_TRUE(state.entries()->front().visible);
  model.setDragging("m1", false);
  scheduler.advance(3s);
  EXPECT_FALSE(state.entries()->front().visible);
}

TEST(StatusToastModelLayout, FollowsTheOverlayOffsetAndTheCompactFlag) {
  async::VirtualScheduler scheduler;
  state::Container container;
  StatusManagerState state(StatusManagerState::compactFrom(container));
  StatusToastModel model(state);
  int changes = 0;
  QObject::connect(&model, &StatusToastModel::topMarginChanged, [&] { ++changes; });

  // Set before following starts, so the first margin is already worked out from the wide layout.
  container.notifier(viewSizeProvider).setValue(ViewSize{1200, 800});
  model.followTopOffset(container);
  EXPECT_EQ(model.topMargin(), 72.0 + 8.0);
  EXPECT_EQ(changes, 1);
  for (const char* t : {"a", "b", "c"}) state.message(t);
  EXPECT_EQ(state.waiting().size(), 0u);

  // A narrow window on a recent system: a header bar above the pages, room for two toasts.
  container.notifier(versionProvider).setValue(11);
  container.notifier(viewSizeProvider).setValue(ViewSize{500, 800});
  // Delivers the new version and size to their followers before the margin is read.
  container.flush();
  EXPECT_EQ(model.topMargin(), 72.0 + 28.0 + 8.0);
  // A wide layout has room for four, so this fourth toast waits only because the compact limit now
  // applies.
  state.message("d");
  EXPECT_EQ(state.waiting().size(), 1u);

  // 100 + 8 equals the current 72 + 28 + 8 = 108, so the count stays at the two real changes, to
  // 80 and to 108.
  model.setOverlayTopOffset(100.0);
  EXPECT_EQ(changes, 2) << "an equal value is no change";
}

// Offset and velocity are signed, and a fling counts only when both point the same way.
struct SwipeCase {
  double offset, width, velocity;
  bool dismisses;
};

TEST(StatusSwipeRelease, DismissesPastAThirdOrOnAFlingOutward) {
  const std::vector<SwipeCase> cases = {
      {90, 300, 0, false},                            // 30 %: springs back
      {105, 300, 0, true},                            // 35 %
      {-105, 300, 0, true},                           // either side
      {30, 300, 700, true},                           // fling in the drag's direction
      {-30, 300, -700, true}, {30, 300, 699, false},  // too slow
      {30, 300, -900, false},                         // fling against the drag
      {0, 300, 900, false},                           // no direction to follow
      {200, 0, 900, false},                           // not laid out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " of " << c.width << " at " << c.velocity);
    EXPECT_EQ(StatusSwipe::dismisses(c.offset, c.width, c.velocity), c.dismisses);
  }
  // The target is at least one full width out on the side of the drag. A card already further out,
  // at -420 of 300, is not pulled back to -300.
  EXPECT_EQ(StatusSwipe::dismissTarget(105, 300), 300);
  EXPECT_EQ(StatusSwipe::dismissTarget(-420, 300), -420);
  // Half a width out gives half opacity. Three widths out stops at 0 instead of going negative,
  // and a zero width gives 1 without a division.
  EXPECT_EQ(StatusSwipe::opacity(150, 300), 0.5);
  EXPECT_EQ(StatusSwipe::opacity(-900, 300), 0.0);
  EXPECT_EQ(StatusSwipe::opacity(50, 0), 1.0);
}

}  // namespace
}  // namespace tw
