/*
 * Computes where a row's separator line goes so that it covers whole device pixels, and when to
 * redraw it. Overhangs are in device pixels, while thicknesses and line edges are logical.
 */
#include "ui/list/hairline.h"

#include <cmath>

namespace tw::ui::hairline {

double thicknessOf(double dpr) {
  if (!(dpr > 0)) dpr = 1;
  const double pixels = std::max(std::round(0.75 * dpr), 1.0);  // std::round: halves away
  return pixels / dpr;
}

std::optional<double> overhangOf(double globalY, double dpr) {
  const double y = globalY * dpr;
  if (!std::isfinite(y)) return std::nullopt;
  // At ratio 1.5 an edge at 10.3 is 15.45 device pixels, an overhang of 0.45; lineOf then lifts
  // the line by 0.45 / 1.5 = 0.3.
  return y - std::floor(y + 0.001);
}

Span spanOf(double width, std::optional<double> markerLeft, std::optional<double> markerRight,
            bool rtl, double endIndent) {
  if (rtl) return {endIndent, markerRight.value_or(width)};
  return {markerLeft.value_or(0), width - endIndent};
}

Rect lineOf(double rowHeight, double overhang, double dpr) {
  if (!(dpr > 0)) dpr = 1;
  const double bottom = rowHeight - overhang / dpr;
  return {bottom - thicknessOf(dpr), bottom};
}

bool highlighted(bool emphasized, bool pressed, bool focused, bool remote, bool movedByKey) {
  if (emphasized || pressed) return true;
  return focused && (remote || movedByKey);
}

Realign::Step Realign::check(std::optional<double> current) {
  if (!lastOverhang || !current) return Step::idle;
  if (std::abs(*current - *lastOverhang) < 0.01) {
    pendingOverhang.reset();
    return Step::idle;
  }
  // Two successive checks must agree on the new overhang, so a row still moving keeps answering
  // checkAgain.
  if (pendingOverhang && std::abs(*current - *pendingOverhang) < 0.01) {
    if (repaintRequested) return Step::idle;
    repaintRequested = true;
    return Step::repaint;
  }
  pendingOverhang = current;
  return Step::checkAgain;
}

}  // namespace tw::ui::hairline
