/*
 * Paints a glyph in passes whose order matters: body fills first, then details, then the strokes
 * of bodies and lines on top. glyphPhase turns the fill value and alpha into the settings the
 * passes share. paintGlyph then draws either straight onto the target or into a temporary image
 * that is composited once. The passes work in grid units with an opaque colour; scale and alpha
 * are applied by paintGlyph alone.
 */
#include "ui/glyph/glyph_painter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace tw::ui {

namespace {

QPen strokePen(const QColor& c, double width) {
  QPen pen(c, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// Scales about the centre of the path's bounds, so the shape grows or shrinks in place. QPainter
// applies the last transform first: centre to origin, scale, then back.
void drawScaled(QPainter& p, const QPainterPath& path, const QBrush& brush, double factor) {
  const QPointF c = path.boundingRect().center();
  p.save();
  p.translate(c);
  p.scale(factor, factor);
  p.translate(-c);
  p.fillPath(path, brush);
  p.restore();
}

// Holds the painter by reference and lives only for one paintPasses call. The colour must be
// opaque, or overlapping passes would show.
class Passes {
 public:
  Passes(QPainter& p, double fill, const QColor& opaque, const GlyphPhase& phase)
      : p_(p), f_(fill), c_(opaque), phase_(phase) {}

  void bodyFill(const QPainterPath& path) {
    if (f_ <= 0) return;
    if (f_ >= 1) {
      p_.fillPath(path, c_);
      return;
    }
    // The stroke straddles the outline and the clip removes its outer half, leaving a rim that
    // grows inwards. The restore lifts the clip again, so that the later outline strokes keep
    // their full width.
    const QRectF b = path.boundingRect();
    p_.save();
    p_.setClipPath(path, Qt::IntersectClip);
    p_.strokePath(path, strokePen(c_, glyphFillStrokeWidth(std::min(b.width(), b.height()), f_)));
    p_.restore();
  }

  void detail(const GlyphShape& shape, const QPainterPath& path) {
    // Above half fill the detail is erased from the body fill below it, which needs the separate
    // layer: Clear on the target itself would punch through to the background.
    const double a = phase_.detail;
    p_.save();
    p_.setCompositionMode(phase_.upper ? QPainter::CompositionMode_Clear
                                       : QPainter::CompositionMode_SourceOver);
    if (shape.filled) {
      drawScaled(p_, path, c_, a);
    } else {
      p_.strokePath(path, strokePen(c_, kGlyphThinStroke * a));
    }
    p_.restore();
  }

  // A filled line shape has no stroke to thicken, so it is scaled by the same ratio instead: at
  // full fill 2.2 / 1.8, about 1.22. A filled body is solid at every fill value.
  void stroke(const GlyphShape& shape, const QPainterPath& path) {
    if (shape.role == GlyphRole::detail) return;
    if (shape.role == GlyphRole::line && shape.filled) {
      drawScaled(p_, path, c_, phase_.weight / kGlyphThinStroke);
    } else if (shape.filled) {
      p_.fillPath(path, c_);
    } else {
      p_.strokePath(
          path, strokePen(c_, shape.role == GlyphRole::body ? kGlyphThinStroke : phase_.weight));
    }
  }

 private:
  QPainter& p_;
  double f_;
  QColor c_;
  GlyphPhase phase_;
};

void paintPasses(QPainter& p, const Glyph& glyph, double fill, const QColor& opaque,
                 const GlyphPhase& phase) {
  Passes passes(p, fill, opaque, phase);
  std::vector<QPainterPath> paths;
  paths.reserve(glyph.shapes.size());
  for (const GlyphShape& s : glyph.shapes) paths.push_back(s.outline());
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (glyph.shapes[i].role == GlyphRole::body) passes.bodyFill(paths[i]);
  // Skipped at 0 because Qt draws a pen of width 0 as a one-pixel line, which would leave a trace
  // of details that should be gone.
  if (phase.detail > 0) {
    for (std::size_t i = 0; i < paths.size(); ++i)
      if (glyph.shapes[i].role == GlyphRole::detail) passes.detail(glyph.shapes[i], paths[i]);
  }
  for (std::size_t i = 0; i < paths.size(); ++i) passes.stroke(glyph.shapes[i], paths[i]);
}

}  // namespace

// At fill 0.25 the weight is 1.9 and details are drawn at 0.5; at 0.75 the weight is 2.1 and they
// are cut out at 0.5. At exactly 0.5 the detail amount is 0, so the switch from drawing to cutting
// does not jump. Values outside 0..1 are clamped.
GlyphPhase glyphPhase(double fill, double alpha) {
  GlyphPhase phase;
  const double f = std::isfinite(fill) ? fill : 0;
  phase.weight =
      kGlyphThinStroke + (kGlyphThickStroke - kGlyphThinStroke) * std::clamp(f, 0.0, 1.0);
  phase.upper = f > 0.5;
  phase.detail = phase.upper ? (f - 0.5) / 0.5 : 1 - f / 0.5;
  phase.detail = std::clamp(phase.detail, 0.0, 1.0);
  phase.layer = alpha < 1 || (phase.upper && phase.detail > 0);
  return phase;
}

// Runs from 1.8, the thin outline's own width, at fill 0 to `side` at fill 1. For side 18 and fill
// 0.5 it gives 9.9, of which 4.95 lies inside the outline.
double glyphFillStrokeWidth(double side, double fill) {
  return 2 * ((side / 2 - 0.9) * fill + 0.9);
}

void paintGlyph(QPainter& painter, QSizeF size, const Glyph& glyph, double fill,
                const QColor& color) {
  const double side = std::min(size.width(), size.height());
  // Written as a negation so that a NaN side is rejected too.
  if (!(side > 0) || !color.isValid()) return;
  const double f = std::isfinite(fill) ? fill : 0;
  QColor opaque = color;
  opaque.setAlphaF(1);
  const GlyphPhase phase = glyphPhase(f, color.alphaF());
  const double scale = side / kGlyphGrid;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (!phase.layer) {
    painter.scale(scale, scale);
    paintPasses(painter, glyph, f, opaque, phase);
    painter.restore();
    return;
  }
  // One layer over the grid square, composited at the colour's alpha: overlapping strokes do not
  // darken and cut-outs erase only the glyph.
  const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // hypot takes the scale out of the transform even when the item is rotated. The floor of 1e-6
  // keeps the layer's own scale above zero.
  const QTransform world = painter.worldTransform();
  const double deviceScale = std::max(std::hypot(world.m11(), world.m12()), 1e-6) * dpr;
  const int px = std::max(1, static_cast<int>(std::ceil(side * deviceScale)));
  QImage layer(px, px, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    QPainter lp(&layer);
    lp.setRenderHint(QPainter::Antialiasing);
    lp.scale(scale * deviceScale, scale * deviceScale);
    paintPasses(lp, glyph, f, opaque, phase);
  }
  // Multiplied, so an opacity already set on the painter still counts. The inner block has ended
  // the layer's painter before the image is drawn.
  painter.setOpacity(painter.opacity() * color.alphaF());
  painter.drawImage(QRectF(0, 0, side, side), layer);
  painter.restore();
}

}  // namespace tw::ui
