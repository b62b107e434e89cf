/*
 * Plain arithmetic for placing labels, tiles and a segmented control's thumb, offered to QML by a
 * stateless singleton; chip label widths additionally need a text measure from the caller.
 */
#include "ui/components/component_metrics.h"

#include <QDebug>
#include <cmath>

#include "ui/button/tonal_button_size.h"
#include "ui/layout/layout_metrics.h"
#include "ui/text/measure.h"

namespace tw::ui {

double capHeightOf(double fontSize, double textScale) { return fontSize * textScale * 0.7; }

// For height 32, capitals 10 and baseline 17 the offset is 21 - 17 = 4: the capitals span 11 to
// 21, with 11 free on both sides.
double capCenteredOffset(double height, double capHeight, double baseline) {
  return (height + capHeight) / 2 - baseline;
}

// Size 50 allows at most 16.67 and gets 16; sizes below 12 get 0.
double iconTileRadius(double size) {
  for (double r : {28.0, 24.0, 20.0, 16.0, 8.0, 4.0})
    if (r <= size / 3) return r;
  return 0;
}

// Of three segments, indices 0, 1 and 2 give -1, 0 and 1. A single segment returns early, as count
// - 1 would divide by zero.
double segmentThumbAlignment(int index, int count) {
  if (count <= 1 || index < 0) return 0;
  return 2.0 * index / (count - 1) - 1;
}

// The thumb travels only the width it doesn't fill: alignment 0 in 300 with three segments gives
// half of 200, so 100.
double segmentThumbOffset(double alignment, double innerWidth, int count) {
  if (count <= 0) return 0;
  const double thumb = innerWidth / count;
  return (alignment + 1) / 2 * (innerWidth - thumb);
}

double ComponentMetrics::chipLabelWidth(Measure* measure, const QString& label) const {
  if (!measure) {
    qWarning("chip widths need a measure, which is not available here");
    return 0;
  }
  return measure->sizeOf(label, static_cast<int>(AppTextStyle::caption1), true).width();
}

double ComponentMetrics::sectionHeight() const { return tonalButtonSide(TonalButtonSize::section); }

double ComponentMetrics::adaptiveScale(double textScale) const {
  return tw::ui::adaptiveScale(textScale);
}

}  // namespace tw::ui

#include "moc_component_metrics.cpp"
