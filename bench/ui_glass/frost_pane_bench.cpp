// Prints what one pane's frosted capture costs on the software renderer, step by step, for a
// 220 x 64 pane at one and two pixels a unit, beside the floor of copying its pixels once.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <functional>

#include "ui/glass/glass_frost.h"

namespace {

// Microseconds a call, the best of several rounds (the least disturbed by the rest of the machine).
double timeOf(const std::function<void()>& step) {
  double best = 1e30;
  for (int round = 0; round < 7; ++round) {
    QElapsedTimer clock;
    clock.start();
    constexpr int calls = 40;
    for (int i = 0; i < calls; ++i) step();
    // Nanoseconds for the whole round to microseconds a call: 2,000,000 ns over 40 calls is 50 us.
    best = std::min(best, clock.nsecsElapsed() / 1e3 / calls);
  }
  return best;
}

QImage backdropOf(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size.height(); ++y) {
    // Pixels are written straight as 32-bit values; qRgb sets alpha to 255, so the colours need no
    // premultiplying. Pixel (10, 3) becomes (73, 15, 27).
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x)
      line[x] = qRgb((x * 7 + y) % 256, (y * 5) % 256, ((x ^ y) * 3) % 256);
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const tw::ui::LiquidGlassStyle plain;
  tw::ui::LiquidGlassStyle halo = plain;
  halo.blur = 0;
  halo.haloWeight = 0.72;
  halo.haloBlur = 15.6;
  struct Case {
    const char* name;
    tw::ui::LiquidGlassStyle style;
    double dpr;
  };
  // The labels are literals, not read from the style: if the default blur changes, they have to be
  // changed by hand.
  for (const Case& c : {Case{"blur 2.5, 1x", plain, 1}, Case{"blur 2.5, 2x", plain, 2},
                        Case{"halo 15.6, 1x", halo, 1}}) {
    // Pixels, not units: 440 x 128 at two pixels a unit.
    const QSize size(int(220 * c.dpr), int(64 * c.dpr));
    const QImage backdrop = backdropOf(size);
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    tw::ui::FrostShape shape;
    // The shape stays in units at either scale; the painter's scale or toPixels takes it to
    // pixels. The radius of 32 is half the height, so the ends are fully round.
    shape.rect = QRectF(0, 0, 220, 64);
    shape.radius = tw::ui::CornerRadii::all(32);
    shape.style = c.style;
    // Made once outside the timed steps, so paint and compose leave out the cost of the blur.
    const tw::ui::FrostedBackdrop frosted = tw::ui::frostBackdrop(backdrop, c.style, c.dpr);
    // The temporary shares its pixels with backdrop, so detach has to copy them all; without it
    // only a reference would be counted.
    const double copy = timeOf([&] { QImage(backdrop).detach(); });
    const double blur = timeOf([&] { tw::ui::frostBackdrop(backdrop, c.style, c.dpr); });
    const double paint = timeOf([&] {
      QPainter p(&canvas);
      p.scale(c.dpr, c.dpr);
      tw::ui::paintFrostedCapture(p, shape, frosted, shape.rect);
    });
    const QTransform toPixels = QTransform::fromScale(c.dpr, c.dpr);
    // Also made ahead, so compose leaves it out; drawOverlay times it separately.
    const tw::ui::FrostOverlay overlay = tw::ui::frostOverlay(shape, toPixels, size);
    QImage composed;
    const double compose = timeOf([&] {
      tw::ui::composeFrostedCapture(frosted, backdrop, overlay, composed);
      QPainter p(&canvas);
      // No scale here, unlike in paint: the composed image is already in pixels.
      p.drawImage(0, 0, composed);
    });
    const double drawOverlay = timeOf([&] { tw::ui::frostOverlay(shape, toPixels, size); });
    std::printf(
        "%-14s backdrop %6.1f us  painted through the outline %6.1f us  composed %6.1f us"
        "  (overlay drawn %6.1f us; floor: one copy %5.1f us)\n",
        c.name, blur, paint, compose, drawOverlay, copy);
  }
  return 0;
}
