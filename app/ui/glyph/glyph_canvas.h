// GlyphCanvas: paints a named glyph of the catalog (or a computed one) at a fill value and
// colour, flipped when `flip` is set and the glyph allows mirroring.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "ui/glyph/glyph_shape.h"
#include "ui/shape/lazy_paint.h"

namespace tw::ui {

class GlyphCanvas : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY glyphChanged FINAL)
  // The morph value and turn of the computed glyphs ("playPause", "sidebar").
  Q_PROPERTY(double value READ value WRITE setValue NOTIFY glyphChanged FINAL)
  Q_PROPERTY(double turn READ turn WRITE setTurn NOTIFY glyphChanged FINAL)
  Q_PROPERTY(double fill READ fill WRITE setFill NOTIFY lookChanged FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged FINAL)
  // Right-to-left layout: mirrors the glyph when the glyph says it may be mirrored.
  Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool glyphMirrors READ glyphMirrors NOTIFY glyphChanged FINAL)
  Q_PROPERTY(bool flipped READ flipped NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool known READ known NOTIFY glyphChanged FINAL)

 public:
  explicit GlyphCanvas(QQuickItem* parent = nullptr);

  QString name() const { return name_; }
  void setName(const QString& name);
  double value() const { return value_; }
  void setValue(double v);
  double turn() const { return turn_; }
  void setTurn(double t);
  double fill() const { return fill_; }
  void setFill(double f);
  QColor color() const { return color_; }
  void setColor(const QColor& c);
  bool rightToLeft() const { return rightToLeft_; }
  void setRightToLeft(bool rtl);
  bool glyphMirrors() const { return glyph_ && glyph_->mirrored; }
  bool flipped() const { return rightToLeft_ && glyphMirrors(); }
  bool known() const { return glyph_.has_value(); }

  // Set directly from C++ (the illustration), bypassing the name.
  void setGlyph(const Glyph& glyph);

  void paint(QPainter* painter) override;

 signals:
  void glyphChanged();
  void lookChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  // Whether the item has anything to draw as it stands.
  bool draws() const;

  void rebuild();

  QString name_;
  double value_ = 0, turn_ = 0, fill_ = 0;
  QColor color_ = Qt::black;
  bool rightToLeft_ = false;
  std::optional<Glyph> glyph_;
  LazyPaint lazy_;
};

}  // namespace tw::ui
