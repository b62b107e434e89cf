// EntryTransitions and AnimatedEntriesModel: the merge that keeps leaving rows in place, group
// positions with trailing rows, per-key animations that turn around, and zero duration.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <chrono>

#include "ui/list/animated_entries_model.h"
#include "ui/list/entry_transitions.h"
#include "ui/motion/manual_frame_clock.h"
#include "platform/async/installed.h"
#include "ui/motion/ui_frame_clock.h"

namespace tw::ui {
namespace {

using Keys = std::vector<std::string>;
using std::chrono::milliseconds;

TEST(EntryTransitionsTest, KeepLeavingFilesRemovedRowsBeforeTheSurvivorThatFollowedThem) {
  struct Case {
    Keys next, previous, merged;
  };
  // In the first case b has left, and c was the next key after it that stays, so b goes before c
  // wherever c now stands: b c a. In the third, y and z both go before d, and w, with no survivor
  // behind it, goes to the end.
  const Case table[] = {
      {{"c", "a"}, {"a", "b", "c"}, {"b", "c", "a"}},
      {{"a"}, {"a", "b"}, {"a", "b"}},
      {{"a", "d"}, {"x", "a", "y", "z", "d", "w"}, {"x", "a", "y", "z", "d", "w"}},
      {{}, {"a", "b"}, {"a", "b"}},
      {{"n"}, {}, {"n"}},
  };
  for (const Case& c : table) EXPECT_EQ(entries::keepLeaving(c.next, c.previous), c.merged);
}

// placeAt is given the row, the number of rows and the number of trailing rows. Any trailing row
// takes the end away from the last row: row 2 of 3 is the end with none and a middle with one.
TEST(EntryTransitionsTest, PlacesCountTrailingRows) {
  EXPECT_EQ(entries::placeAt(0, 1, 0), ItemPosition::startAndEnd);
  EXPECT_EQ(entries::placeAt(0, 1, 1), ItemPosition::start);
  EXPECT_EQ(entries::placeAt(0, 3, 0), ItemPosition::start);
  EXPECT_EQ(entries::placeAt(1, 3, 0), ItemPosition::middle);
  EXPECT_EQ(entries::placeAt(2, 3, 0), ItemPosition::end);
  EXPECT_EQ(entries::placeAt(2, 3, 1), ItemPosition::middle);
  // Opacity only in the second half; the size eases in and out.
  EXPECT_DOUBLE_EQ(entries::fadeAt(0.5), 0);
  // 0.75 is halfway through the second half, hence 0.5.
  EXPECT_DOUBLE_EQ(entries::fadeAt(0.75), 0.5);
  EXPECT_DOUBLE_EQ(entries::sizeAt(1), 1);
  EXPECT_LT(entries::sizeAt(0.25), 0.25);
}

// Shows the cycle a caller follows: sync merges the new keys into the shown ones, place gives the
// shown rows their positions, advance moves time on. The list that sync returns has to be handed
// back at the next sync, since it still holds the leaving rows.
TEST(EntryTransitionsTest, ALeavingRowKeepsItsCornersAndARowBackTurnsAround) {
  Keys gone;
  EntryTransitions t([&](const std::string& k) { gone.push_back(k); });
  Keys shown = t.sync({}, {"a", "b", "c"}, 300);
  // Lets the entry finish, so that b starts to leave from fully open.
  t.advance(300);
  t.place(shown);
  EXPECT_EQ(t.positionOf("b"), ItemPosition::middle);
  shown = t.sync(shown, {"a", "c"}, 300);
  EXPECT_EQ(shown, (Keys{"a", "b", "c"})) << "b stays in its place while it leaves";
  EXPECT_TRUE(t.isLeaving("b"));
  t.place(shown);
  EXPECT_EQ(t.positionOf("a"), ItemPosition::start);
  EXPECT_EQ(t.positionOf("b"), ItemPosition::middle) << "keeps its corners while shrinking";
  EXPECT_EQ(t.positionOf("c"), ItemPosition::end) << "the rows around take their places at once";
  t.advance(150);
  // The raw progress runs evenly with time: 150 of 300 ms leaves 0.5.
  EXPECT_DOUBLE_EQ(*t.valueOf("b"), 0.5);
  // Back before it has gone: it grows again from where it is and is never dropped.
  shown = t.sync(shown, {"a", "b", "c"}, 300);
  EXPECT_FALSE(t.isLeaving("b"));
  t.advance(60);
  // It turns around at 0.5 and gains 60/300, which makes 0.7; starting over would give 0.2.
  EXPECT_NEAR(*t.valueOf("b"), 0.7, 1e-9);
  // The remaining 0.3 needs just 90 ms, so this runs well past the end.
  t.advance(300);
  EXPECT_TRUE(gone.empty());
  EXPECT_FALSE(t.running());
  // A row shown from the start never animated: drawn fully open.
  EntryTransitions fresh([](const std::string&) {});
  EXPECT_FALSE(fresh.valueOf("x").has_value());
  EXPECT_EQ(fresh.positionOf("x"), ItemPosition::middle);
}

TEST(EntryTransitionsTest, ARowThatHasLeftIsReportedOnceAndForgotten) {
  Keys gone;
  EntryTransitions t([&](const std::string& k) { gone.push_back(k); });
  Keys shown = t.sync({}, {"a", "b"}, 300);
  t.advance(300);
  shown = t.sync(shown, {"a"}, 300);
  // One millisecond short of the end: the row must still be there.
  t.advance(299);
  EXPECT_TRUE(gone.empty());
  t.advance(16);
  EXPECT_EQ(gone, (Keys{"b"}));
  EXPECT_FALSE(t.valueOf("b").has_value());
  // A further frame must not report b a second time.
  t.advance(16);
  EXPECT_EQ(gone.size(), 1u);
}

// Members are built in this order and torn down in reverse: the clock is installed before the
// model is made, and the model and its tester go before the clock does.
class AnimatedEntriesModelTest : public ::testing::Test {
 protected:
  static QVariantList items(std::initializer_list<const char*> ks) {
    QVariantList out;
    for (const char* k : ks) out.append(QString(k));
    return out;
  }
  // Joins the keys without a separator, which is clear only while keys are single letters.
  std::string shown() const {
    std::string out;
    for (int i = 0; i < model.count(); ++i) out += model.keyAt(i);
    return out;
  }
  double role(int row, int r) const { return model.data(model.index(row), r).toDouble(); }
  // Time goes in whole 16 ms frames and rounds up: 400 ms is 25 frames, but 200 ms is 13 frames,
  // or 208 ms.
  void run(milliseconds ms) {
    for (auto t = milliseconds(0); t < ms; t += milliseconds(16)) clock.advance(milliseconds(16));
  }
  ManualFrameClock clock;
  Installed<FrameClock> installed{clock};
  AnimatedEntriesModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(AnimatedEntriesModelTest, RemovedRowsShrinkInPlaceThenGo) {
  model.setItems(items({"a", "b", "c"}));
  run(milliseconds(400));
  EXPECT_DOUBLE_EQ(role(1, AnimatedEntriesModel::SizeRole), 1);
  EXPECT_EQ(model.liveCount(), 3);
  model.setItems(items({"a", "c"}));
  EXPECT_EQ(shown(), "abc");
  EXPECT_EQ(model.liveCount(), 2) << "a section's header and footer follow the rows that stay";
  EXPECT_TRUE(model.data(model.index(1), AnimatedEntriesModel::LeavingRole).toBool());
  // Positions count the rows that stay, so c is the end while the leaving b is still above it.
  EXPECT_EQ(model.data(model.index(2), AnimatedEntriesModel::PositionRole).toInt(),
            static_cast<int>(ItemPosition::end));
  // Must land in the second half of the leave, where the fade has reached 0 but the size has not.
  // The times here depend on the model's default duration, which the test doesn't set.
  run(milliseconds(200));
  EXPECT_DOUBLE_EQ(role(1, AnimatedEntriesModel::FadeRole), 0) << "gone from view first";
  EXPECT_GT(role(1, AnimatedEntriesModel::SizeRole), 0) << "then the space closes";
  run(milliseconds(200));
  EXPECT_EQ(shown(), "ac");
  EXPECT_FALSE(model.running());
}

TEST_F(AnimatedEntriesModelTest, WithoutAnimationRowsComeAndGoInTheSameFrame) {
  model.setDuration(0);
  model.setItems(items({"a", "b"}));
  EXPECT_DOUBLE_EQ(role(1, AnimatedEntriesModel::SizeRole), 1);
  // No frame is run after this, so a must be gone and c fully open by the time the call returns.
  model.setItems(items({"b", "c"}));
  EXPECT_EQ(shown(), "bc");
  EXPECT_DOUBLE_EQ(role(1, AnimatedEntriesModel::FadeRole), 1);
  EXPECT_FALSE(model.running());
}

TEST_F(AnimatedEntriesModelTest, ASourceModelsRemovedRowShrinksOutUnderItsKey) {
  QStandardItemModel source;
  source.setItemRoleNames({{Qt::UserRole + 1, "id"}});
  for (const char* k : {"a", "b", "c"}) {
    // appendRow hands the item to the source model, which deletes it.
    auto* item = new QStandardItem;
    item->setData(QString(k), Qt::UserRole + 1);
    source.appendRow(item);
  }
  // Names the source role whose value is the row's key; it is set first so that the rows are keyed
  // by id from the start.
  model.setKeyField("id");
  model.setSource(&source);
  EXPECT_EQ(shown(), "abc");
  // The source no longer has the row, so what is shown of b from here on must come from the model
  // itself.
  source.removeRow(1);
  EXPECT_EQ(shown(), "abc");
  EXPECT_TRUE(model.data(model.index(1), AnimatedEntriesModel::LeavingRole).toBool());
  run(milliseconds(400));
  EXPECT_EQ(shown(), "ac");
  // Once b is gone, row 1 is c, and its item is a map from role names to the source row's values.
  EXPECT_EQ(model.data(model.index(1), AnimatedEntriesModel::ItemRole).toMap().value("id"), "c");
}

TEST_F(AnimatedEntriesModelTest, TrailingRowsKeepTheLastLiveRowOffTheGroupsEnd) {
  model.setItems(items({"a"}));
  EXPECT_EQ(model.data(model.index(0), AnimatedEntriesModel::PositionRole).toInt(),
            static_cast<int>(ItemPosition::startAndEnd));
  // Takes effect on the rows already shown, with no new setItems.
  model.setTrailing(1);
  EXPECT_EQ(model.data(model.index(0), AnimatedEntriesModel::PositionRole).toInt(),
            static_cast<int>(ItemPosition::start));
}

}  // namespace
}  // namespace tw::ui
