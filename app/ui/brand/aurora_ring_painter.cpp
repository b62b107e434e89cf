#include "ui/brand/aurora_ring_painter.h"

#include <QConicalGradient>
#include <QPainter>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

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

namespace {

// The sweep's colour at a position of the turn (0..1, counter-clockwise from 3 o'clock), as the
// conical gradient interpolates its stops.
QRgb sweepAt(double t) {
  static const QColor stops[] = {aurora::green(), aurora::gold(), aurora::deepGreen(),
                                 aurora::green()};
  const double scaled = std::clamp(t, 0.0, 1.0) * 3;
  const int i = std::min(static_cast<int>(scaled), 2);
  const double f = scaled - i;
  auto mix = [f](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
  const QColor& a = stops[i];
  const QColor& b = stops[i + 1];
  return qRgb(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

QImage paintGlow(double radius, double dpr) {
  const double half = radius + AuroraRingPainter::kGlowReach;
  const int side = static_cast<int>(std::ceil(2 * half * dpr));
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  // The strength by distance from the circle in steps of 1/8 pixel, and the colour by angle in
  // 1/1024 turns: a few thousand erf and mixes instead of one per pixel.
  constexpr int kPerPixel = 8;
  const int reachSteps = static_cast<int>(std::ceil(AuroraRingPainter::kGlowReach * kPerPixel));
  std::vector<double> strength(static_cast<size_t>(reachSteps) + 1);
  for (int k = 0; k <= reachSteps; ++k)
    strength[static_cast<size_t>(k)] =
        AuroraRingPainter::glowAt(static_cast<double>(k) / kPerPixel);
  constexpr int kTurnSteps = 1024;
  std::vector<QRgb> colour(kTurnSteps + 1);
  for (int k = 0; k <= kTurnSteps; ++k)
    colour[static_cast<size_t>(k)] = sweepAt(static_cast<double>(k) / kTurnSteps);
  constexpr double kTau = 6.283185307179586;
  for (int y = 0; y < side; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const double dy = (y + 0.5) / dpr - half;
    for (int x = 0; x < side; ++x) {
      const double dx = (x + 0.5) / dpr - half;
      const double d = std::abs(std::hypot(dx, dy) - radius);
      const int k = static_cast<int>(std::lround(d * kPerPixel));
      if (k > reachSteps) {
        line[x] = 0;
        continue;
      }
      // Counter-clockwise on screen, where y grows downwards.
      double turn = std::atan2(-dy, dx) / kTau;
      if (turn < 0) turn += 1;
      const QRgb c = colour[static_cast<size_t>(std::lround(turn * kTurnSteps))];
      const int a = static_cast<int>(std::lround(strength[static_cast<size_t>(k)] * 255));
      line[x] = qRgba(qRed(c) * a / 255, qGreen(c) * a / 255, qBlue(c) * a / 255, a);
    }
  }
  return image;
}

}  // namespace

QImage AuroraRingPainter::glowImage(double radius, double dpr) {
  // A handful of sizes in a run (the sign-in mark, the connect button, the about page); the
  // images are implicitly shared, so a ring holding one costs nothing more.
  struct Entry {
    double radius, dpr;
    QImage image;
  };
  static std::mutex mutex;  // rings of several windows paint on their render threads
  static std::vector<Entry> cache;
  std::lock_guard lock(mutex);
  for (const Entry& e : cache)
    if (e.radius == radius && e.dpr == dpr) return e.image;
  if (cache.size() >= 8) cache.erase(cache.begin());
  cache.push_back({radius, dpr, paintGlow(radius, dpr)});
  return cache.back().image;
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
    if (glowRadius_ != r || glowDpr_ != dpr) {
      glowImage_ = glowImage(r, dpr);
      glowRadius_ = r;
      glowDpr_ = dpr;
    }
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
