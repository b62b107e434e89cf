// PathSink: receives the moves, lines, curves and closes of a path being written.
#pragma once

#include <QPointF>

class QPainterPath;

namespace tw::ui {

class PathSink {
 public:
  virtual ~PathSink() = default;
  virtual void moveTo(QPointF p) = 0;
  virtual void lineTo(QPointF p) = 0;
  virtual void quadTo(QPointF control, QPointF p) = 0;
  virtual void cubicTo(QPointF c1, QPointF c2, QPointF p) = 0;
  virtual void close() = 0;
};

// Forwards every element to a painter path unchanged.
class PathWriter final : public PathSink {
 public:
  explicit PathWriter(QPainterPath& path) : path_(path) {}
  void moveTo(QPointF p) override;
  void lineTo(QPointF p) override;
  void quadTo(QPointF control, QPointF p) override;
  void cubicTo(QPointF c1, QPointF c2, QPointF p) override;
  void close() override;

 private:
  QPainterPath& path_;
};

}  // namespace tw::ui
