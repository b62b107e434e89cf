// MatrixTransform: a fixed 2-D matrix as one of an item's transforms, for deformations applied
// at paint time (a press swell, the dock's stretch).
#pragma once

#include <QQuickItem>
#include <QTransform>

namespace tw::ui {

class MatrixTransform final : public QQuickTransform {
 public:
  explicit MatrixTransform(QObject* parent = nullptr) : QQuickTransform(parent) {}
  // Updates the item only when the matrix differs.
  void set(const QTransform& transform);
  const QTransform& matrix() const { return transform_; }
  void applyTo(QMatrix4x4* matrix) const override;

 private:
  QTransform transform_;
};

}  // namespace tw::ui
