/*
 * Paints a capsule progress bar and a radial glow. A setter that changes a value stores it, emits
 * its signal and requests a repaint, and painting then works from the stored fields and the item's
 * size. The glow's base colour also decides whether it counts as opaque, a state shared with
 * opaque_cover and withdrawn on destruction.
 */
#include "ui/brand/aurora_bar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

#include "ui/brand/aurora_colors.h"
#include "ui/layout/opaque_cover.h"
#include "ui/shape/superellipse.h"

namespace tw::ui {

AuroraBar::AuroraBar(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  setImplicitHeight(6);
}

QRectF AuroraBar::fillRect(double width, double height, double value, bool mirrored) {
  // With width 200 and value 0.25 the fill is 50 wide, from x = 0, or from x = 150 when mirrored.
  const double w = width * std::clamp(value, 0.0, 1.0);
  return QRectF(mirrored ? width - w : 0, 0, w, height);
}

void AuroraBar::paint(QPainter* p) {
  p->setRenderHint(QPainter::Antialiasing);
  const QRectF all(0, 0, width(), height());
  if (all.isEmpty()) return;
  p->fillPath(roundedSuperellipse(all, CornerRadii::all(kPillRadius)), track_);
  const QRectF fill = fillRect(width(), height(), value_, mirrored_);
  if (fill.width() <= 0) return;
  QBrush brush;
  if (warn_) {
    brush = QBrush(warnColor_);
  } else {
    // Spans the fill and not the track, so even a short fill runs through all three colours.
    QLinearGradient g(fill.topLeft(), fill.topRight());
    g.setColorAt(0, aurora::green());
    g.setColorAt(0.5, aurora::deepGreen());
    g.setColorAt(1, aurora::gold());
    brush = QBrush(g);
  }
  p->fillPath(roundedSuperellipse(fill, CornerRadii::all(kPillRadius)), brush);
}

AuroraGlow::AuroraGlow(QQuickItem* parent) : QQuickPaintedItem(parent) {
  // The texture maps one texel to one pixel, so nearest sampling reads what filtering would;
  // a software rasterizer (llvmpipe) fills the window with it in about half the time.
  setSmooth(false);
}

AuroraGlow::~AuroraGlow() { opaque_cover::setOpaque(this, false); }

void AuroraGlow::setDark(bool d) {
  if (d == dark_) return;
  dark_ = d;
  emit darkChanged();
  update();
}

void AuroraGlow::setBase(const QColor& c) {
  if (c == base_) return;
  base_ = c;
  // Needs full alpha: at 254 the glow stays a blended layer and the base is not painted.
  setOpaquePainting(base_.isValid() && base_.alpha() == 255);
  opaque_cover::setOpaque(this, opaquePainting());
  emit baseChanged();
  update();
}

QColor AuroraGlow::colorFor(bool dark) {
  QColor c = QColor::fromRgba(dark ? 0xFF0D3B32 : 0xFFCFEFE2);
  c.setAlphaF(dark ? 0.43 : 0.55);
  return c;
}

void AuroraGlow::paint(QPainter* p) {
  const double w = width(), h = height();
  if (w <= 0 || h <= 0) return;
  // Alignment (0, -1.15): above the top edge; radius 1.1 of the shortest side.
  const QPointF centre(w / 2, h / 2 - 1.15 * h / 2);
  // For 400 by 800 the centre is (200, -60) and the radius 440, so the glow ends at y = 380.
  QRadialGradient g(centre, 1.1 * std::min(w, h));
  const QColor c = colorFor(dark_);
  QColor clear = c;
  clear.setAlphaF(0);
  g.setColorAt(0, c);
  g.setColorAt(1, clear);
  if (opaquePainting()) p->fillRect(QRectF(0, 0, w, h), base_);
  p->fillRect(QRectF(0, 0, w, h), g);
}

}  // namespace tw::ui

#include "moc_aurora_bar.cpp"
