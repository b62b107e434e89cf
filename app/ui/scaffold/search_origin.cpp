/*
 * Turns rectangles measured on the bar into the span a search field leaves from and the one it
 * settles back into. The span is built once by measure, then only read: positions between its two
 * ends are interpolated on demand. Adding the closed field's rectangle yields a copy, so the
 * original value stays as it was.
 */
#include "ui/scaffold/search_origin.h"

#include <algorithm>

namespace tw::ui {

QRectF lerpRect(const QRectF& a, const QRectF& b, double t) {
  auto mix = [t](double x, double y) { return x + (y - x) * t; };
  return QRectF(QPointF(mix(a.left(), b.left()), mix(a.top(), b.top())),
                QPointF(mix(a.right(), b.right()), mix(a.bottom(), b.bottom())));
}

QRectF liftedRect(const QRectF& rect, double x) {
  const double longest = std::max(rect.width(), rect.height());
  if (longest <= 0) return rect;
  // At x = 1 a 100 by 40 rectangle gets the factor 1.16 and becomes 116 by 46.4; below a longest
  // side of 64 the cap of a quarter applies.
  const double factor = 1 + x * std::min(16 / longest, 0.25);
  const QPointF c = rect.center();
  const double w = rect.width() * factor, h = rect.height() * factor;
  return QRectF(c.x() - w / 2, c.y() - h / 2, w, h);
}

QRectF SearchOrigin::at(double t) const { return lerpRect(start, home, t); }

double SearchOrigin::toField() const {
  return field ? field->center().x() - start.center().x() : 0.0;
}

SearchOrigin SearchOrigin::withField(std::optional<QRectF> rect) const {
  SearchOrigin copy = *this;
  copy.field = rect;
  return copy;
}

std::optional<SearchOrigin> SearchOrigin::measure(const std::optional<QRectF>& swell,
                                                  const std::optional<QRectF>& lead,
                                                  const std::optional<QRectF>& leading,
                                                  double extent) {
  if (!swell) return std::nullopt;
  SearchOrigin o;
  if (leading) {
    const QPointF c = leading->center();
    o.pinch = QRectF(c.x() - extent / 2, c.y() - extent / 2, extent, extent);
  }
  if (!lead) {
    o.start = o.home = *swell;
    o.single = true;
    return o;
  }
  const double top = swell->top(), bottom = swell->bottom();
  // With the group at 0..144, the button's left edge at 96 and extent 48, start spans 0..144 and
  // home 0..96. Equal centres count as a button on the right.
  if (lead->center().x() >= swell->center().x()) {
    o.start = QRectF(QPointF(swell->left(), top), QPointF(lead->left() + extent, bottom));
    o.home = QRectF(QPointF(swell->left(), top), QPointF(lead->left(), bottom));
  } else {
    o.start = QRectF(QPointF(lead->right() - extent, top), QPointF(swell->right(), bottom));
    o.home = QRectF(QPointF(lead->right(), top), QPointF(swell->right(), bottom));
  }
  return o;
}

}  // namespace tw::ui
