/*
 * Paints one dock frame from a DockPaintInput and keeps no state between calls. Positions start as
 * leading-edge coordinates inside the padding, and place() mirrors and shifts them into the bar's
 * own. The layers go from back to front: surface, lens background, hover highlight, glass lens,
 * slots. A slot that meets the lens is painted twice under complementary clips, plain outside the
 * outline and magnified inside it. The public rectangle queries use the same geometry as the
 * painting, so callers and pixels agree.
 */
#include "ui/dock/dock_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <algorithm>

#include "ui/glyph/glyph_painter.h"
#include "ui/shape/corner_radii.h"
#include "ui/shape/superellipse.h"

namespace tw::ui {

namespace {

constexpr double kPad = 4;
constexpr double kGlyph = 28;

QPainterPath pill(const QRectF& r) {
  return roundedSuperellipse(r.normalized(), CornerRadii::all(kPillRadius));
}

double innerWidth(const DockPaintInput& in) { return in.size.width() - 2 * kPad; }
double innerHeight(const DockPaintInput& in) { return in.size.height() - 2 * kPad; }

// From leading-edge inner coordinates to the bar's own.
QRectF place(const DockPaintInput& in, const QRectF& r) {
  // Mirroring starts from the right edge, so the result is a left edge again: with an inner width
  // of 300, a slot from 0 to 60 lands at 240, and at 244 after the padding.
  const double left = in.rtl ? innerWidth(in) - r.right() : r.left();
  return QRectF(left + kPad, r.top() + kPad, r.width(), r.height());
}

QTransform motion(const DockPaintInput& in, int index, const QRectF& box, double scale) {
  // Parallax is a fraction of the slot's width; a slot past the end of the list does not shift.
  double a = index < static_cast<int>(in.parallax.size()) ? in.parallax[index] * box.width() : 0;
  if (in.rtl) a = -a;
  QTransform t;
  if (scale == 1 && a == 0) return t;
  // QTransform applies the last call first: the box's centre moves to the origin, is scaled there,
  // moves back, and only then shifts. The scale therefore never enlarges the parallax.
  t.translate(a, 0);
  t.translate(box.center().x(), box.center().y());
  t.scale(scale, scale);
  t.translate(-box.center().x(), -box.center().y());
  return t;
}

bool misses(const QRectF& r, const QRectF& t) {
  // Rectangles that merely share an edge count as missing each other.
  return t.right() <= r.left() || r.right() <= t.left() || t.bottom() <= r.top() ||
         r.bottom() <= t.top();
}

void paintContent(QPainter& p, const DockPaintInput& in, int index, const QRectF& box,
                  const QColor& color) {
  const DockSlotContent& slot = in.entries[index];
  // Glyph, gap and label are centred as one block: with a label height of 14.5 it is 44.5 high, so
  // a box of 56 leaves 5.75 above.
  const double contentHeight = kGlyph + 2 + in.labelHeight;
  const double top = box.top() + (box.height() - contentHeight) / 2;
  if (slot.glyph) {
    p.save();
    p.translate(box.center().x() - kGlyph / 2, top);
    paintGlyph(p, QSizeF(kGlyph, kGlyph), *slot.glyph, 1, color);
    p.restore();
  }
  const QRectF labelBox(box.left() + 2, top + kGlyph + 2, box.width() - 4, in.labelHeight);
  p.setFont(in.labelFont);
  p.setPen(color);
  const QString text =
      QFontMetricsF(in.labelFont).elidedText(slot.label, Qt::ElideRight, labelBox.width());
  p.drawText(labelBox, Qt::AlignCenter | Qt::TextSingleLine, text);
}

}  // namespace

QRectF dockLensInBar(const DockPaintInput& in) {
  const QRectF r = dockLensRect(innerHeight(in), in.lift, in.layout.slot, in.lens, in.jelly,
                                in.layout.lensWidth);
  return place(in, r.translated(in.layout.inset, 0));
}

QRectF dockSlotInBar(const DockPaintInput& in, int index) {
  return place(
      in, QRectF(in.layout.inset + index * in.layout.slot, 0, in.layout.slot, innerHeight(in)));
}

bool dockSlotMissesLens(const DockPaintInput& in, int index) {
  const QRectF box = dockSlotInBar(in, index);
  const QRectF t = dockLensInBar(in).adjusted(4, 0, -4, 0);
  const QRectF outside = motion(in, index, box, 1).mapRect(box);
  const QRectF inside = motion(in, index, box, 1 + 0.16 * in.lift).mapRect(box);
  return misses(outside, t) && misses(inside, t);
}

namespace {

void paintUnderLens(QPainter& p, const DockPaintInput& in, const QRectF& lens) {
  p.fillPath(pill(lens), in.lensBackground);

  // The clamp keeps the alpha within the range setAlphaF accepts, even if hoverShow leaves 0..1.
  const double highlight = std::clamp(0.08 * in.hoverShow, 0.0, 1.0);
  if (highlight > 0) {
    QColor c = in.highlight;
    c.setAlphaF(highlight);
    const double left =
        in.layout.inset + (in.hover + 0.5) * in.layout.slot - in.layout.lensWidth / 2;
    p.fillPath(pill(place(in, QRectF(left, 0, in.layout.lensWidth, innerHeight(in)))), c);
  }

  if (in.glass && in.lift > 0) {
    const QPainterPath glassLens = pill(lens);
    paintOutlineShadows(p, glassLens, lens, in.lensShadows);
    p.fillPath(glassLens, in.glassLens);
  }
}

void paintSlots(QPainter& p, const DockPaintInput& in, const QRectF& lens) {
  const int count = static_cast<int>(in.entries.size());
  const QPainterPath lensPath = pill(lens);
  const QRectF narrowed = lens.adjusted(4, 0, -4, 0);
  for (int i = 0; i < count; ++i) {
    const QRectF box = dockSlotInBar(in, i);
    const QTransform mo = motion(in, i, box, 1);
    // A lift below 0 counts as 0, so the content inside the lens is never smaller than outside; a
    // lift of 1 magnifies it to 1.16.
    const QTransform mi = motion(in, i, box, 1 + 0.16 * std::max(0.0, in.lift));
    const QRectF outside = mo.mapRect(box);
    if (misses(outside, narrowed) && misses(mi.mapRect(box), narrowed)) {
      p.save();
      p.setTransform(mo, true);
      paintContent(p, in, i, box, in.content);
      p.restore();
      continue;
    }
    QPainterPath around;
    // The clip must hold both the shifted content and its resting box, with 2 to spare on each
    // side.
    around.addRect(outside.united(box).adjusted(-2, -2, 2, 2));
    p.save();
    // Both clips are set before the motion transform. Set after it, the lens outline would shift
    // and grow along with the content, and the two halves would no longer meet.
    p.setClipPath(around.subtracted(lensPath), Qt::IntersectClip);
    p.setTransform(mo, true);
    paintContent(p, in, i, box, in.content);
    p.restore();
    p.save();
    p.setClipPath(lensPath, Qt::IntersectClip);
    p.setTransform(mi, true);
    paintContent(p, in, i, box, in.lensContent);
    p.restore();
  }
}

}  // namespace

void paintDock(QPainter& p, const DockPaintInput& in) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const int count = static_cast<int>(in.entries.size());
  const QRectF lens = dockLensInBar(in);
  if (in.part != DockPaintInput::Part::content) {
    const QPainterPath surface = pill(QRectF(QPointF(), in.size));
    paintOutlineShadows(p, surface, QRectF(QPointF(), in.size), in.shadows);
    p.fillPath(surface, in.surface);
    // An empty dock still shows its surface, but has no slot for a lens or highlight to sit on.
    if (count == 0) return;
    paintUnderLens(p, in, lens);
  }
  if (in.part == DockPaintInput::Part::under || count == 0) return;
  paintSlots(p, in, lens);
}
}  // namespace tw::ui
