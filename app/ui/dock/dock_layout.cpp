/*
 * Pure arithmetic for the dock's geometry: results depend on the arguments alone. The slot and
 * lens widths that dockLayout works out are the kind of input the label and lens-rectangle
 * functions take.
 */
#include "ui/dock/dock_layout.h"

#include <algorithm>
#include <cmath>

namespace tw::ui {

double dockHeight(double textScale) { return textScale * 10 + 62 - 10; }

double dockBottomMargin(double safeAreaBottom) { return std::max(21.0, safeAreaBottom); }

double dockInset(double textScale, double safeAreaBottom) {
  return dockHeight(textScale) + dockBottomMargin(safeAreaBottom);
}

double dockMaxWidth(int destinations) {
  return destinations < 5 ? 86.0 * std::max(destinations, 0) + 16
                          : std::numeric_limits<double>::infinity();
}

DockLayout dockLayout(double inner, int n) {
  // Also keeps the divisions by n and n - 1 below from dividing by zero.
  if (n <= 1) return {4, inner, inner - 8};
  const double b = (inner - 8) / n;
  if (8 + b >= 84) return {4, 8 + b, b};
  const double lens = std::min(inner, 84.0);
  // For inner 300 and four slots, b is 73 and 81 is under 84, so the lens is 84, the slot 72 and
  // the inset 6. The last slot's centre is then 258, and half a lens more ends exactly at 300.
  const double slot = (inner - lens) / (n - 1);
  return {(lens - slot) / 2, lens, slot};
}

double dockLabelScale(double slot, double widest) {
  const double room = slot - 4;
  // Slot 72 leaves room 68; a label of 80 would need 0.85 and gets 0.9, so dockLabelCut reports it
  // as cut (72 > 68).
  return room >= widest ? 1 : std::max(room / widest, 0.9);
}

bool dockLabelCut(double slot, double labelWidth, double scale) {
  return labelWidth * scale > slot - 4;
}

QRectF dockLensRect(double h, double lift, double slot, double position, double jelly,
                    double lensWidth) {
  const double w = (lensWidth + 16 * lift) * (1 + jelly);
  const double hh = (h + 16 * lift) * (1 - 1.4 * jelly);
  // The left edge is measured from the first slot's leading edge, so the layout's inset is not
  // included.
  const double left = (position + 0.5) * slot - w / 2;
  return QRectF(left, (h - hh) / 2, w, hh);
}

std::optional<QPointF> dockHitSlop(const QSizeF& box, QPointF p) {
  if (QRectF(QPointF(), box).contains(p)) return p;
  if (!(box.width() > 0) || !(box.height() > 0)) return std::nullopt;
  if (!QRectF(-8, -8, box.width() + 16, box.height() + 16).contains(p)) return std::nullopt;
  const double s = std::min(box.width(), box.height()) / 2;
  return QPointF(std::clamp(p.x(), s, std::max(s, box.width() - s)), box.height() / 2);
}

double roundHalfAway(double x) { return std::round(x); }

}  // namespace tw::ui
