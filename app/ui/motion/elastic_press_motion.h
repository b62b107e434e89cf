// ElasticPressMotion: the springs of a surface that swells when pressed or hovered, leans toward
// a dragging pointer with growing resistance, and springs back when released.
#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>

#include "ui/motion/listenable.h"
#include "ui/motion/press_transform.h"
#include "ui/motion/spring.h"

namespace tw::ui {

class FrameClock;

struct ElasticPressOptions {
  bool enabled = true;           // pressing and hovering swell the surface
  bool pullBeyondEdges = false;  // pull by how far the pointer left the surface, not by travel
  double grow = 16;              // pixels along the longest side at full swell
  std::optional<double> reach;   // limit of the pull; 0.21875 × the shortest side when absent

  bool operator==(const ElasticPressOptions&) const = default;
};

// Positions are in the surface item's own coordinates. Idle → pressed → released (the swell still
// rising) → settling (heading back to 0) → idle; a press during settling swells again from where
// the swell is. Listeners are told after every change of any of the four springs.
class ElasticPressMotion final : public Listenable {
 public:
  using Options = ElasticPressOptions;

  // The swell must have risen this far before a released press lets it fall back.
  static constexpr double kSettleThreshold = 0.975;
  static constexpr double kHoverSwell = 0.4;

  explicit ElasticPressMotion(FrameClock& clock, Options options = {});

  const Options& options() const { return options_; }
  // Takes effect from the next event; a running swell is left to finish.
  void setOptions(const Options& options);

  // Pointer events that hit the surface. Only the pointer that started a press moves or ends it;
  // a press needs the primary button and an enabled surface.
  void pointerDown(int pointer, bool primaryButton, QPointF position);
  void pointerMove(int pointer, QPointF position, const QRectF& surface);
  void pointerEnd(int pointer);  // up or cancel

  // What popup menus, anchor boxes and hover sources drive directly.
  void press(QPointF position);                        // only when enabled
  void drag(QPointF position, const QRectF& surface);  // whether enabled or not
  void release();
  void hover(bool entering);

  double lift() const { return combinedLift(lift_.value(), hover_.value()); }
  double pressAmount() const { return lift_.value(); }
  QPointF pull() const { return QPointF(pullX_.value(), pullY_.value()); }
  PressDeformation deformation() const { return {lift(), pull(), options_.grow}; }

  bool isPressed() const { return pointer_.has_value(); }
  bool isSettling() const { return settling_; }
  int hovers() const { return hovers_; }
  bool isMoving() const;

 private:
  void swell(QPointF position);
  void settle();
  void springHover();

  Options options_;
  Spring lift_;
  Spring hover_;
  Spring pullX_;
  Spring pullY_;
  std::optional<int> pointer_;
  int hovers_ = 0;
  QPointF origin_;
  bool settling_ = false;
};

}  // namespace tw::ui
