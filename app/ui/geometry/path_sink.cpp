/*
 * Passes each element straight to the painter path, which is held by reference and so must outlive
 * the writer.
 */
#include "ui/geometry/path_sink.h"

#include <QPainterPath>

namespace tw::ui {

void PathWriter::moveTo(QPointF p) { path_.moveTo(p); }

void PathWriter::lineTo(QPointF p) { path_.lineTo(p); }

void PathWriter::quadTo(QPointF control, QPointF p) { path_.quadTo(control, p); }

void PathWriter::cubicTo(QPointF c1, QPointF c2, QPointF p) { path_.cubicTo(c1, c2, p); }

void PathWriter::close() { path_.closeSubpath(); }

}  // namespace tw::ui
