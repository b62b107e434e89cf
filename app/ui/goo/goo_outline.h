// Goo outlines: pills in a row melted together by waisted necks, and a pill joined to a larger
// rounded shape by a smooth bridge, as one closed path. Pure geometry; no state.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

namespace tw::ui {

// Pills in row order (left to right within rows, rows top to bottom); joints[i] is the merge
// width of pills i and i + 1 (0 or less: not joined). Missing joints count as 0.
QPainterPath gooOutline(const std::vector<QRectF>& pills, const std::vector<double>& joints);

// Shape A (rectangle a with corner radius `radius`) and pill B melted with merge width `merge`;
// `fast` trades precision for speed (64 rays at 0.15 px against 128 at 0.05 px).
QPainterPath gooPairOutline(const QRectF& a, const QRectF& b, bool fast, double radius,
                            double merge);

// How deep all of b lies inside shape A, minus the merge width: 0 or more when every corner of b
// is at least `merge` inside A.
double gooPairDepth(const QRectF& a, const QRectF& b, double radius, double merge);

namespace goo {

// The neck between a left and a right pill side by side, or none when they are too far apart,
// not joined (k ≤ 0) or their cap centres have crossed. May hold several polygons.
std::optional<QPainterPath> neck(const QRectF& left, const QRectF& right, double k);

// The fan of polygons from b's centre over every stretch of the outline that A bends, or none.
std::optional<QPainterPath> bridge(const QRectF& a, const QRectF& b, int rays, double radius,
                                   double k, double tolerance);

// Douglas–Peucker: keeps the ends and every point farther than the tolerance from the chord of
// its stretch; the earliest point wins a tie.
std::vector<QPointF> douglasPeucker(const std::vector<QPointF>& points, double tolerance);

// Distance of p from the line through start and end, or from start when they coincide.
double offChord(QPointF start, QPointF end, QPointF p);

}  // namespace goo

}  // namespace tw::ui
