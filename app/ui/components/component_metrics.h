// The layout rules of the small components: cap-centred labels, chip widths, the glyph tile's
// corner ladder and the segmented control's thumb; for QML through the ComponentMetrics singleton.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "ui/text/measure.h"

namespace tw::ui {

// The height of capitals for a font size at a text scale.
double capHeightOf(double fontSize, double textScale);
// Where a child of `baseline` goes in a box of `height` so that the band between its baseline and
// its cap line sits in the middle of the box.
double capCenteredOffset(double height, double capHeight, double baseline);
// The largest of 28, 24, 20, 16, 8 and 4 that is at most a third of the size, else 0.
double iconTileRadius(double size);
// The thumb's horizontal alignment (-1 start .. 1 end) for the chosen segment of `count`.
double segmentThumbAlignment(int index, int count);
// The thumb's distance from the start edge of the track's inner width.
double segmentThumbOffset(double alignment, double innerWidth, int count);
// The label padding of a tonal chip, on each side.
inline constexpr double kTonalChipPaddingX = 6;
inline constexpr double kTonalChipPaddingY = 1;

class ComponentMetrics : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The height of section-sized tonal buttons, which chips share.
  Q_PROPERTY(double sectionHeight READ sectionHeight CONSTANT FINAL)

 public:
  using QObject::QObject;
  double sectionHeight() const;

  Q_INVOKABLE double capHeight(double fontSize, double textScale) const {
    return capHeightOf(fontSize, textScale);
  }
  Q_INVOKABLE double capOffset(double height, double capHeight, double baseline) const {
    return capCenteredOffset(height, capHeight, baseline);
  }
  Q_INVOKABLE double tileRadius(double size) const { return iconTileRadius(size); }
  Q_INVOKABLE double thumbAlignment(int index, int count) const {
    return segmentThumbAlignment(index, count);
  }
  Q_INVOKABLE double thumbOffset(double alignment, double innerWidth, int count) const {
    return segmentThumbOffset(alignment, innerWidth, count);
  }
  // The label's width in emphasized caption 1, measured before layout.
  Q_INVOKABLE double chipLabelWidth(tw::ui::Measure* measure, const QString& label) const;
  // A tonal chip's width: the label plus its padding.
  Q_INVOKABLE double tonalChipWidth(tw::ui::Measure* measure, const QString& label) const {
    return chipLabelWidth(measure, label) + 2 * kTonalChipPaddingX;
  }
  // The adaptive scale (text scale grows layout half as fast), not capped.
  Q_INVOKABLE double adaptiveScale(double textScale) const;
};

}  // namespace tw::ui
