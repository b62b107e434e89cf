// ContainerTransform: the open-container route's timing and geometry: its eased progress (the
// closing run mirrors the opening one), the page's fade window, whether a reversal counts as
// closing, and the window that grows from the closed element's rectangle to the whole navigator
// with the element scaled into it.
#pragma once

#include <QPointF>
#include <QRectF>

#include "ui/navigation/route_animation.h"

namespace tw::ui {

// The last two statuses of the route's animation: a direction change mid-flight is an
// interruption, and an interrupted run keeps the opening curve and fade.
class ContainerPhase {
 public:
  void advance(AnimationStatus status) {
    previous_ = last_;
    last_ = status;
  }
  bool interrupted() const { return running(previous_) && running(last_); }
  // Running in reverse, and not because an opening turned round.
  bool closing() const { return last_ == AnimationStatus::reverse && !interrupted(); }
  AnimationStatus last() const { return last_; }

 private:
  static bool running(AnimationStatus s) {
    return s == AnimationStatus::forward || s == AnimationStatus::reverse;
  }
  AnimationStatus previous_ = AnimationStatus::dismissed;
  AnimationStatus last_ = AnimationStatus::dismissed;
};

namespace container {

inline constexpr std::int64_t kDurationUs = 300'000;

// The animation value through the standard easing, flipped while closing; 0 and 1 exactly.
double progress(double value, bool closing);
// The page's opacity: 1 when settled; opening it fades in over 0.2..0.4, closing it fades out
// over 0.8..0.6.
double fade(double value, bool closing, bool settled);
// The window at `progress`: from the closed rectangle (the whole box without one) to the box.
QRectF window(const QRectF& closed, const QRectF& full, double progress);
// The uniform scale that carries the closed element into `window`; 0 when it cannot.
double closedScale(const QRectF& closed, const QRectF& window);
// The window's corner radius: the closed shape's, shrinking to square.
double radius(double closedRadius, double progress);
// The fill of the window: from the closed colour's weight 0 to the page colour's 1.
inline double fillMix(double fade) { return fade; }
// Whether a press lands on the page: inside the rounded window, and never while it is invisible.
bool hits(const QRectF& window, double radius, double fade, QPointF point);

}  // namespace container

}  // namespace tw::ui
