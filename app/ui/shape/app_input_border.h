// AppInputBorder: the text-field outline along the rounded superellipse, leaving a gap in the
// top edge for a floating label.
#pragma once

#include <QMarginsF>
#include <QPainterPath>
#include <optional>

#include "ui/shape/border_side.h"
#include "ui/shape/corner_radii.h"

class QPainter;

namespace tw::ui {

struct LabelGap {
  double start = 0;       // from the start edge, in the text direction
  double extent = 0;      // the label's width
  double percentage = 0;  // how far the label has floated (0 closed .. 1 open)
};

class AppInputBorder {
 public:
  AppInputBorder() = default;
  AppInputBorder(BorderSide side, CornerRadii radii, double gapPadding)
      : side_(side), radii_(radii), gapPadding_(gapPadding) {}
  // The theme's default: a 1-wide black side inside the edge, radius 16, gap padding 4.
  static AppInputBorder standard() { return {BorderSide{}, CornerRadii::all(16), 4}; }

  const BorderSide& side() const { return side_; }
  const CornerRadii& radii() const { return radii_; }
  double gapPadding() const { return gapPadding_; }

  QMarginsF dimensions() const;
  QPainterPath outerPath(const QRectF& rect, Qt::LayoutDirection direction = Qt::LeftToRight) const;
  // The region cut out of the top edge for the label, when a label floats.
  std::optional<QRectF> gapRect(const QRectF& rect, const LabelGap& gap,
                                Qt::LayoutDirection direction) const;
  void paintInterior(QPainter& painter, const QRectF& rect, const QBrush& brush) const;
  void paint(QPainter& painter, const QRectF& rect, const std::optional<LabelGap>& gap,
             Qt::LayoutDirection direction = Qt::LeftToRight) const;

  AppInputBorder scaled(double t) const;
  AppInputBorder copyWith(std::optional<BorderSide> side, std::optional<CornerRadii> radii) const;
  // Towards another input border the target's gap padding is taken; from one, the source's.
  static AppInputBorder lerp(const AppInputBorder& a, const AppInputBorder& b, double t,
                             bool keepTargetGap = true);
  bool operator==(const AppInputBorder&) const = default;

 private:
  BorderSide side_;
  CornerRadii radii_;
  double gapPadding_ = 4;
};

}  // namespace tw::ui
