/*
 * Draws an input field's outline on a rounded superellipse, leaving an opening in the top edge for
 * a floating label. The opening is a clip around the stroke, so the path itself stays whole and
 * the interior fill has no gap. Right-to-left layouts mirror the corner radii and measure the
 * opening from its right edge. Scaling, copying and interpolation return new borders and leave
 * their sources unchanged.
 */
#include "ui/shape/app_input_border.h"

#include <QPainter>
#include <algorithm>

#include "ui/shape/superellipse.h"

namespace tw::ui {

QMarginsF AppInputBorder::dimensions() const {
  // A side that is not solid takes up no room, whatever its width.
  const double w = side_.solid ? side_.width : 0;
  return {w, w, w, w};
}

QPainterPath AppInputBorder::outerPath(const QRectF& rect, Qt::LayoutDirection direction) const {
  return roundedSuperellipse(rect, direction == Qt::RightToLeft ? radii_.mirrored() : radii_);
}

std::optional<QRectF> AppInputBorder::gapRect(const QRectF& rect, const LabelGap& gap,
                                              Qt::LayoutDirection direction) const {
  if (gap.extent <= 0 || gap.percentage == 0) return std::nullopt;
  const double w = side_.solid ? side_.width : 0;
  const QRectF inner = rect.adjusted(w / 2, w / 2, -w / 2, -w / 2);
  const double g = gapPadding_;
  const double e = (gap.extent + 2 * g) * gap.percentage;
  // An extent of 60, padding of 4 and percentage of 0.5 make e 34. Left to right, a start of 12
  // opens from 8 to 42; right to left, a start of 72 fixes the right edge at 76 and opens
  // leftwards from there to 42.
  double s = direction == Qt::RightToLeft ? gap.start + g - e : gap.start - g;
  s = std::max(s, 0.0);
  // Reaches down past the taller top corner, so a label overlapping the curve clears the stroke
  // there too.
  const double h = std::max(radii_.topLeft, radii_.topRight);
  return QRectF(QPointF(inner.left() + s, inner.top() - w),
                QPointF(inner.left() + s + e, inner.top() + h + w));
}

void AppInputBorder::paintInterior(QPainter& painter, const QRectF& rect,
                                   const QBrush& brush) const {
  painter.fillPath(outerPath(rect), brush);
}

void AppInputBorder::paint(QPainter& painter, const QRectF& rect,
                           const std::optional<LabelGap>& gap,
                           Qt::LayoutDirection direction) const {
  if (!side_.solid || side_.width <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (gap) {
    if (auto cut = gapRect(rect, *gap, direction)) {
      QPainterPath keep;
      // Wider than the rectangle by four stroke widths, so the clip spares the parts of the stroke
      // that lie outside it.
      keep.addRect(
          rect.adjusted(-side_.width * 4, -side_.width * 4, side_.width * 4, side_.width * 4));
      QPainterPath hole;
      hole.addRect(*cut);
      painter.setClipPath(keep.subtracted(hole));
    }
  }
  QPen pen(QColor::fromRgba(side_.color), side_.width);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(strokeCentrePath(rect, direction == Qt::RightToLeft ? radii_.mirrored() : radii_,
                                    side_.width, side_.strokeAlign));
  // Also drops the gap's clip, which would otherwise cut whatever the caller paints next.
  painter.restore();
}

AppInputBorder AppInputBorder::scaled(double t) const {
  return {side_.scaled(t), radii_.scaled(t), gapPadding_ * t};
}

AppInputBorder AppInputBorder::copyWith(std::optional<BorderSide> side,
                                        std::optional<CornerRadii> radii) const {
  return {side.value_or(side_), radii.value_or(radii_), gapPadding_};
}

AppInputBorder AppInputBorder::lerp(const AppInputBorder& a, const AppInputBorder& b, double t,
                                    bool keepTargetGap) {
  // The padding is not blended: it comes whole from one end, whatever t is.
  return {BorderSide::lerp(a.side_, b.side_, t), CornerRadii::lerp(a.radii_, b.radii_, t),
          keepTargetGap ? b.gapPadding_ : a.gapPadding_};
}

}  // namespace tw::ui
