// AnimatedListModel: keyed row changes with entering and leaving rows over one transition on a
// manual frame clock, no animation past 50 changes, and the same list object ignored.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <chrono>

#include "ui/list/animated_list_model.h"
#include "ui/motion/ui_frame_clock.h"
#include "ui/motion/manual_frame_clock.h"

namespace tw::ui {
namespace {

using keyed::Phase;
using std::chrono::milliseconds;

class AnimatedListModelTest : public ::testing::Test {
 protected:
  static QVariantList keys(std::initializer_list<const char*> ks) {
    QVariantList out;
    for (const char* k : ks) out.append(QString(k));
    return out;
  }
  std::string shown() const {
    std::string out;
    for (int i = 0; i < model.count(); ++i) {
      out += model.keyAt(i);
      if (model.phaseAt(i) == Phase::entering) out += '+';
      if (model.phaseAt(i) == Phase::leaving) out += '-';
    }
    return out;
  }
  void run(milliseconds ms) {
    for (auto t = milliseconds(0); t < ms; t += milliseconds(16)) clock.advance(milliseconds(16));
  }

  // The list's clock, in place before the model is made.
  struct Installed {
    explicit Installed(FrameClock* c) { setUiFrameClock(c); }
    ~Installed() { setUiFrameClock(nullptr); }
  };
  ManualFrameClock clock;
  Installed installed{&clock};
  AnimatedListModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(AnimatedListModelTest, RowsEnterAndLeaveOverOneTransitionThenSettle) {
  model.setItems(keys({"a", "c"}));
  run(milliseconds(400));
  EXPECT_EQ(shown(), "ac");
  model.setItems(keys({"b", "c"}));
  EXPECT_EQ(shown(), "b+a-c") << "a stays just above c, the row that followed it";
  EXPECT_TRUE(model.running());
  EXPECT_DOUBLE_EQ(model.entering(), 0);
  EXPECT_DOUBLE_EQ(model.leaving(), 1);
  run(milliseconds(150));
  EXPECT_GT(model.entering(), 0.5) << "ease-out cubic is past half at half time";
  EXPECT_LT(model.leaving(), 0.2) << "ease-in cubic run backwards: most of the height goes first";
  run(milliseconds(200));
  EXPECT_FALSE(model.running());
  EXPECT_EQ(shown(), "bc");
}

TEST_F(AnimatedListModelTest, AChangeDuringTheTransitionSettlesTheOldOneFirst) {
  model.setItems(keys({"a", "b"}));
  run(milliseconds(400));
  model.setItems(keys({"b", "c"}));
  run(milliseconds(100));
  const int before = model.generation();
  model.setItems(keys({"c", "d"}));
  EXPECT_EQ(shown(), "b-cd+") << "a is gone and c settled before b leaves";
  EXPECT_EQ(model.generation(), before + 1);
  EXPECT_DOUBLE_EQ(model.entering(), 0) << "the new transition starts from 0";
}

TEST_F(AnimatedListModelTest, FiftyOneChangesApplyAtOnceAndFiftyAnimate) {
  QVariantList before, after;
  for (int i = 0; i < 21; ++i) before.append(QString("old%1").arg(i));
  for (int i = 0; i < 30; ++i) after.append(QString("new%1").arg(i));
  model.setItems(before);
  run(milliseconds(400));
  model.setItems(after);
  EXPECT_FALSE(model.running());
  EXPECT_EQ(model.count(), 30);
  before.removeLast();
  model.setItems(before);  // 30 removed + 20 added
  run(milliseconds(400));
  model.setItems(after);
  EXPECT_TRUE(model.running());
}

TEST_F(AnimatedListModelTest, TheSameListObjectDoesNothingAndAnEqualCopyIsApplied) {
  QVariantList list = keys({"a", "b"});
  model.setItems(list);
  run(milliseconds(400));
  const int g = model.generation();
  model.setItems(list);
  EXPECT_EQ(model.generation(), g);
  QVariantList copy = keys({"a", "b"});
  model.setItems(copy);
  EXPECT_EQ(model.generation(), g + 1);
  EXPECT_FALSE(model.running()) << "nothing entered or left";
}

TEST_F(AnimatedListModelTest, ObjectItemsKeyByTheirFieldAndMoveItemReorders) {
  model.setItems({QVariantMap{{"key", "x"}, {"n", 1}}, QVariantMap{{"key", "y"}, {"n", 2}}});
  run(milliseconds(400));
  EXPECT_TRUE(model.moveItem(0, 1));
  EXPECT_EQ(shown(), "yx");
  EXPECT_FALSE(model.moveItem(0, 5));
  model.setDuration(0);
  model.setItems({QVariantMap{{"key", "z"}}});
  EXPECT_EQ(shown(), "z") << "without animations rows go and come at once";
}

}  // namespace
}  // namespace tw::ui
