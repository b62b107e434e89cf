// The shell's page view: jumps on wide windows, the compact one-slot slide or cross-fade through
// a temporary slot swap, the request counter against stale completions, and the shown-label rule.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "ui/motion/curve.h"
#include "ui/motion/manual_frame_clock.h"
#include "views/navigation/page_view_motion.h"

namespace tw {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using P = PageLabel;

const std::vector<PageLabel> kFour = {P::dashboard, P::proxies, P::services, P::tools};

struct Motion {
  ui::ManualFrameClock clock;
  int changes = 0;
  PageViewMotion view{clock, kFour, P::dashboard, [this] { ++changes; }};
  // The first frame starts the clock's elapsed time at 0.
  void frames(milliseconds total) {
    clock.advance(microseconds(0));
    for (auto t = milliseconds(0); t < total; t += milliseconds(10))
      clock.advance(milliseconds(10));
  }
  std::vector<int> slots() const {
    std::vector<int> out;
    for (int s = 0; s < 4; ++s) out.push_back(view.itemAt(s));
    return out;
  }
};

TEST(PageViewMotion, CompactFarMoveSwapsSlotsThenCrossesOneSlot) {
  struct Case {
    bool fade;
    milliseconds duration;
    ui::Curve curve;
  };
  for (const Case& c : {Case{false, PageViewMotion::kSlide, ui::curves::easeOut()},
                        Case{true, PageViewMotion::kFade, ui::curves::easeInOut()}}) {
    SCOPED_TRACE(c.fade ? "fade" : "slide");
    Motion m;
    m.view.toPage(P::tools, false, true, c.fade);
    // Slot 2 now shows the first page, and the view stands on it.
    EXPECT_EQ(m.view.page(), 2);
    EXPECT_EQ(m.slots(), (std::vector<int>{2, 1, 0, 3}));
    EXPECT_EQ(m.view.slotOf(0), 2);
    EXPECT_TRUE(m.view.moving());

    m.clock.advance(microseconds(0));
    m.clock.advance(c.duration / 2);
    EXPECT_NEAR(m.view.page(), 2 + c.curve.transform(0.5), 1e-9);
    if (c.fade) {
      // The incoming page stands in place and the outgoing one with it, half faded each.
      const double delta = PageViewMotion::fadeDelta(3, m.view.page(), true);
      EXPECT_NEAR(3 - m.view.page() - delta, 0, 1e-9);
      EXPECT_NEAR(PageViewMotion::fadeDelta(2, m.view.page(), true), -c.curve.transform(0.5), 1e-9);
    } else {
      EXPECT_EQ(PageViewMotion::fadeDelta(3, m.view.page(), false), 0);
    }
    m.clock.advance(c.duration / 2 - microseconds(1));
    EXPECT_LT(m.view.page(), 3);
    m.clock.advance(microseconds(1));
    EXPECT_EQ(m.view.page(), 3);
    EXPECT_FALSE(m.view.moving());
    EXPECT_FALSE(m.view.pageOrder()) << "the natural order is back";
  }
}

TEST(PageViewMotion, NeighboursAndWideWindowsNeedNoSwap) {
  Motion m;
  m.view.toPage(P::proxies, false, true, false);
  EXPECT_FALSE(m.view.pageOrder());
  m.frames(milliseconds(300));
  EXPECT_EQ(m.view.page(), 1);

  // Wide: every change is an immediate jump, whatever the distance.
  m.view.toPage(P::dashboard, false, false, false);
  EXPECT_EQ(m.view.page(), 0);
  m.view.toPage(P::tools, false, false, true);
  EXPECT_EQ(m.view.page(), 3);
  EXPECT_FALSE(m.view.moving());
  EXPECT_FALSE(m.view.pageOrder());
  // And a jump in the compact layout as well.
  m.view.toPage(P::dashboard, true, true, false);
  EXPECT_EQ(m.view.page(), 0);
  EXPECT_FALSE(m.view.moving());
}

TEST(PageViewMotion, ANewerRequestKeepsItsOrderWhenAnOlderMoveEnds) {
  Motion m;
  m.view.toPage(P::tools, false, true, false);  // 0 -> 3 via slot 2
  m.clock.advance(microseconds(0));
  m.clock.advance(milliseconds(200));
  ASSERT_TRUE(m.view.pageOrder());
  ASSERT_GT(m.view.page(), 2.5);
  const int before = m.view.requests();

  // Back to the first page mid-move: the view stands (rounded) on slot 3, whose item is 3;
  // the order is dropped, then a new swap puts item 3 next to the first page.
  m.view.toPage(P::dashboard, false, true, false);
  EXPECT_EQ(m.view.requests(), before + 1);
  ASSERT_TRUE(m.view.pageOrder());
  EXPECT_EQ(m.slots(), (std::vector<int>{0, 3, 2, 1}));
  EXPECT_EQ(m.view.page(), 1);
  m.frames(milliseconds(320));
  EXPECT_EQ(m.view.page(), 0);
  EXPECT_FALSE(m.view.pageOrder());
}

TEST(PageViewMotion, LabelsOutsideTheItemsAndNewItemLists) {
  Motion m;
  // A page of the tools view (more) shows the first item.
  EXPECT_EQ(m.view.indexOf(P::profiles), 0);
  m.view.toPage(P::tools, true, true, false);
  m.view.toPage(P::profiles, false, true, false);
  EXPECT_EQ(m.view.page(), 1) << "the current page swapped next to the first one";
  EXPECT_EQ(m.slots(), (std::vector<int>{0, 3, 2, 1}));
  m.frames(milliseconds(300));
  EXPECT_EQ(m.view.page(), 0);

  // A new item list drops any order and jumps to the current page.
  m.view.toPage(P::tools, false, true, false);
  ASSERT_TRUE(m.view.pageOrder());
  m.view.setLabels({P::dashboard, P::proxies, P::tools}, P::tools);
  EXPECT_FALSE(m.view.pageOrder());
  EXPECT_FALSE(m.view.moving());
  EXPECT_EQ(m.view.page(), 2);

  // No items: nothing moves.
  m.view.setLabels({}, P::tools);
  EXPECT_EQ(m.view.indexOf(P::tools), -1);
  const int requests = m.view.requests();
  m.view.toPage(P::dashboard, false, true, false);
  EXPECT_EQ(m.view.requests(), requests);
}

TEST(PageViewMotion, DisabledAnimationsArriveAtOnce) {
  Motion m;
  m.view.toPage(P::tools, false, true, true, 0.0);
  EXPECT_EQ(m.view.page(), 3);
  EXPECT_FALSE(m.view.moving());
  EXPECT_FALSE(m.view.pageOrder());
}

}  // namespace
}  // namespace tw
