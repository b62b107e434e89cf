/*
 * Keeps a 2-D matrix and multiplies it, widened to 4×4, onto the matrix passed in.
 */
#include "ui/button/matrix_transform.h"

#include <QMatrix4x4>

namespace tw::ui {

void MatrixTransform::set(const QTransform& transform) {
  if (transform == transform_) return;
  transform_ = transform;
  update();
}

void MatrixTransform::applyTo(QMatrix4x4* matrix) const { *matrix *= QMatrix4x4(transform_); }

}  // namespace tw::ui
