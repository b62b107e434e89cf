#include "ui/brand/aurora_ring_painter.h"

#include <QConicalGradient>
#include <QPainter>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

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

double AuroraRingPainter::glowAt(double distance) {
  const double s = kGlowSigma * std::sqrt(2.0);
  const double h = kGlowWidth / 2;
  return 0.5 * (std::erf((distance + h) / s) - std::erf((distance - h) / s));
}

void AuroraRingPainter::makeGlow(double radius, double dpr) {
  const double half = radius + kGlowReach;
  const int side = static_cast<int>(std::ceil(2 * half * dpr));
  glowImage_ = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
  glowImage_.setDevicePixelRatio(dpr);
  glowImage_.fill(Qt::transparent);
  QPainter p(&glowImage_);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(half, half);
  const QBrush gradient(sweep(c, 0));
  // Thin rings side by side, each at the blurred stroke's strength at its distance.
  constexpr double kStep = 1.5;
  for (double d = -kGlowReach + kStep / 2; d < kGlowReach; d += kStep) {
    const double r = radius + d;
    if (r <= 0) continue;
    p.setOpacity(glowAt(d));
    p.setPen(QPen(gradient, kStep));
    p.drawEllipse(c, r, r);
  }
  glowRadius_ = radius;
  glowDpr_ = dpr;
}

void AuroraRingPainter::paint(QPainter* p) {
  const QSizeF s = size() - QSizeF(2 * margin_, 2 * margin_);
  const QPointF c(width() / 2, height() / 2);
  const double r = radiusFor(s);
  if (r <= 0) return;
  const QRectF b(c.x() - r, c.y() - r, 2 * r, 2 * r);
  const double l = std::clamp(lit_, 0.0, 1.0);
  const double v = arcOpacity(l, std::clamp(busy_, 0.0, 1.0));
  p->setRenderHint(QPainter::Antialiasing);
  if (l < 1 && track_.isValid() && track_.alpha() > 0) {
    QColor track = track_;
    track.setAlphaF(track.alphaF() * (1 - l));
    p->setPen(QPen(track, kStroke));
    p->drawEllipse(b);
  }
  if (l == 0 && v == 0) return;
  const QBrush gradient(sweep(c, turn_));
  if (l > 0 && glow_) {
    // The blurred glow under the lit ring; the sweep turns with the ring, so the glow does too.
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    if (glowRadius_ != r || glowDpr_ != dpr) makeGlow(r, dpr);
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->translate(c);
    p->rotate(turn_ * 360.0);
    p->setOpacity(l);
    const double half = r + kGlowReach;
    p->drawImage(QRectF(-half, -half, 2 * half, 2 * half), glowImage_);
    p->restore();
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

#include "moc_aurora_ring_painter.cpp"
