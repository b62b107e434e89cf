/*
 * Paints the picture back to front: two shapes, the glyph, then the accents, with sizes and
 * distances taken from the shorter side so that it scales with the item. The pose functions give
 * the state at t and drawShape() places unit-square outlines on the canvas. The item's setters
 * skip equal values, then signal and ask for a repaint, and the scene-graph overrides go through
 * lazy_, which is told whether a colour scheme is set.
 */
#include "ui/feedback/illustration_paint.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/feedback/illustration_shapes.h"
#include "ui/glyph/glyph_catalog.h"
#include "ui/glyph/glyph_painter.h"

namespace tw::ui {

namespace {

QColor timesAlpha(QColor c, double factor) {
  c.setAlphaF(std::clamp(c.alphaF() * factor, 0.0, 1.0));
  return c;
}

void drawShape(QPainter& p, QPointF at, double size, double rotation, const QPainterPath& path,
               const QColor& color) {
  // Written as a negation so that a NaN size stops here too.
  if (!(size > 0)) return;
  p.save();
  // The path meets these steps in reverse: its centre moves to the origin, then it is scaled,
  // turned and carried to `at`. In another order it would turn about a corner.
  p.translate(at);
  p.rotate(rotation * 180 / std::numbers::pi);
  p.scale(size, size);
  p.translate(-0.5, -0.5);
  p.fillPath(path, color);
  p.restore();
}

}  // namespace

IllustrationPalette illustrationPalette(const ColorSchemeObject& c, NullStatusIllustration kind) {
  // The values follow the field order front, glyph, back, dot, blob.
  if (kind == NullStatusIllustration::error)
    return {c.errorContainer(), c.onErrorContainer(), c.error(), c.error(), c.errorContainer()};
  return {c.primaryContainer(), c.onPrimaryContainer(), c.primary(), c.tertiary(),
          c.tertiaryContainer()};
}

void paintIllustration(QPainter& p, QSizeF size, NullStatusIllustration kind,
                       IllustrationEntrance entrance, double t,
                       const IllustrationPalette& palette) {
  const double s = std::min(size.width(), size.height());
  if (!(s > 0)) return;
  const QPointF c(size.width() / 2, size.height() / 2);
  const IllustrationArt art = illustrationArt(kind);
  const IllustrationPose pose = illustrationPoseAt(entrance, t);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // At rest with s = 200 the back shape is 168 across and the front 144, which leaves a faint rim
  // about 12 wide.
  drawShape(p, c, 0.84 * s * pose.back.scale, pose.back.rotation,
            illustrationShapePath(art.shape, pose.back.morph),
            timesAlpha(palette.back, 0.14 * pose.back.opacity));
  drawShape(p, c, 0.72 * s * pose.front.scale, pose.front.rotation,
            illustrationShapePath(art.shape, pose.front.morph),
            timesAlpha(palette.front, pose.front.opacity));
  if (pose.glyph.scale > 0) {
    if (const Glyph* glyph = glyphNamed(QString::fromLatin1(art.glyph))) {
      const double side = 0.4 * s * pose.glyph.scale;
      p.save();
      // The offset is a fraction of s, not of the glyph's side, so the glyph's growth does not
      // alter the distance it travels.
      p.translate(c.x() - side / 2, c.y() + pose.glyph.offset * s - side / 2);
      paintGlyph(p, QSizeF(side, side), *glyph, pose.glyph.fill,
                 timesAlpha(palette.glyph, pose.glyph.opacity));
      p.restore();
    }
  }
  for (IllustrationAccent accent :
       {IllustrationAccent::blob, IllustrationAccent::dot, IllustrationAccent::ring}) {
    const AccentPose a = illustrationAccentAt(entrance, accent, t);
    // An accent has scale 0 until its own time window opens.
    if (a.scale <= 0) continue;
    const AccentRest rest = accentRest(accent);
    // Polar form lets the pose swing an accent around the centre and pull it inwards; an offset of
    // 0 and a distance of 1 give back the rest point.
    const double angle = std::atan2(rest.y, rest.x) + a.angleOffset;
    const double length = std::hypot(rest.x, rest.y) * s * a.distance;
    const QPointF at = c + QPointF(std::cos(angle), std::sin(angle)) * length;
    const double diameter = s * rest.size * a.scale;
    switch (accent) {
      case IllustrationAccent::ring: {
        const double stroke = 0.28 * diameter;
        p.setPen(QPen(palette.back, stroke));
        p.setBrush(Qt::NoBrush);
        // The pen straddles its outline, so the stroke is taken off to keep the outer edge at the
        // diameter: 10 gives a stroke of 2.8 and radii of 3.6.
        p.drawEllipse(at, (diameter - stroke) / 2, (diameter - stroke) / 2);
        break;
      }
      case IllustrationAccent::dot:
        p.setPen(Qt::NoPen);
        p.setBrush(palette.dot);
        p.drawEllipse(at, diameter / 2, diameter / 2);
        break;
      case IllustrationAccent::blob:
        // The pose's rotation ends at 0, so the blob rests with a tilt of 15 degrees.
        drawShape(p, at, diameter, a.rotation + std::numbers::pi / 12,
                  illustrationShapePath(IllustrationShape::cookie4), palette.blob);
        break;
    }
  }
  p.restore();
}

IllustrationPaint::IllustrationPaint(QQuickItem* parent)
    : QQuickPaintedItem(parent), entrance_(randomEntrance()) {
  setAntialiasing(true);
}

void IllustrationPaint::setIllustration(int value) {
  const NullStatusIllustration kind = illustrationFrom(value);
  if (kind == kind_) return;
  kind_ = kind;
  emit lookChanged();
  update();
}

void IllustrationPaint::setEntrance(int value) {
  // The upper bound is the last entrance's number and has to follow the enumeration.
  const auto e = static_cast<IllustrationEntrance>(std::clamp(value, 0, 2));
  if (e == entrance_) return;
  entrance_ = e;
  emit lookChanged();
  update();
}

void IllustrationPaint::setProgress(double t) {
  if (t == progress_) return;
  progress_ = t;
  emit lookChanged();
  update();
}

void IllustrationPaint::setColors(ColorSchemeObject* colors) {
  if (colors == colors_) return;
  colors_ = colors;
  emit lookChanged();
  update();
}

void IllustrationPaint::paint(QPainter* painter) {
  // The QPointer becomes null when the scheme is destroyed, so a late paint draws nothing.
  if (!colors_) return;
  paintIllustration(*painter, size(), kind_, entrance_, progress_,
                    illustrationPalette(*colors_, kind_));
}

bool IllustrationPaint::draws() const { return !colors_.isNull(); }

QSGNode* IllustrationPaint::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  // The base-class calls are qualified; a plain updatePaintNode() here would call this override
  // again.
  return lazy_.node(
      *this, old, draws(), [&] { return QQuickPaintedItem::updatePaintNode(old, data); },
      [this] { QQuickPaintedItem::releaseResources(); });
}

void IllustrationPaint::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickPaintedItem::itemChange(change, data);
  // boolValue is meaningful only for a visibility change, so the kind of change is tested first.
  if (change == ItemVisibleHasChanged && lazy_.shownStale(data.boolValue)) update();
}

}  // namespace tw::ui

#include "moc_illustration_paint.cpp"
