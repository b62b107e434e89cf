// The navigation dock's measures: its height and bottom margin, the widest bar, the division of
// the bar into slots and the lens width, label fitting, the lens rectangle and the enlarged touch
// target.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <limits>
#include <optional>

namespace tw::ui {

// 62 at normal text size, growing as much as a 10-point label grows.
double dockHeight(double textScale);
// Never less than 21, else the bottom safe-area inset.
double dockBottomMargin(double safeAreaBottom);
// What the page body keeps clear below it while the dock shows.
double dockInset(double textScale, double safeAreaBottom);
inline constexpr double kDockSideMargin = 21;
inline constexpr double kDockTopMargin = 8;
// 86 per destination plus 16 for fewer than five; unbounded from five on.
double dockMaxWidth(int destinations);

struct DockLayout {
  double inset = 4;      // inner leading edge to the first slot
  double lensWidth = 0;  // the resting lens
  double slot = 0;       // one slot's width

  bool operator==(const DockLayout&) const = default;
};
// The slots of a bar whose inner width (its width − 8) is `inner`: the lens is one slot plus 4 on
// each side, or 84 wide with narrower slots so that at either end it touches the inner edge.
DockLayout dockLayout(double inner, int destinations);

// The label scale for the widest label: 1 when it fits in slot − 4, else down to 0.9.
double dockLabelScale(double slot, double widestLabel);
// Whether a label of that width is still cut (and needs a tooltip) at the scale.
bool dockLabelCut(double slot, double labelWidth, double scale);

// The lens over inner height h at a position in destination units: lifting adds 16 to both
// sides, positive jelly widens and flattens it (1.4 times as strongly in height).
QRectF dockLensRect(double h, double lift, double slot, double position, double jelly,
                    double lensWidth);

// A point up to 8 outside the box lands on the spine at the nearest x (x clamped into
// [s, width − s] with s half the shortest side, y at half the height); farther out, or on an
// empty box, nothing. Points inside are returned unchanged.
std::optional<QPointF> dockHitSlop(const QSizeF& box, QPointF point);

// sign(x)·floor(|x| + 0.5): halves away from zero.
double roundHalfAway(double x);

}  // namespace tw::ui
