/*
 * Blends between two rectangles with one spring while another fades the mark. rect() records each
 * rectangle it returns, and enter() and leave() start from that record, so a change halfway
 * through a slide goes on from where the mark was last painted.
 */
#include "ui/button/hover_mark_motion.h"

#include <algorithm>

namespace tw::ui {

const SpringDescription& markSlideSpring() {
  static const SpringDescription spring{1, 2350, 92.10591729091024};
  return spring;
}

const SpringDescription& markFadeSpring() {
  static const SpringDescription spring = *SpringDescription::withDuration(0.38, 0);
  return spring;
}

HoverMarkMotion::HoverMarkMotion(FrameClock& clock) : slide_(clock, 1), fade_(clock, 0) {
  slide_.addListener([this] { notifyListeners(); });
  fade_.addListener([this] { notifyListeners(); });
}

void HoverMarkMotion::enter(const void* slot) {
  slot_ = slot;
  from_ = visible() ? last_ : std::nullopt;
  if (!from_) {
    // Shows up at the slot without sliding.
    slide_.jumpTo(1);
  } else {
    slide_.jumpTo(0);
    slide_.springTo(markSlideSpring(), 1);
  }
  fade_.springTo(markFadeSpring(), 1);
}

void HoverMarkMotion::leave(const void* slot) {
  if (!slot || slot != slot_) return;
  slot_ = nullptr;
  from_ = last_;
  fade_.springTo(markFadeSpring(), 0);
}

std::optional<QRectF> HoverMarkMotion::rect(std::optional<QRectF> target) {
  if (!visible()) {
    last_.reset();
    return std::nullopt;
  }
  // After leave() no slot holds the mark, so the caller's target is dropped and from_ is painted
  // while the fade runs out.
  if (!slot_) target.reset();
  std::optional<QRectF> r;
  if (!target) {
    r = from_;
  } else if (!from_) {
    r = target;
  } else {
    const double t = slide_.value();
    const QRectF& a = *from_;
    const QRectF& b = *target;
    // With left edges at 0 and 100, t = 0.25 gives 25, and a spring overshoot to 1.02 gives 102.
    r = QRectF(QPointF(a.left() + (b.left() - a.left()) * t, a.top() + (b.top() - a.top()) * t),
               QPointF(a.right() + (b.right() - a.right()) * t,
                       a.bottom() + (b.bottom() - a.bottom()) * t));
  }
  last_ = r;
  return r;
}

double HoverMarkMotion::opacity() const { return 0.08 * std::min(fade_.value(), 1.0); }

}  // namespace tw::ui
