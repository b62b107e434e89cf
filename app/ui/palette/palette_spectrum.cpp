/*
 * Paints the hue and lightness field with its thumb, and turns a position into a colour for the
 * holder. The last pick is remembered with its position, and thumb() uses that position while the
 * holder still has that colour.
 */
#include "ui/palette/palette_spectrum.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "ui/shape/superellipse.h"

namespace tw::ui {

PaletteSpectrum::PaletteSpectrum(QQuickItem* parent) : PalettePickItem(parent) {
  // The thumb depends on the holder too, so bindings on it must be told when the holder is
  // swapped.
  connect(this, &PalettePickItem::holderChanged, this, &PaletteSpectrum::thumbChanged);
}

void PaletteSpectrum::pick(double x, double y, double w, double h) {
  // Stored before the holder changes, because setArgb() emits colorChanged at once and a handler
  // that reads thumb() must find the new pick.
  last_ = palette::spectrumPick(x, y, w, h);
  holder_->setArgb(last_->color);
  // The signal and the repaint can't be left to the holder: along the top edge every pick is
  // white, so the thumb moves while the colour stays and the holder reports nothing.
  emit thumbChanged();
  update();
}

QPointF PaletteSpectrum::thumb() const {
  if (!holder_) return {};
  const palette::Point at =
      palette::spectrumThumb(static_cast<color::Argb>(holder_->argb()), last_);
  return {at.x, at.y};
}

void paintColorThumb(QPainter& p, QPointF centre, QColor colour, double radius) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // The shadow: black at 0.28 fading out over the blur's reach.
  const double reach = radius + 5;
  QRadialGradient shadow(centre + QPointF(0, 1), reach);
  // Alpha 71 is 0.28 of 255. With radius 14 the reach is 19, and the fade starts 11.2 from the
  // shadow's centre, hidden under the disc.
  shadow.setColorAt(radius / reach * 0.8, QColor(0, 0, 0, 71));
  shadow.setColorAt(1, QColor(0, 0, 0, 0));
  p.setBrush(shadow);
  p.drawEllipse(centre + QPointF(0, 1), reach, reach);
  p.setBrush(Qt::white);
  p.drawEllipse(centre, radius, radius);
  p.setBrush(colour);
  p.drawEllipse(centre, radius - 3, radius - 3);
  p.restore();
}

void PaletteSpectrum::paint(QPainter* p) {
  const double w = width(), h = height();
  const QPainterPath box = roundedSuperellipse(QRectF(0, 0, w, h), CornerRadii::all(8));
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  QLinearGradient hues(0, 0, w, 0);
  // Seven stops for six sectors; the last wraps from 360 to 0, so both ends are red.
  for (int k = 0; k <= 6; ++k)
    hues.setColorAt(k / 6.0, QColor::fromRgba(palette::argbOf(
                                 palette::Hsl{1, static_cast<double>((k * 60) % 360), 1, 0.5})));
  p->fillPath(box, hues);
  // White fades out towards the middle and black fades in below it, which reproduces HSL lightness
  // over the pure hues. The two stops around 0.5 switch from clear white to clear black where
  // neither shows.
  QLinearGradient shade(0, 0, 0, h);
  shade.setColorAt(0, QColor(255, 255, 255, 255));
  shade.setColorAt(0.5, QColor(255, 255, 255, 0));
  shade.setColorAt(0.500001, QColor(0, 0, 0, 0));
  shade.setColorAt(1, QColor(0, 0, 0, 255));
  p->fillPath(box, shade);
  p->restore();
  if (!holder_) return;
  const QPointF at = thumb();
  paintColorThumb(*p, QPointF(at.x() * w, at.y() * h), holder_->color(), 14);
}

}  // namespace tw::ui

#include "moc_palette_spectrum.cpp"
