#include "ui/brand/aurora_ring_painter.h"

#include <QConicalGradient>
#include <QPainter>
#include <algorithm>

#include "ui/brand/aurora_colors.h"

namespace tw::ui {

namespace {

// Qt's conical gradient runs counter-clockwise; the ring's sweep runs clockwise from 3 o'clock,
// rotated clockwise by the turn.
QConicalGradient sweep(const QPointF& centre, double turn) {
  QConicalGradient g(centre, -turn * 360.0);
  g.setColorAt(0.0, aurora::green());
  g.setColorAt(1.0 / 3, aurora::gold());
  g.setColorAt(2.0 / 3, aurora::deepGreen());
  g.setColorAt(1.0, aurora::green());
  return g;
}

}  // namespace

AuroraRingPainter::AuroraRingPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void AuroraRingPainter::paint(QPainter* p) {
  const QSizeF s = size();
  const QPointF c(s.width() / 2, s.height() / 2);
  const double r = radiusFor(s);
  if (r <= 0) return;
  const QRectF b(c.x() - r, c.y() - r, 2 * r, 2 * r);
  const double l = std::clamp(lit_, 0.0, 1.0);
  const double v = arcOpacity(l, std::clamp(busy_, 0.0, 1.0));
  p->setRenderHint(QPainter::Antialiasing);
  if (l < 1) {
    QColor track = track_;
    track.setAlphaF(track.alphaF() * (1 - l));
    p->setPen(QPen(track, kStroke));
    p->drawEllipse(b);
  }
  if (l == 0 && v == 0) return;
  const QBrush gradient(sweep(c, turn_));
  if (l > 0 && glow_) {
    // A soft glow under the lit ring: widening strokes of falling opacity.
    for (int i = 4; i >= 1; --i) {
      p->setOpacity(l * 0.12);
      p->setPen(QPen(gradient, 12 + i * 6));
      p->drawEllipse(b);
    }
  }
  if (l > 0) {
    p->setOpacity(l);
    p->setPen(QPen(gradient, kStroke));
    p->drawEllipse(b);
  }
  if (v > 0) {
    p->setOpacity(std::clamp(v, 0.0, 1.0));
    p->setPen(QPen(gradient, kStroke, Qt::SolidLine, Qt::RoundCap));
    p->drawArc(b, static_cast<int>(-turn_ * 360.0 * 16), static_cast<int>(-216 * 16));
  }
  p->setOpacity(1);
}

}  // namespace tw::ui
