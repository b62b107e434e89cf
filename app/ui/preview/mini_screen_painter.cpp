/*
 * Draws a schematic window: a page of blocks, pills and dots, and a navigation bar with four
 * destinations. Lengths are multiples of a unit, a twentieth of the width, so the drawing scales
 * with the item. paintMiniScreen() resolves the scheme's colours and runs Painter, which draws the
 * pages first, then the bar over them, then the destinations on the bar. Painter has Sketch draw
 * each page, directly or into a layer when it is translucent. A glass bar draws the pages a second
 * time into its own image and blurs that, so page drawing must work on whichever painter it is
 * given.
 */
#include "ui/preview/mini_screen_painter.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "ui/glass/liquid_glass_style.h"
#include "ui/shape/superellipse.h"
#include "ui/theme/surface_level.h"

namespace tw::ui {

namespace {

using color::Role;

QColor argb(color::Argb c) { return QColor::fromRgba(c); }
// Replaces the colour's alpha rather than multiplying it; the clamp keeps the value in the range
// setAlphaF() accepts.
QColor withAlpha(QColor c, double alpha) {
  c.setAlphaF(std::clamp(alpha, 0.0, 1.0));
  return c;
}

QPainterPath capsule(const QRectF& r) {
  QPainterPath path;
  // Half the shorter side makes the short ends full half circles: a 170 x 32 bar gets radius 16.
  const double radius = std::min(r.width(), r.height()) / 2;
  path.addRoundedRect(r, radius, radius);
  return path;
}

// A cheap Gaussian stand-in: three box passes each way over a premultiplied image. Reads and
// writes the pixels through one pointer: a per-pixel scanLine() checks for a detach each time.
void boxBlur(QImage& image, double sigma) {
  // A sigma of 4 gives radius 4 and a window of 9 pixels; below about 0.53 the radius rounds to 0
  // and the image stays as it is.
  const int radius = static_cast<int>(std::round(sigma * 0.94));  // three passes ≈ the sigma
  if (radius < 1 || image.isNull()) return;
  const int w = image.width(), h = image.height();
  QRgb* const pixels = reinterpret_cast<QRgb*>(image.bits());
  // Counted in pixels, not bytes, to match the QRgb pointer; a row can be longer than the image is
  // wide.
  const qsizetype stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  // Holds an unblurred copy of the current line, because the pass writes into the image it reads.
  // The longer side makes it fit both directions.
  std::vector<std::array<int, 4>> line(static_cast<size_t>(std::max(w, h)));
  const int span = 2 * radius + 1;
  auto pass = [&](bool horizontal) {
    const int n = horizontal ? w : h, lines = horizontal ? h : w;
    // One pass serves rows and columns: along a row the next pixel is 1 away, down a column a
    // whole stride.
    const qsizetype step = horizontal ? 1 : stride;
    for (int l = 0; l < lines; ++l) {
      QRgb* const first = horizontal ? pixels + l * stride : pixels + l;
      for (int i = 0; i < n; ++i) {
        const QRgb c = first[i * step];
        line[static_cast<size_t>(i)] = {qAlpha(c), qRed(c), qGreen(c), qBlue(c)};
      }
      std::array<int, 4> sum{};
      // The window around pixel 0. Positions outside the line repeat its edge pixel: with radius
      // 2, pixel 0 counts three times, then pixels 1 and 2.
      for (int i = -radius; i <= radius; ++i) {
        const auto& c = line[static_cast<size_t>(std::clamp(i, 0, n - 1))];
        for (int k = 0; k < 4; ++k) sum[k] += c[k];
      }
      // Slides the window instead of summing it anew, so the cost per pixel doesn't grow with the
      // radius. With radius 2, after pixel 5 is written pixel 3 leaves the sum and pixel 8 enters.
      for (int i = 0; i < n; ++i) {
        // Averaging premultiplied channels over the same window keeps each colour at or below its
        // alpha, as the format requires.
        first[i * step] = qRgba(sum[1] / span, sum[2] / span, sum[3] / span, sum[0] / span);
        const auto& out = line[static_cast<size_t>(std::clamp(i - radius, 0, n - 1))];
        const auto& in = line[static_cast<size_t>(std::clamp(i + radius + 1, 0, n - 1))];
        for (int k = 0; k < 4; ++k) sum[k] += in[k] - out[k];
      }
    }
  };
  for (int i = 0; i < 3; ++i) {
    pass(true);
    pass(false);
  }
}

// The same passes over a coverage mask (one byte a pixel).
void boxBlurMask(QImage& mask, double sigma) {
  const int radius = static_cast<int>(std::round(sigma * 0.94));
  if (radius < 1 || mask.isNull()) return;
  const int w = mask.width(), h = mask.height();
  uchar* const bytes = mask.bits();
  // With one byte per pixel the stride in bytes is also the stride in pixels.
  const qsizetype stride = mask.bytesPerLine();
  std::vector<int> line(static_cast<size_t>(std::max(w, h)));
  const int span = 2 * radius + 1;
  auto pass = [&](bool horizontal) {
    const int n = horizontal ? w : h, lines = horizontal ? h : w;
    const qsizetype step = horizontal ? 1 : stride;
    for (int l = 0; l < lines; ++l) {
      uchar* const first = horizontal ? bytes + l * stride : bytes + l;
      for (int i = 0; i < n; ++i) line[static_cast<size_t>(i)] = first[i * step];
      int sum = 0;
      for (int i = -radius; i <= radius; ++i)
        sum += line[static_cast<size_t>(std::clamp(i, 0, n - 1))];
      for (int i = 0; i < n; ++i) {
        first[i * step] = static_cast<uchar>(sum / span);
        sum += line[static_cast<size_t>(std::clamp(i + radius + 1, 0, n - 1))] -
               line[static_cast<size_t>(std::clamp(i - radius, 0, n - 1))];
      }
    }
  };
  for (int i = 0; i < 3; ++i) {
    pass(true);
    pass(false);
  }
}

// A shape's shadow: the shape moved by the offset in the colour, blurred by its radius. One
// colour: only the shape's coverage is blurred, then tinted.
void paintShadow(QPainter& p, const QPainterPath& shape, QPointF offset, QColor colour,
                 double blurRadius) {
  const double sigma = blurRadius * 0.57735 + 0.5;
  // Three sigmas of room on each side let the blur fade out before the image ends; without it the
  // shadow would show a straight edge.
  const QRectF bounds = shape.boundingRect().translated(offset).adjusted(-3 * sigma, -3 * sigma,
                                                                         3 * sigma, 3 * sigma);
  const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QSize pixels = (bounds.size() * dpr).toSize().expandedTo({1, 1});
  QImage mask(pixels, QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter ip(&mask);
    ip.setRenderHint(QPainter::Antialiasing);
    ip.scale(dpr, dpr);
    // `bounds` already includes the offset, so the shape has to move by it too. With sigma 2, a
    // shape's left edge lands 6 units into the mask.
    ip.translate(-bounds.topLeft() + offset);
    ip.fillPath(shape, Qt::black);
  }
  // The blur counts device pixels, hence the factor.
  boxBlurMask(mask, sigma * dpr);
  // Premultiplied first, so that scaling the four channels by coverage gives a valid premultiplied
  // pixel: alpha 200 under coverage 51 becomes 40.
  const QRgb tint = qPremultiply(colour.rgba());
  // Needs no fill, since the loops write each pixel.
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < pixels.height(); ++y) {
    const uchar* in = mask.constScanLine(y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      const int m = in[x];
      out[x] = qRgba(qRed(tint) * m / 255, qGreen(tint) * m / 255, qBlue(tint) * m / 255,
                     qAlpha(tint) * m / 255);
    }
  }
  image.setDevicePixelRatio(dpr);
  p.drawImage(bounds.topLeft(), image);
}

struct Colours {
  QColor page, card, block, inset, primary, onPrimary, onSurface, onSurfaceVariant, shadow;
  bool dark = false;
};
Colours coloursOf(const color::Scheme& s) {
  Colours c;
  c.page = argb(colorOf(SurfaceLevel::page, s));
  c.card = argb(colorOf(SurfaceLevel::card, s));
  c.block = argb(colorOf(SurfaceLevel::block, s));
  c.inset = argb(colorOf(SurfaceLevel::inset, s));
  c.primary = argb(s.orSurface(Role::primary));
  c.onPrimary = argb(s.orSurface(Role::onPrimary));
  c.onSurface = argb(s.orSurface(Role::onSurface));
  c.onSurfaceVariant = argb(s.orRole(Role::onSurfaceVariant, Role::onSurface));
  // A scheme without a shadow colour gets opaque black; the painter then sets its own alpha.
  c.shadow = argb(s.get(Role::shadow).value_or(0xFF000000u));
  c.dark = s.dark;
  return c;
}

class Sketch {
 public:
  // `area` is in painter coordinates, while w_ is its width in units: 17, after margins of 1.5 on
  // both sides of the 20. The painter and colours are kept by reference and must outlive the
  // sketch.
  Sketch(QPainter& p, const Colours& c, QRectF area, double u)
      : p_(p), c_(c), area_(area), u_(u), w_(area.width() / u) {
    ink_ = withAlpha(c.onSurface, 0.72);
    muted_ = withAlpha(c.onSurfaceVariant, 0.4);
    faint_ = withAlpha(c.onSurfaceVariant, 0.16);
  }

  void paint(MiniPage page) {
    // Header buttons, indexed by the page's enum value, so the order here must follow MiniPage.
    static constexpr std::array kButtons{1, 2, 2, 0};
    header(kButtons[static_cast<size_t>(page)]);
    switch (page) {
      case MiniPage::dashboard:
        return dashboard();
      case MiniPage::proxies:
        return proxies();
      case MiniPage::profiles:
        return profiles();
      case MiniPage::tools:
        return tools();
    }
  }

 private:
  // Converts units within the area to painter coordinates: with a unit of 10 and an area starting
  // at (15, 15), x 1 and y 2.8 become 25 and 43.
  QRectF rect(double x, double y, double w, double h) const {
    return {area_.left() + x * u_, area_.top() + y * u_, w * u_, h * u_};
  }
  // `extent` is a height in units that selects the corner radius. With a unit of 10, 5 gives
  // radius 16 and 2.9 gives 8; a radius of 0 falls back to a plain rectangle.
  QPainterPath blockPath(const QRectF& r, double extent) const {
    const double radius = miniBlockRadius(u_, extent);
    if (radius <= 0) {
      QPainterPath path;
      path.addRect(r);
      return path;
    }
    return roundedSuperellipse(r, CornerRadii::all(radius));
  }
  void block(const QRectF& r, QColor colour, double extent = 5) {
    p_.fillPath(blockPath(r, extent), colour);
  }
  void pill(QColor colour, double x, double y, double w, double h) {
    p_.fillPath(capsule(rect(x, y, w, h)), colour);
  }
  void dot(QColor colour, double x, double y, double r) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(colour);
    p_.drawEllipse(rect(x - r, y - r, 2 * r, 2 * r));
  }

  void header(int buttons) {
    pill(ink_, 0, 0.45, 7, 1.1);
    for (int k = 0; k < buttons; ++k) {
      // Buttons run from the right edge inwards: in a width of 17 their centres are at 16 and
      // 13.6.
      dot(c_.card, w_ - 1 - 2.4 * k, 1, 1);
      dot(muted_, w_ - 1 - 2.4 * k, 1, 0.3);
    }
  }

  void speedGraph(const QRectF& tile, QColor colour, double phase) {
    QPainterPath line;
    // Seventeen points trace a sine around 68 % of the tile's height, 0.35 units up and down;
    // `phase` makes the two graphs differ.
    for (int i = 0; i <= 16; ++i) {
      const QPointF pt(tile.left() + tile.width() * i / 16,
                       tile.top() + 0.68 * tile.height() + std::sin(0.9 * i + phase) * 0.35 * u_);
      i == 0 ? line.moveTo(pt) : line.lineTo(pt);
    }
    QPainterPath area = line;
    // Closing the line through the tile's bottom corners turns it into the filled area; the clip
    // below trims it to the rounded corners.
    area.lineTo(tile.bottomRight());
    area.lineTo(tile.bottomLeft());
    area.closeSubpath();
    p_.save();
    p_.setClipPath(blockPath(tile, 2.9), Qt::IntersectClip);
    QColor fill = colour;
    // Multiplies the alpha, so a graph drawn at 0.5 gets a fill of 0.1.
    fill.setAlphaF(colour.alphaF() * 0.2);
    p_.fillPath(area, fill);
    p_.strokePath(line, QPen(colour, 0.15 * u_));
    p_.restore();
  }

  void dashboard() {
    // D is the width two tiles share, after a padding of 1 on both sides and a gap of 0.6. With W
    // at 17, the tiles are 7.2 wide, start at 1 and 8.8, and end at 16.
    const double W = w_, D = W - 2.6;
    const QRectF first = rect(0, 2.8, W, 6.2);
    block(first, c_.card);
    p_.save();
    // The halo below has radius 4.6 and reaches past the card's top, right and bottom edges; the
    // clip cuts it there.
    p_.setClipPath(blockPath(first, 5), Qt::IntersectClip);
    dot(withAlpha(c_.primary, 0.1), W - 3, 5.9, 4.6);
    p_.restore();
    dot(c_.primary, W - 3, 5.9, 1.8);
    pill(c_.onPrimary, W - 3.675, 5.3, 0.35, 1.2);
    pill(c_.onPrimary, W - 2.675, 5.3, 0.35, 1.2);
    pill(muted_, 1, 3.7, 3, 0.7);
    dot(c_.inset, 1.9, 5.8, 0.9);
    pill(ink_, 3.5, 5.1, 5, 0.9);
    pill(c_.inset, 3.5, 6.3, 2.4, 0.7);
    pill(muted_, 1, 7.6, 2.4, 0.7);
    pill(muted_, 4.6, 7.6, 3.6, 0.7);
    block(rect(0, 9.6, W, 5.8), c_.card);
    pill(muted_, 1, 10.5, 4.5, 0.7);
    for (int k = 0; k < 2; ++k) {
      const double x = 1 + k * (D / 2 + 0.6);
      const QRectF tile = rect(x, 11.7, D / 2, 2.9);
      block(tile, c_.inset, 2.9);
      pill(muted_, x + 0.6, 12.25, 2.4, 0.7);
      speedGraph(tile, k == 0 ? withAlpha(c_.primary, 0.5) : c_.primary, 1.7 * k);
    }
    block(rect(0, 16, W, 4.4), c_.card);
    pill(muted_, 1, 16.9, 4, 0.7);
    for (int k = 0; k < 3; ++k) {
      // The same D covers three chips with two gaps of 0.3: with W at 17 they start at 1, 6.1 and
      // 11.2 and end at 16.
      const double x = 1 + k * (D / 3 + 0.3);
      pill(k == 0 ? c_.primary : c_.inset, x, 18.1, D / 3, 1.6);
      dot(k == 0 ? c_.onPrimary : muted_, x + D / 6, 18.9, 0.3);
    }
    block(rect(0, 21, W, 3), c_.card);
    dot(c_.primary, 1.9, 22.5, 0.9);
    pill(muted_, 3.4, 22.1, 2.4, 0.8);
    pill(c_.primary, W - 3.6, 21.8, 2.6, 1.4);
    dot(c_.onPrimary, W - 1.7, 22.5, 0.55);
    // Rows are drawn without asking whether they fit; the clip set in paintPage() cuts what runs
    // past the area.
    for (int k = 0; k < 3; ++k) {
      const double y = 24.6 + 5.1 * k;
      block(rect(0, y, W, 4.5), c_.card);
      pill(muted_, 1, y + 0.9, 3.5 + (k % 2), 0.7);
    }
  }

  void proxies() {
    for (int k = 0; k < 9; ++k) {
      const double y = 2.8 + 3.2 * k;
      block(rect(0, y, w_, 2.6), c_.card);
      dot(c_.inset, 1.5, y + 1.3, 0.8);
      pill(muted_, 3, y + 0.6, 3 + (k % 3), 0.7);
      pill(faint_, 3, y + 1.55, 4, 0.5);
      pill(faint_, w_ - 4.4, y + 1.05, 1.8, 0.5);
      dot(c_.inset, w_ - 1.3, y + 1.3, 0.55);
    }
  }

  void profiles() {
    for (int k = 0; k < 3; ++k) {
      const double y = 2.8 + 3.4 * k;
      block(rect(0, y, w_, 2.8), c_.card);
      pill(muted_, 1, y + 0.7, 3.4 - 0.6 * k, 0.75);
      // Moves left by as much as the name above gets shorter, so the gap between them stays 0.4 in
      // the three rows.
      pill(withAlpha(c_.primary, 0.16), 4.8 - 0.6 * k, y + 0.72, 2.6, 0.7);
      pill(faint_, 1, y + 1.7, 3, 0.5);
      pill(faint_, w_ - 4.1, y + 1.15, 1.6, 0.5);
      if (k == 0) dot(c_.primary, w_ - 1.4, y + 1.4, 0.6);
    }
  }

  void tools() {
    double y = 2.8;
    // `y` runs on through both groups: the first card starts at 4.1 and is 9.6 high, so the second
    // group starts at 14.9.
    for (int n : {4, 7}) {
      pill(faint_, 0.8, y + 0.2, 1.6 + 0.15 * n, 0.5);
      y += 1.3;
      block(rect(0, y, w_, 2.4 * n), c_.card);
      for (int j = 0; j < n; ++j) {
        const double r = y + 2.4 * j;
        dot(muted_, 1.3, r + 1.2, 0.45);
        pill(muted_, 2.6, r + 0.85, 4 + ((n + 3 * j) % 4), 0.7);
        // The last row gets no separator, as the card ends there.
        if (j < n - 1) p_.fillRect(rect(2.6, r + 2.37, w_ - 3.4, 0.06), faint_);
      }
      y += 2.4 * n + 1.2;
    }
  }

  QPainter& p_;
  const Colours& c_;
  QRectF area_;
  double u_;
  double w_;
  QColor ink_, muted_, faint_;
};

class Painter {
 public:
  Painter(QPainter& p, QSizeF size, const MiniScreenLook& look, const Colours& c)
      : p_(p), g_(miniGeometry(size, look.floating)), look_(look), c_(c) {}

  void paint() {
    paintPages(p_);
    const QColor barColour = c_.dark ? c_.block : c_.card;
    const QColor shadow = withAlpha(c_.shadow, 0.12);
    const double u = g_.unit;
    // Glass counts only together with floating; a docked bar is a plain filled rectangle without a
    // shadow.
    if (look_.floating && look_.glass) {
      paintGlassBar(shadow);
    } else if (!look_.floating) {
      p_.fillRect(g_.bar, barColour);
    } else {
      const QPainterPath bar = capsule(g_.bar);
      // Painted before the bar, which then covers the part of the shadow beneath it.
      paintShadow(p_, bar, {0, 0.3 * u}, shadow, u);
      p_.fillPath(bar, barColour);
    }
    paintDestinations();
  }

 private:
  void paintPages(QPainter& p) {
    const double w = g_.size.width(), t = look_.progress;
    p.fillRect(QRectF(QPointF(0, 0), g_.size), c_.page);
    p.save();
    // Intersecting matters for the light/dark split: the caller's diagonal clip must stay in force
    // while a sliding page is kept inside the item.
    p.setClipRect(QRectF(QPointF(0, 0), g_.size), Qt::IntersectClip);
    if (look_.previousPage < 0) {
      paintPage(p, look_.page, 0);
    } else if (look_.fade) {
      paintPage(p, look_.previousPage, 0, 1 - t);
      paintPage(p, look_.page, 0, t);
    } else {
      // A switch to a higher page slides left, to a lower one right. From page 0 to 2 at width 200
      // and progress 0.25, the old page is at -50 and the new one at 150.
      const double d = look_.previousPage > look_.page ? -1 : 1;
      paintPage(p, look_.previousPage, -d * w * t);
      paintPage(p, look_.page, d * w * (1 - t));
    }
    p.restore();
  }

  void paintPage(QPainter& p, int index, double dx, double opacity = 1) {
    const int alpha = static_cast<int>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
    if (alpha == 0) return;
    // With a floating bar pageBottom is 0, so the page runs on beneath the bar; otherwise it stops
    // a margin above it.
    const QRectF area(QPointF(dx + g_.margin, g_.margin),
                      QPointF(dx + g_.size.width() - g_.margin, g_.size.height() - g_.pageBottom));
    // Wraps any index into 0 to 3, negative ones too: 5 becomes 1 and -1 becomes 3.
    const auto page = static_cast<MiniPage>(((index % 4) + 4) % 4);
    // An opaque page needs no layer and is drawn straight onto the target.
    if (alpha == 255) {
      p.save();
      p.setClipRect(area, Qt::IntersectClip);
      Sketch(p, c_, area, g_.unit).paint(page);
      p.restore();
      return;
    }
    // A translucent page goes through one layer, so its overlapping parts fade as one.
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    QImage layer((g_.size * dpr).toSize().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
      QPainter lp(&layer);
      lp.setRenderHint(QPainter::Antialiasing);
      lp.scale(dpr, dpr);
      lp.setClipRect(area);
      Sketch(lp, c_, area, g_.unit).paint(page);
    }
    // Set after painting, because `lp` was scaled by hand; set earlier, the ratio would apply
    // twice. It makes drawImage() below place the layer at logical size.
    layer.setDevicePixelRatio(dpr);
    p.save();
    p.setOpacity(alpha / 255.0);
    p.drawImage(QPointF(0, 0), layer);
    p.restore();
  }

  void paintGlassBar(QColor shadow) {
    const double u = g_.unit;
    const QPainterPath outline = capsule(g_.bar);
    const LiquidGlassStyle style = LiquidGlassStyle::pill(*look_.scheme);
    const double rim = style.rimLight;
    // The shadow outside the bar only.
    p_.save();
    QPainterPath ring;
    ring.addRect(g_.bar.adjusted(-3 * u, -3 * u, 3 * u, 3 * u));
    ring.addPath(outline);
    // With the odd-even rule the bar's outline becomes a hole in the rectangle. The shadow is kept
    // out of the bar, where it would show through the translucent glass.
    ring.setFillRule(Qt::OddEvenFill);
    p_.setClipPath(ring, Qt::IntersectClip);
    paintShadow(p_, outline, {0, 0.3 * u}, shadow, u);
    p_.restore();
    // The pages frosted through the bar.
    p_.save();
    p_.setClipPath(outline, Qt::IntersectClip);
    const double dpr = p_.device() ? p_.device()->devicePixelRatioF() : 1.0;
    QImage frost((g_.bar.size() * dpr).toSize().expandedTo({1, 1}),
                 QImage::Format_ARGB32_Premultiplied);
    frost.fill(Qt::transparent);
    {
      QPainter fp(&frost);
      fp.setRenderHint(QPainter::Antialiasing);
      fp.scale(dpr, dpr);
      // Brings the bar's top left corner to the image's origin, so the image receives just the
      // part of the pages behind the bar.
      fp.translate(-g_.bar.topLeft());
      paintPages(fp);
    }
    boxBlur(frost, 0.4 * u * dpr);
    frost.setDevicePixelRatio(dpr);
    p_.drawImage(g_.bar.topLeft(), frost);
    p_.fillPath(outline, style.tint.toQColor());
    const double s = 0.15 * u;
    QLinearGradient gradient(g_.bar.topLeft(), g_.bar.bottomRight());
    gradient.setColorAt(0, withAlpha(Qt::white, rim));
    gradient.setColorAt(0.5, withAlpha(Qt::white, 0.15 * rim));
    gradient.setColorAt(1, withAlpha(Qt::white, 0.5 * rim));
    // A stroke lies half on either side of its path; insetting the capsule by half the width keeps
    // the rim inside the bar, where the clip would otherwise halve it.
    p_.strokePath(capsule(g_.bar.adjusted(s / 2, s / 2, -s / 2, -s / 2)), QPen(gradient, s));
    p_.restore();
  }

  void paintDestinations() {
    const double u = g_.unit;
    const QRectF& bar = g_.bar;
    const double mid = bar.center().y(), cy = mid - 0.4 * u, slot = bar.width() / 4;
    QColor indicator;
    if (look_.floating && look_.glass)
      indicator = withAlpha(c_.onSurface, c_.dark ? 0.14 : 0.08);
    else
      indicator = c_.dark ? c_.inset : c_.block;
    p_.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
      // The bar is split into four equal slots, and cx is the middle of the slot.
      const double cx = bar.left() + i * slot + slot / 2;
      const bool selected = i == look_.page;
      if (selected) {
        // In a floating bar the indicator nearly fills the slot and sits at the bar's middle; in a
        // docked one it is a small pill behind the dot alone.
        const QSizeF size = look_.floating ? QSizeF(slot - 0.5 * u, g_.barHeight - 0.5 * u)
                                           : QSizeF(2.8 * u, 1.5 * u);
        const QPointF centre(cx, look_.floating ? mid : cy);
        p_.fillPath(capsule(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size)),
                    indicator);
      }
      p_.setBrush(selected ? c_.primary : c_.onSurfaceVariant);
      p_.drawEllipse(QPointF(cx, cy), 0.45 * u, 0.45 * u);
      p_.fillPath(capsule(QRectF(cx - 0.85 * u, mid + 0.8 * u - 0.175 * u, 1.7 * u, 0.35 * u)),
                  selected ? c_.primary : withAlpha(c_.onSurfaceVariant, 0.6));
    }
  }

  QPainter& p_;
  MiniGeometry g_;
  const MiniScreenLook& look_;
  const Colours& c_;
};

}  // namespace

// Only the bar's vertical place depends on the height. At width 200 the unit is 10 and the margin
// 15: a floating bar is 32 high and ends 15 above the bottom, a docked one is 36 high and spans
// the full width.
MiniGeometry miniGeometry(QSizeF size, bool floating) {
  MiniGeometry g;
  g.size = size;
  g.unit = size.width() / 20;
  g.margin = 1.5 * g.unit;
  g.barHeight = (floating ? 3.2 : 3.6) * g.unit;
  g.pageBottom = floating ? 0 : g.barHeight;
  const double w = size.width(), h = size.height();
  g.bar = floating ? QRectF(QPointF(g.margin, h - g.margin - g.barHeight),
                            QPointF(w - g.margin, h - g.margin))
                   : QRectF(QPointF(0, h - g.barHeight), QPointF(w, h));
  return g;
}

double miniBlockRadius(double unit, double extent) {
  const double r = unit * extent / 3;
  // Steps run from large to small, so the first that fits is the radius rounded down: 16.7 gives
  // 16, and a value below 4 gives square corners.
  for (double step : {28.0, 24.0, 20.0, 16.0, 8.0, 4.0})
    if (r >= step) return step;
  return 0;
}

void paintMiniScreen(QPainter& painter, QSizeF size, const MiniScreenLook& look) {
  if (!look.scheme || size.isEmpty()) return;
  // Must stay alive until paint() returns, as Painter and Sketch hold it by reference.
  const Colours colours = coloursOf(*look.scheme);
  // Pen, brush and clip changes end with restore(), so a caller can paint a second look with the
  // same painter.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  Painter(painter, size, look, colours).paint();
  painter.restore();
}

}  // namespace tw::ui
