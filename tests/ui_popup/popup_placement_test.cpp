// Placing a popup against its anchor, the safe insets, an avoided rectangle and its pin.
#include <gtest/gtest.h>

#include "ui/popup/popup_placement.h"

namespace tw::ui {
namespace {

const QSizeF kWindow(800, 600);

PopupLayoutInput in(QRectF anchor, QMarginsF insets, PopupPlacement placement,
                    std::optional<QRectF> avoid = std::nullopt, bool mirrored = false) {
  return PopupLayoutInput{anchor, insets, placement, avoid, mirrored};
}

struct Case {
  const char* name;
  PopupLayoutInput input;
  QSizeF popup;
  QPointF expected;
};

// The first case puts the popup's right edge on the anchor's, 340 - 200 = 140, and its top 8
// higher, 200 - 8 = 192. A start at 760 is pulled back to 800 - 16 - 200 = 584. An anchor 4 below
// the window's top gives 4 - 8 = -4, which becomes 0 and not the margin's 16, while a top padding
// of 24 raises that floor to 24. Mirroring swaps the anchor edge that start and end refer to.
TEST(PopupPlacement, PlacesByPlacementThenKeepsInsideTheMargins) {
  const QMarginsF none;
  const QMarginsF padded(0, 24, 0, 0);
  const Case cases[] = {
      {"end edges aligned, 8 above the anchor top",
       in(QRectF(300, 200, 40, 40), none, PopupPlacement::overAnchorEnd),
       {200, 100},
       {140, 192}},
      {"start edges aligned",
       in(QRectF(300, 200, 40, 40), none, PopupPlacement::overAnchorStart),
       {200, 100},
       {300, 192}},
      {"near the right edge: kept 16 inside",
       in(QRectF(760, 100, 32, 32), none, PopupPlacement::overAnchorStart),
       {200, 100},
       {584, 92}},
      {"anchor 4 below an edge without padding: y 0, inside the margin",
       in(QRectF(700, 4, 32, 32), none, PopupPlacement::overAnchorEnd),
       {200, 100},
       {532, 0}},
      {"never above the padding",
       in(QRectF(700, 26, 32, 32), padded, PopupPlacement::overAnchorEnd),
       {200, 100},
       {532, 24}},
      {"too tall: clamped to the top margin",
       in(QRectF(300, 500, 40, 40), none, PopupPlacement::overAnchorEnd),
       {200, 700},
       {140, 16}},
      {"mirrored: end is the left edge",
       in(QRectF(300, 200, 40, 40), none, PopupPlacement::overAnchorEnd, std::nullopt, true),
       {200, 100},
       {300, 192}},
      {"mirrored start",
       in(QRectF(300, 200, 40, 40), none, PopupPlacement::overAnchorStart, std::nullopt, true),
       {200, 100},
       {140, 192}},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh pin: the window size is the same throughout, so a corner held from
    // one case would decide the position in the next.
    PopupPin pin;
    EXPECT_EQ(placePopup(c.input, kWindow, c.popup, pin), c.expected) << c.name;
  }
}

// The order of choice is above the row, below it, then the point itself. A row at 300 gives 300 -
// 8 - 100 = 192. One at 100 would give -8, so the popup goes to 148 + 8 = 156. One from 40 to 540
// leaves room on neither side. With no row, a popup starting at 560 would end at 660, past the
// limit of 584, so it flips to 560 - 100 = 460.
TEST(PopupPlacement, BelowAPointGoesAroundTheAvoidedRow) {
  const QMarginsF none;
  const QRectF row(0, 300, 800, 48);
  const Case cases[] = {
      {"above the row with 8 between",
       in(QRectF(100, 330, 0, 0), none, PopupPlacement::belowPoint, row),
       {200, 100},
       {100, 192}},
      {"below the row when there is no room above",
       in(QRectF(100, 130, 0, 0), none, PopupPlacement::belowPoint, QRectF(0, 100, 800, 48)),
       {200, 100},
       {100, 156}},
      {"no avoided row: below the point",
       in(QRectF(100, 330, 0, 0), none, PopupPlacement::belowPoint),
       {200, 100},
       {100, 330}},
      {"no room below the point: flipped above it",
       in(QRectF(100, 560, 0, 0), none, PopupPlacement::belowPoint),
       {200, 100},
       {100, 460}},
      {"neither above nor below the row: at the point, clamped",
       in(QRectF(100, 330, 0, 0), none, PopupPlacement::belowPoint, QRectF(0, 40, 800, 500)),
       {200, 100},
       {100, 330}},
      {"mirrored: hangs to the left of the point",
       in(QRectF(500, 100, 0, 0), none, PopupPlacement::belowPoint, std::nullopt, true),
       {200, 100},
       {300, 100}},
  };
  for (const Case& c : cases) {
    PopupPin pin;
    EXPECT_EQ(placePopup(c.input, kWindow, c.popup, pin), c.expected) << c.name;
  }
}

TEST(PopupPlacement, AGrowingPopupKeepsItsTopEndCornerUntilTheWindowChanges) {
  for (const bool mirrored : {false, true}) {
    PopupLayoutInput input{
        QRectF(300, 200, 40, 40), {}, PopupPlacement::overAnchorEnd, std::nullopt, mirrored};
    PopupPin pin;
    const QPointF first = placePopup(input, kWindow, {200, 100}, pin);
    const QPointF wider = placePopup(input, kWindow, {260, 180}, pin);
    if (mirrored) {
      EXPECT_EQ(wider, first);  // the top-left corner is the one kept
    } else {
      // The right edge stays at 340, so 60 more in width moves x from 140 to 80, and the extra
      // height grows downward.
      EXPECT_EQ(wider, QPointF(first.x() + 200 - 260, first.y()));
    }
    // A new window size places it afresh.
    const QPointF afresh = placePopup(input, QSizeF(900, 600), {260, 180}, pin);
    // The anchor has not moved, so placing afresh gives 340 - 260 = 80, or the anchor's left edge
    // at 300 when mirrored.
    EXPECT_EQ(afresh, mirrored ? QPointF(300, 192) : QPointF(80, 192));
  }
}

// The route places its popup before the content is measured (zero size): that first placing
// holds no corner, so the measured popup still lines up with its anchor, its start edge on the
// anchor's start edge (a title menu beside a sidebar once went a whole width past it).
TEST(PopupPlacement, APopupNotYetMeasuredPinsNothing) {
  const QRectF title(300, 20, 120, 32);
  struct Growth {
    PopupPlacement placement;
    bool mirrored;
    QPointF expected;
  };
  const Growth cases[] = {
      {PopupPlacement::overAnchorStart, false, {300, 12}},
      {PopupPlacement::overAnchorStart, true, {220, 12}},
      {PopupPlacement::overAnchorEnd, false, {220, 12}},
      {PopupPlacement::overAnchorEnd, true, {300, 12}},
  };
  for (const Growth& c : cases) {
    SCOPED_TRACE(enumText(c.placement).toStdString() + (c.mirrored ? " mirrored" : ""));
    const PopupLayoutInput input = in(title, {}, c.placement, std::nullopt, c.mirrored);
    PopupPin pin;
    // Only the effect on the pin matters here. If the empty popup held its right edge at 300 in
    // the first case, the measured one would land at 300 - 200 = 100 instead of 300.
    placePopup(input, kWindow, {0, 0}, pin);
    EXPECT_FALSE(pin.isHeld());
    EXPECT_EQ(placePopup(input, kWindow, {200, 100}, pin), c.expected);
    EXPECT_TRUE(pin.isHeld()) << "the measured popup holds its corner";
  }
}

TEST(PopupPlacement, RoomIsTheWindowLessInsetsAndMargins) {
  const PopupLayoutInput input =
      in(QRectF(), QMarginsF(10, 20, 30, 40), PopupPlacement::belowPoint);
  // The insets take 10 + 30 across and 20 + 40 down, and the margin of 16 counts twice on each
  // axis, which leaves 728 by 508. In a 20 by 20 window the same sums are negative, and the size
  // stops at 0.
  EXPECT_EQ(popupMaxSize(input, kWindow), QSizeF(800 - 40 - 32, 600 - 60 - 32));
  EXPECT_EQ(popupMaxSize(input, QSizeF(20, 20)), QSizeF(0, 0));
  EXPECT_EQ(enumText(PopupPlacement::belowPoint), "PopupPlacement.belowPoint");
}

}  // namespace
}  // namespace tw::ui
