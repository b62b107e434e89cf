/*
 * Derives the sidebar's sizes from the window-controls size and the label's two font sizes.
 * SidebarMeasures holds the arithmetic, and SidebarGeometry recomputes the whole set when an input
 * really changes, announcing it with one signal.
 */
#include "ui/sidebar/sidebar_geometry.h"

#include <algorithm>

namespace tw::ui {

SidebarMeasures SidebarMeasures::of(QSizeF windowControls, double fontSize, double scaledFontSize) {
  SidebarMeasures m;
  m.controlsHeight = std::max(0.0, windowControls.height());
  m.rail = std::max(windowControls.width(), 48.0);
  // The inset grows with the rail up to 12. A rail of 80 gives inset 12, glyphInset 16 and
  // labelRoom 132; the minimum rail of 48 gives 4, 8 and 156.
  m.inset = std::min((m.rail - 40) / 2, 12.0);
  m.glyphInset = (m.rail - 2 * m.inset - kGlyph) / 2;
  m.labelRoom = kExtendedWidth - 2 * m.inset - m.glyphInset - 48;
  m.rowHeight = 40 + (scaledFontSize - fontSize);
  m.pitch = m.rowHeight + 4;
  return m;
}

double SidebarMeasures::paneWidth(double v) const { return rail + (kExtendedWidth - rail) * v; }

double SidebarMeasures::labelOpacity(double v) { return std::clamp((v - 0.4) / 0.6, 0.0, 1.0); }

// Row 2 at pitch 44 starts at 88, and 14 centres the indicator, giving 102.
double SidebarMeasures::indicatorTop(int row) const { return row * pitch + (pitch - 16) / 2; }

bool SidebarMeasures::showsTooltip(bool drawnExtended, double v, double labelWidth) const {
  // All three conditions must hold to drop the tooltip, so it stays while the pane is still
  // moving, even for a label that fits.
  return !(drawnExtended && v == 1.0 && labelWidth <= labelRoom);
}

SidebarGeometry::SidebarGeometry(QObject* parent) : QObject(parent) { update(); }

void SidebarGeometry::setWindowControls(QSizeF size) {
  if (controls_ == size) return;
  controls_ = size;
  update();
}

void SidebarGeometry::setFontSize(double size) {
  if (fontSize_ == size) return;
  fontSize_ = size;
  update();
}

void SidebarGeometry::setScaledFontSize(double size) {
  if (scaledFontSize_ == size) return;
  scaledFontSize_ = size;
  update();
}

void SidebarGeometry::update() {
  m_ = SidebarMeasures::of(controls_, fontSize_, scaledFontSize_);
  emit changed();
}

}  // namespace tw::ui

#include "moc_sidebar_geometry.cpp"
