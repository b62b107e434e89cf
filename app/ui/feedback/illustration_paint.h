// IllustrationPaint: the empty-state picture: a faint large shape, a solid one in front, the
// kind's glyph and three accents, posed at `progress` of the chosen entrance.
#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "ui/feedback/illustration_pose.h"
#include "ui/theme/color_scheme_object.h"
#include "ui/shape/lazy_paint.h"

namespace tw::ui {

struct IllustrationPalette {
  QColor front, glyph, back, dot, blob;
  bool operator==(const IllustrationPalette&) const = default;
};
// The normal palette, or the error palette for the error kind.
IllustrationPalette illustrationPalette(const ColorSchemeObject& colors,
                                        NullStatusIllustration kind);

void paintIllustration(QPainter& painter, QSizeF size, NullStatusIllustration kind,
                       IllustrationEntrance entrance, double t, const IllustrationPalette& palette);

class IllustrationPaint : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int illustration READ illustration WRITE setIllustration NOTIFY lookChanged FINAL)
  // Chosen at random when the item is made; set it to fix one.
  Q_PROPERTY(int entrance READ entrance WRITE setEntrance NOTIFY lookChanged FINAL)
  Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY lookChanged FINAL)
  Q_PROPERTY(tw::ui::ColorSchemeObject* colors READ colors WRITE setColors NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool errorPalette READ errorPalette NOTIFY lookChanged FINAL)

 public:
  explicit IllustrationPaint(QQuickItem* parent = nullptr);

  int illustration() const { return static_cast<int>(kind_); }
  void setIllustration(int value);
  int entrance() const { return static_cast<int>(entrance_); }
  void setEntrance(int value);
  double progress() const { return progress_; }
  void setProgress(double t);
  ColorSchemeObject* colors() const { return colors_; }
  void setColors(ColorSchemeObject* colors);
  bool errorPalette() const { return kind_ == NullStatusIllustration::error; }

  void paint(QPainter* painter) override;

 signals:
  void lookChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  // Whether the item has anything to draw as it stands.
  bool draws() const;

  NullStatusIllustration kind_ = NullStatusIllustration::data;
  IllustrationEntrance entrance_;
  double progress_ = 1;
  QPointer<ColorSchemeObject> colors_;
  LazyPaint lazy_;
};

}  // namespace tw::ui
