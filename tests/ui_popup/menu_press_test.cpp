// The held row of a popup menu: highlights, selection clicks, the 400 ms hold that opens a
// level, and the row a release picks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/async/virtual_scheduler.h"
#include "ui/popup/menu_press.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

// Rows stand 40 apart down the y axis: 0 "copy", 1 "more" (opens a level), 2 a disabled row.
class MenuFixture {
 public:
  MenuFixture()
      : press([this](QPointF p) { return rowAt(p); }, [this] { ++changes; }, [this] { ++clicks; }) {
  }

  std::optional<MenuRow> rowAt(QPointF p) {
    const int index = static_cast<int>(p.y() / 40);
    if (p.y() < 0 || index > 2) return std::nullopt;
    if (index == 0) return MenuRow{0, [this] { ran.push_back("copy"); }, false};
    if (index == 1) return MenuRow{1, [this] { ran.push_back("open more"); }, true};
    return MenuRow{2, nullptr, false};
  }
  static QPointF row(int index) { return QPointF(10, index * 40 + 20); }

  async::VirtualScheduler scheduler;
  std::vector<std::string> ran;
  int changes = 0;
  int clicks = 0;
  MenuPress press;
};

TEST(MenuPress, AReleaseRunsTheRowUnderItAndNothingOutsideRows) {
  MenuFixture f;
  EXPECT_FALSE(f.press.startPress(QPointF(10, 500)));  // not a row: not tracked
  ASSERT_TRUE(f.press.startPress(MenuFixture::row(0)));
  EXPECT_EQ(f.press.highlighted(), 0);
  f.press.endPress(MenuFixture::row(0));
  EXPECT_EQ(f.ran, std::vector<std::string>{"copy"});
  EXPECT_EQ(f.press.highlighted(), std::nullopt);

  ASSERT_TRUE(f.press.startPress(MenuFixture::row(0)));
  f.press.endPress(QPointF(10, 500));
  EXPECT_EQ(f.ran.size(), 1u);
}

TEST(MenuPress, HoldingARowWithSubItems) {
  struct Case {
    std::chrono::milliseconds held;
    std::vector<std::string> ran;
    int clicks;
  };
  // Lifted at 399 ms the release opens the level; at 400 ms the timer did, and the lift runs
  // nothing more.
  for (const Case& c : {Case{399ms, {"open more"}, 0}, Case{400ms, {"open more"}, 1}}) {
    MenuFixture f;
    ASSERT_TRUE(f.press.startPress(MenuFixture::row(1)));
    f.scheduler.advance(c.held);
    if (c.held >= 400ms) {
      EXPECT_TRUE(f.press.holdFired());
      EXPECT_EQ(f.press.highlighted(), -1);  // the new level's header row
    }
    f.press.endPress(MenuFixture::row(1));
    EXPECT_EQ(f.ran, c.ran) << c.held.count();
    EXPECT_EQ(f.clicks, c.clicks) << c.held.count();
    f.scheduler.advance(1s);
    EXPECT_EQ(f.ran, c.ran) << "no late hold";
  }
}

TEST(MenuPress, SlidingClicksOncePerRowThatActs) {
  MenuFixture f;
  ASSERT_TRUE(f.press.startPress(MenuFixture::row(2)));  // a disabled row: held, no highlight
  EXPECT_EQ(f.press.highlighted(), std::nullopt);
  f.press.slidePress(MenuFixture::row(0));
  EXPECT_EQ(f.press.highlighted(), 0);
  EXPECT_EQ(f.clicks, 1);
  f.press.slidePress(MenuFixture::row(0) + QPointF(0, 5));  // same row: nothing
  EXPECT_EQ(f.clicks, 1);
  f.press.slidePress(MenuFixture::row(2));  // disabled: clears without a click
  EXPECT_EQ(f.press.highlighted(), std::nullopt);
  EXPECT_EQ(f.clicks, 1);
  for (int i = 0; i < 3; ++i) {
    f.press.slidePress(MenuFixture::row(0));
    f.press.slidePress(MenuFixture::row(1));
  }
  EXPECT_EQ(f.clicks, 7);
  // Sliding away from the row with sub-items before 400 ms stops its hold.
  f.press.slidePress(MenuFixture::row(0));
  f.scheduler.advance(500ms);
  EXPECT_TRUE(f.ran.empty());
}

TEST(MenuPress, ACarriedPressPicksOnReleaseAndACancelRunsNothing) {
  MenuFixture f;
  f.press.slideCarried(MenuFixture::row(0));
  EXPECT_TRUE(f.press.carried());
  EXPECT_EQ(f.press.highlighted(), 0);
  f.press.cancelCarried();
  EXPECT_FALSE(f.press.carried());
  EXPECT_EQ(f.press.highlighted(), std::nullopt);
  EXPECT_TRUE(f.ran.empty());

  f.press.slideCarried(MenuFixture::row(1));
  f.press.slideCarried(MenuFixture::row(0));
  f.press.releaseCarried(MenuFixture::row(0));
  EXPECT_EQ(f.ran, std::vector<std::string>{"copy"});
}

}  // namespace
}  // namespace tw::ui
