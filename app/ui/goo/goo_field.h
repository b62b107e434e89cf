// The signed distance field behind goo: distances to rounded rectangles and pills, the smooth
// minimum that melts two of them into one shape, and how deep a point lies in the larger shape.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

namespace tw::ui::goo {

// The shorter side, from the absolute width and height (a rectangle may be given flipped).
double shorterSide(const QRectF& r);
double longerSide(const QRectF& r);

// Negative inside, zero on the outline, positive outside; the radius is limited to half the
// shorter side.
double roundedDistance(const QRectF& rect, QPointF p, double radius);
// A pill's corners are half its shorter side.
double pillDistance(const QRectF& rect, QPointF p);

// The polynomial smooth minimum with a blend band of width k: min(a, b) where |a − b| ≥ k, below
// both inside the band, which is what swells the outline between two shapes. Needs k > 0.
double smoothMin(double a, double b, double k);

// Two rectangles stand in one row when their centres are nearer vertically than half the
// smaller height.
bool inRow(const QRectF& a, const QRectF& b);

// How a distance v to the larger shape compares with the merge width k.
enum class Reach { deep, flowing, clear };
// deep below −k, flowing in [−k, k), clear from k on and for a value that is not a number.
Reach reachOf(double v, double k);
QString reachText(Reach reach);  // "_Reach.deep"

}  // namespace tw::ui::goo
