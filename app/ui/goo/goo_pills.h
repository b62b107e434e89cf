// The pills of a goo surface for one paint: sorted into rows, joined by merge widths that grow
// with the press, the cached outline, and where the surface's glow sits.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

namespace tw::ui {

struct GooPill {
  double lift = 0;  // press amount of the nearest press transform above the pane, or 0
  QRectF rect;      // painted bounds in the surface's coordinates

  bool operator==(const GooPill&) const = default;
};

// Drops empty rectangles, sorts by the centre's y, groups rows (each record against its row's
// first), sorts each row by the centre's x, and flattens the rows again.
std::vector<GooPill> gooRows(std::vector<GooPill> pills);

// At rest the merge width is 8; a fully pressed pill joins its row neighbours with 16. Pills in
// different rows get 0.
inline constexpr double kGooMerge = 8;
std::vector<double> gooJoints(const std::vector<GooPill>& rows);

// The outline is costly: it is computed again only when the rectangles or joints change.
class GooOutlineCache {
 public:
  const QPainterPath& outline(const std::vector<QRectF>& rects, const std::vector<double>& joints);
  int computations() const { return computations_; }

 private:
  std::optional<std::vector<QRectF>> rects_;
  std::vector<double> joints_;
  QPainterPath path_;
  int computations_ = 0;
};

// The pill with the greatest lift, the first in row order on a tie; none for no pills.
std::optional<GooPill> gooLeadPill(const std::vector<GooPill>& rows);
// The pointer when it lies inside the lead pill, else the pill's centre.
QPointF gooGlowPoint(const GooPill& lead, std::optional<QPointF> pointer);

}  // namespace tw::ui
