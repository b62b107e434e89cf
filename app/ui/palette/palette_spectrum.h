// PaletteSpectrum: hue across, lightness down; the thumb stays under the last pick while the
// colour is the one it made, and stands by hue and lightness otherwise.
#pragma once

#include <optional>

#include "ui/palette/palette_pick_item.h"

namespace tw::ui {

class PaletteSpectrum : public PalettePickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QPointF thumb READ thumb NOTIFY thumbChanged FINAL)

 public:
  explicit PaletteSpectrum(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;
  // The thumb's normalised position.
  QPointF thumb() const;

 signals:
  void thumbChanged();

 protected:
  void pick(double x, double y, double w, double h) override;

 private:
  std::optional<palette::SpectrumPick> last_;
};

// The round colour thumb: a soft shadow, a white disc and the colour inside.
void paintColorThumb(QPainter& painter, QPointF centre, QColor colour, double radius);

}  // namespace tw::ui
