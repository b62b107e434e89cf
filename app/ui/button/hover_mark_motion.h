// HoverMarkMotion: the faint pill behind the hovered button of a group: it fades in at the first
// button, slides on a stiff spring from button to button, and fades out where it was.
#pragma once

#include <QRectF>
#include <optional>

#include "ui/motion/listenable.h"
#include "ui/motion/spring.h"
#include "ui/motion/spring_description.h"

namespace tw::ui {

class FrameClock;

// Mass 1, stiffness 2350, damping 92.1 (about 0.13 s with bounce 0.05).
const SpringDescription& markSlideSpring();
// 380 ms without bounce.
const SpringDescription& markFadeSpring();

// Hidden (fade below 0.01), showing at a slot, sliding between slots, fading out at `from`.
// Slots are told apart by an opaque identity. Listeners are told after every spring step.
class HoverMarkMotion final : public Listenable {
 public:
  static constexpr double kVisible = 0.01;

  explicit HoverMarkMotion(FrameClock& clock);

  void enter(const void* slot);
  // Ignored unless the slot holds the mark.
  void leave(const void* slot);

  // The rectangle to paint for the slot's current rectangle (none when the slot has no box),
  // remembered as the last one painted; none while hidden.
  std::optional<QRectF> rect(std::optional<QRectF> target);
  double opacity() const;  // 0.08 × min(fade, 1): the mark's alpha over the on-surface colour

  const void* slot() const { return slot_; }
  bool visible() const { return fade_.value() >= kVisible; }
  double slide() const { return slide_.value(); }
  double fade() const { return fade_.value(); }
  std::optional<QRectF> from() const { return from_; }

 private:
  Spring slide_;
  Spring fade_;
  const void* slot_ = nullptr;
  std::optional<QRectF> from_;
  std::optional<QRectF> last_;
};

}  // namespace tw::ui
