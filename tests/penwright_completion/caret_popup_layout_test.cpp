// Where the popup goes beside the caret, how wide it is and how its list keeps the highlight in
// view.

#include <gtest/gtest.h>

#include "penwright/completion/caret_popup_layout.h"

namespace tw::penwright {
namespace {

const QMarginsF kInsets(0, 10, 0, 0);  // the text area's top padding

TEST(CaretPopupLayout, WidthStaysBetweenItsFloorAndTheArea) {
  struct Case {
    double area;
    std::vector<double> labels;
    std::vector<double> details;
    double width;
  };
  const Case cases[] = {
      {800, {20, 30}, {0, 0}, 160},  // short rows still get 160
      {800, {100}, {50}, 202},       // label, gap 16, detail, chrome 36
      {800, {900}, {0}, 400},        // never beyond 400
      {300, {900}, {0}, 284},        // nor beyond the area less 16
      {150, {10}, {0}, 134},         // the floor gives way to a narrow area
  };
  for (const auto& c : cases) {
    const auto limits = popupConstraints({c.area, 600}, kInsets, QRectF(10, 100, 2, 20));
    EXPECT_EQ(popupWidth(measuredPopupWidth(c.labels, c.details), limits.maxWidth), c.width)
        << c.area;
  }
}

TEST(CaretPopupLayout, BelowWhenItFitsAboveWhenThereIsMoreRoom) {
  const QSizeF area(800, 600);
  struct Case {
    double caretTop;
    double popupHeight;
    double y;
  };
  const Case cases[] = {
      {100, 200, 124},  // below: caret bottom + 4
      {500, 200, 296},  // too tall below, more room above: caret top - 4 - height
      {500, 50, 524},   // fits below
      // Equal room (below = above = 273): stays below, pushed up by the clamp to 600-8-300.
      {295, 300, 292},
  };
  for (const auto& c : cases) {
    const QRectF caret(40, c.caretTop, 2, 20);
    const QPointF at = popupPosition(area, kInsets, caret, QSizeF(200, c.popupHeight));
    EXPECT_EQ(at.y(), c.y) << c.caretTop;
    EXPECT_EQ(at.x(), 40);
  }
  // Near the right edge the popup moves left to stay inside the area.
  EXPECT_EQ(popupPosition(area, kInsets, QRectF(780, 100, 2, 20), QSizeF(200, 100)).x(), 592);
  // The top inset and margin hold the popup down.
  EXPECT_EQ(popupPosition(area, kInsets, QRectF(40, 30, 2, 20), QSizeF(200, 580)).y(), 18);
}

TEST(CaretPopupLayout, HeightLimitIsTheLargerSideUpTo400) {
  const auto limits = popupConstraints({800, 600}, kInsets, QRectF(0, 100, 2, 20));
  EXPECT_EQ(limits.maxHeight, 400);
  const auto tight = popupConstraints({800, 200}, kInsets, QRectF(0, 100, 2, 20));
  EXPECT_EQ(tight.maxHeight, 78);  // below: 200 - 8 - 124 = 68; above: 96 - 18 = 78
  EXPECT_EQ(popupConstraints({800, 200}, kInsets, QRectF(0, 60, 2, 20)).maxHeight, 108);
}

TEST(CaretPopupLayout, RevealMovesJustEnough) {
  const double row = 36;
  const double viewport = 3 * row + 12;
  // Below the visible rows: the row's bottom plus the padding meets the viewport's bottom.
  EXPECT_EQ(revealOffset(5, row, 0, viewport), 5 * row + row + 12 - viewport);
  // Above them: its top at the viewport's top.
  EXPECT_EQ(revealOffset(1, row, 4 * row, viewport), row);
  // Already in view: no move.
  EXPECT_EQ(revealOffset(2, row, row, viewport), row);
}

TEST(CaretPopupLayout, MetricsWithoutAFontSize) {
  EXPECT_EQ(PopupMetrics{}.rowExtent(), 32);
  EXPECT_DOUBLE_EQ(PopupMetrics{}.detailFontSize(), 11.9);
  EXPECT_EQ(PopupMetrics{16}.rowExtent(), 36);
  EXPECT_DOUBLE_EQ(PopupMetrics{16}.detailFontSize(), 13.6);
}

}  // namespace
}  // namespace tw::penwright
