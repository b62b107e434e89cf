// Where the completion popup goes: below the caret when it fits, above it when there is more
// room there, always inside the editor's visible area with an 8-pixel margin; at most 400
// pixels either way, and as wide as its longest row (at least 160 where that much fits).
#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace tw::penwright {

struct PopupConstraints {
  double maxWidth = 0;
  double maxHeight = 0;
};

// `area`: the editor's visible size; `insets`: the part the popup must keep out of (the text
// area's top padding at the top).
PopupConstraints popupConstraints(QSizeF area, QMarginsF insets, QRectF caret);
// The popup's top-left for its size.
QPointF popupPosition(QSizeF area, QMarginsF insets, QRectF caret, QSizeF popup);

// Sizes of the popup's list, from the editor's font size (none: 0).
struct PopupMetrics {
  double fontSize = 0;
  double rowExtent() const { return fontSize > 0 ? fontSize * 2 + 4 : 32; }
  double detailFontSize() const { return fontSize > 0 ? fontSize * 0.85 : 14 * 0.85; }
  static constexpr double kHorizontalChrome = 36;  // list padding 8 + row padding 10, each side
  static constexpr double kDetailGap = 16;
  static constexpr double kVerticalPadding = 6;
};

// The widest row (label, and gap and detail when there is one) plus the chrome.
double measuredPopupWidth(const std::vector<double>& labelWidths,
                          const std::vector<double>& detailWidths);
// The measured width clamped between min(160, max) and max.
double popupWidth(double measured, double maxWidth);
// The list's content offset that keeps row `index` in view: the smallest move from `current`.
double revealOffset(int index, double rowExtent, double current, double viewportHeight);

}  // namespace tw::penwright
