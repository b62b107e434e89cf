/*
 * Holds one optional glyph and paints it in a centred square. The glyph comes either from the
 * catalogue, through rebuild() with name, value and turn, or directly from setGlyph(). Fill,
 * colour and direction affect only the painting, so their setters repaint without a new lookup.
 */
#include "ui/glyph/glyph_canvas.h"

#include <QPainter>
#include <QDebug>
#include <cmath>

#include "ui/glyph/glyph_catalog.h"
#include "ui/glyph/glyph_painter.h"

namespace tw::ui {

GlyphCanvas::GlyphCanvas(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void GlyphCanvas::setName(const QString& name) {
  if (name == name_) return;
  name_ = name;
  rebuild();
}

void GlyphCanvas::setValue(double v) {
  if (v == value_) return;
  value_ = v;
  // Other names skip the lookup, but the value is stored and passed on at the next rebuild.
  if (name_ == u"playPause" || name_ == u"sidebar") rebuild();
}

void GlyphCanvas::setTurn(double t) {
  if (t == turn_) return;
  turn_ = t;
  if (name_ == u"playPause") rebuild();
}

void GlyphCanvas::setFill(double f) {
  // NaN differs from itself, so without the second test, setting NaN again would repaint every
  // time.
  if (f == fill_ || (std::isnan(f) && std::isnan(fill_))) return;
  fill_ = f;
  emit lookChanged();
  update();
}

void GlyphCanvas::setColor(const QColor& c) {
  if (c == color_) return;
  color_ = c;
  emit lookChanged();
  update();
}

void GlyphCanvas::setRightToLeft(bool rtl) {
  if (rtl == rightToLeft_) return;
  rightToLeft_ = rtl;
  emit lookChanged();
  update();
}

void GlyphCanvas::setGlyph(const Glyph& glyph) {
  // The name stays as it was, so a later rebuild() replaces this glyph with the one looked up by
  // name.
  glyph_ = glyph;
  emit glyphChanged();
  emit lookChanged();
  update();
}

void GlyphCanvas::rebuild() {
  glyph_ = name_.isEmpty() ? std::nullopt : glyphFor(name_, value_, turn_);
  // An empty name is a deliberate blank and gives no warning.
  if (!name_.isEmpty() && !glyph_)
    qWarning("glyph '%s' is not available in this build", qPrintable(name_));
  emit glyphChanged();
  emit lookChanged();
  update();
}

void GlyphCanvas::paint(QPainter* painter) {
  if (!glyph_) return;
  // A 40 x 24 item gets a 24-pixel square, shifted 8 pixels to the right.
  const double side = std::min(width(), height());
  painter->save();
  // A square of the shorter side, centred in the item.
  painter->translate((width() - side) / 2, (height() - side) / 2);
  if (flipped()) {
    // Moving to the right edge before negating x maps x to side - x, so the mirrored glyph stays
    // inside the square.
    painter->translate(side, 0);
    painter->scale(-1, 1);
  }
  paintGlyph(*painter, QSizeF(side, side), *glyph_, fill_, color_);
  painter->restore();
}

bool GlyphCanvas::draws() const { return glyph_.has_value() && color_.alpha() > 0; }

QSGNode* GlyphCanvas::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  // The base class's paint and release steps are passed as callbacks, so lazy_ decides when they
  // run, given whether there is anything to draw.
  return lazy_.node(
      *this, old, draws(), [&] { return QQuickPaintedItem::updatePaintNode(old, data); },
      [this] { QQuickPaintedItem::releaseResources(); });
}

void GlyphCanvas::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickPaintedItem::itemChange(change, data);
  if (change == ItemVisibleHasChanged && lazy_.shownStale(data.boolValue)) update();
}

}  // namespace tw::ui

#include "moc_glyph_canvas.cpp"
