/*
 * Passes the dock's measures and shadows on to QML, converting two results: an infinite width
 * becomes -1 and the shadow vector becomes a QList.
 */
#include "ui/dock/dock_metrics.h"

#include <cmath>

#include "ui/dock/dock_layout.h"
#include "ui/dock/dock_look.h"
#include "ui/theme/color_scheme_object.h"

namespace tw::ui {

double DockMetrics::heightOf(double textScale) const { return dockHeight(textScale); }

double DockMetrics::bottomMarginOf(double safeAreaBottom) const {
  return dockBottomMargin(safeAreaBottom);
}

double DockMetrics::insetOf(double textScale, double safeAreaBottom) const {
  return dockInset(textScale, safeAreaBottom);
}

double DockMetrics::maxWidth(int destinations) const {
  const double w = dockMaxWidth(destinations);
  return std::isinf(w) ? -1 : w;
}

QList<OutlineShadow> DockMetrics::dockShadows(ColorSchemeObject* colors) const {
  if (!colors) return {};
  // The qualified name is needed: inside this method the plain name finds the method itself and
  // hides the free function.
  const std::vector<OutlineShadow> shadows = tw::ui::dockShadows(colors->scheme());
  return {shadows.begin(), shadows.end()};
}

}  // namespace tw::ui

#include "moc_dock_metrics.cpp"
