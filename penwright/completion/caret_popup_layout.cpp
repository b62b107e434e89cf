/*
 * Computes the geometry of a popup anchored to a caret, as pure functions without state. The
 * limits from popupConstraints bound the size, popupWidth fits the measured rows into them, and
 * popupPosition places the resulting size. revealOffset separately scrolls the list inside it.
 */
#include "penwright/completion/caret_popup_layout.h"

#include <algorithm>

namespace tw::penwright {

namespace {
constexpr double kMargin = 8;
constexpr double kCaretGap = 4;
constexpr double kMaxExtent = 400;
constexpr double kMinWidth = 160;

double spaceBelow(QSizeF area, QMarginsF insets, QRectF caret) {
  return area.height() - insets.bottom() - kMargin - (caret.bottom() + kCaretGap);
}
double spaceAbove(QMarginsF insets, QRectF caret) {
  return (caret.top() - kCaretGap) - (insets.top() + kMargin);
}
}  // namespace

PopupConstraints popupConstraints(QSizeF area, QMarginsF insets, QRectF caret) {
  // The 16 is kMargin on both sides.
  const double width = area.width() - insets.left() - insets.right() - 16;
  const double height = std::max(spaceBelow(area, insets, caret), spaceAbove(insets, caret));
  return {std::clamp(width, 0.0, kMaxExtent), std::clamp(height, 0.0, kMaxExtent)};
}

QPointF popupPosition(QSizeF area, QMarginsF insets, QRectF caret, QSizeF popup) {
  const double below = spaceBelow(area, insets, caret);
  const double above = spaceAbove(insets, caret);
  double y = caret.bottom() + kCaretGap;
  // Flips only if the other side has more room. In an area 300 high without insets, a caret from
  // 230 to 250 leaves 38 below and 218 above, so a popup 100 high goes to y = 126.
  if (popup.height() > below && below < above) y = caret.top() - kCaretGap - popup.height();
  const double top = insets.top() + kMargin;
  // The inner max keeps the clamp's bounds in order when the popup is taller than the area; the
  // top edge then wins.
  y = std::clamp(y, top, std::max(top, area.height() - insets.bottom() - kMargin - popup.height()));
  const double left = insets.left() + kMargin;
  const double x = std::clamp(
      caret.left(), left, std::max(left, area.width() - insets.right() - kMargin - popup.width()));
  return {x, y};
}

double measuredPopupWidth(const std::vector<double>& labelWidths,
                          const std::vector<double>& detailWidths) {
  double widest = 0;
  for (size_t i = 0; i < labelWidths.size(); ++i) {
    double row = labelWidths[i];
    if (i < detailWidths.size() && detailWidths[i] > 0)
      row += PopupMetrics::kDetailGap + detailWidths[i];
    widest = std::max(widest, row);
  }
  return widest + PopupMetrics::kHorizontalChrome;
}

double popupWidth(double measured, double maxWidth) {
  return std::clamp(measured, std::min(kMinWidth, maxWidth), maxWidth);
}

double revealOffset(int index, double rowExtent, double current, double viewportHeight) {
  const double top = index * rowExtent;
  const double bottomAligned =
      top + rowExtent + 2 * PopupMetrics::kVerticalPadding - viewportHeight;
  // With rows of 32 and a viewport of 108, row 5 starts at 160 and needs an offset of at least 96;
  // from 0 the list moves to 96.
  return std::max(bottomAligned, std::min(current, top));
}

}  // namespace tw::penwright
