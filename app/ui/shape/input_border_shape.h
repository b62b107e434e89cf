// InputBorderShape: a text field's outline drawn by AppInputBorder, with the floating label's
// gap in its top edge.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "ui/shape/lazy_paint.h"

namespace tw::ui {

class InputBorderShape : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color MEMBER color_ NOTIFY lookChanged FINAL)
  Q_PROPERTY(double borderWidth MEMBER width_ NOTIFY lookChanged FINAL)
  Q_PROPERTY(double radius MEMBER radius_ NOTIFY lookChanged FINAL)
  Q_PROPERTY(double gapPadding MEMBER gapPadding_ NOTIFY lookChanged FINAL)
  Q_PROPERTY(double gapStart MEMBER gapStart_ NOTIFY lookChanged FINAL)
  Q_PROPERTY(double gapExtent MEMBER gapExtent_ NOTIFY lookChanged FINAL)
  Q_PROPERTY(double gapPercentage MEMBER gapPercentage_ NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool mirrored MEMBER mirrored_ NOTIFY lookChanged FINAL)

 public:
  explicit InputBorderShape(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

 signals:
  void lookChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  // Whether the item has anything to draw as it stands.
  bool draws() const;

  QColor color_ = Qt::black;
  double width_ = 1, radius_ = 16, gapPadding_ = 4;
  double gapStart_ = 0, gapExtent_ = 0, gapPercentage_ = 0;
  bool mirrored_ = false;
  LazyPaint lazy_;
};

}  // namespace tw::ui
