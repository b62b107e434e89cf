#include "ui/popup/popup_placement.h"

#include <algorithm>

namespace tw::ui {

namespace {

QMarginsF marginsOf(const PopupLayoutInput& input) {
  return input.insets + QMarginsF(kPopupMargin, kPopupMargin, kPopupMargin, kPopupMargin);
}

QRectF mirror(const QRectF& r, double width) {
  return QRectF(width - r.right(), r.top(), r.width(), r.height());
}

// The same input seen with the x axis flipped, so that one left-to-right rule places both.
PopupLayoutInput unmirrored(const PopupLayoutInput& input, double width) {
  if (!input.mirrored) return input;
  PopupLayoutInput flipped = input;
  flipped.anchor = mirror(input.anchor, width);
  if (input.avoid) flipped.avoid = mirror(*input.avoid, width);
  flipped.insets = QMarginsF(input.insets.right(), input.insets.top(), input.insets.left(),
                             input.insets.bottom());
  flipped.mirrored = false;
  return flipped;
}

}  // namespace

QString enumText(PopupPlacement placement) {
  switch (placement) {
    case PopupPlacement::overAnchorEnd:
      return QStringLiteral("PopupPlacement.overAnchorEnd");
    case PopupPlacement::overAnchorStart:
      return QStringLiteral("PopupPlacement.overAnchorStart");
    case PopupPlacement::belowPoint:
      return QStringLiteral("PopupPlacement.belowPoint");
  }
  return {};
}

bool PopupLayoutInput::placesLike(const PopupLayoutInput& other) const {
  return anchor == other.anchor && insets == other.insets && placement == other.placement &&
         avoid == other.avoid && mirrored == other.mirrored;
}

std::optional<QPointF> PopupPin::cornerFor(const PopupLayoutInput& input, QSizeF overall) const {
  if (!input_ || !input_->placesLike(input) || overall_ != overall) return std::nullopt;
  return corner_;
}

void PopupPin::hold(const PopupLayoutInput& input, QSizeF overall, QPointF corner) {
  input_ = input;
  overall_ = overall;
  corner_ = corner;
}

QSizeF popupMaxSize(const PopupLayoutInput& input, QSizeF overall) {
  const QMarginsF m = marginsOf(input);
  return QSizeF(std::max(0.0, overall.width() - m.left() - m.right()),
                std::max(0.0, overall.height() - m.top() - m.bottom()));
}

QPointF placePopup(const PopupLayoutInput& given, QSizeF overall, QSizeF popup, PopupPin& pin) {
  const double W = overall.width(), H = overall.height();
  const double w = popup.width(), h = popup.height();
  const PopupLayoutInput in = unmirrored(given, W);
  const QMarginsF m = marginsOf(in);
  const double lowestTop = H - m.bottom() - h;

  // The pin keeps the top-end corner; in the flipped space that is always the right one.
  double x = 0, y = 0;
  const std::optional<QPointF> pinned = pin.cornerFor(given, overall);
  if (pinned) {
    x = (given.mirrored ? W - pinned->x() : pinned->x()) - w;
    y = pinned->y();
  } else {
    const QRectF& a = in.anchor;
    switch (in.placement) {
      case PopupPlacement::overAnchorEnd:
        x = a.right() - w;
        y = a.top() - 8;
        break;
      case PopupPlacement::overAnchorStart:
        x = a.left();
        y = a.top() - 8;
        break;
      case PopupPlacement::belowPoint:
        x = a.left();
        if (in.avoid && in.avoid->top() - 8 - h >= m.top()) {
          y = in.avoid->top() - 8 - h;
        } else if (in.avoid && in.avoid->bottom() + 8 <= lowestTop) {
          y = in.avoid->bottom() + 8;
        } else {
          y = a.bottom();
          if (a.bottom() > lowestTop && a.top() - h >= m.top()) y = a.top() - h;
        }
        break;
    }
  }

  // An over-anchor popup may come into the top margin next to its anchor, never past the insets.
  const double highestTop = in.placement == PopupPlacement::belowPoint
                                ? m.top()
                                : std::max(in.insets.top(), std::min(m.top(), y));
  x = std::clamp(x, m.left(), std::max(m.left(), W - m.right() - w));
  y = std::clamp(y, highestTop, std::max(highestTop, lowestTop));
  // A popup not measured yet (its content still loading) pins nothing: its corner, taken at
  // zero width, would throw the start edge a whole width past the anchor once it is measured.
  if (!pinned && !popup.isEmpty())
    pin.hold(given, overall, QPointF(given.mirrored ? W - (x + w) : x + w, y));
  return QPointF(given.mirrored ? W - (x + w) : x, y);
}

}  // namespace tw::ui
