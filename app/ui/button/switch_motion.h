// SwitchMotion: the thumb of the on/off switch: where it is, how far it is lifted, and how taps,
// drags, keys and the owner's value move it. The switch never changes its own value: it reports
// the requested value and animates to whatever value the owner passes back.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "ui/button/timed_controller.h"
#include "ui/motion/ticker.h"

namespace tw::ui {

class FrameClock;

// Box 60 wide, 48 high (40 with a shrink-wrapped tap target); track 52 × 32 centred in it.
inline constexpr double kSwitchWidth = 60;
double switchHeight(bool shrinkWrapTarget);
QRectF switchTrack(const QSizeF& box);

// The thumb for a toggle value t, the curved position and the lift p: it stretches flat while
// crossing (24 × 24 to 34 × 22), lifts into (40 + 10s) × (40 − 2s), and travels 20 along the
// track, from the right in right-to-left text.
QRectF switchThumb(const QRectF& track, double t, double position, double lift, bool rtl);

class SwitchMotion {
 public:
  using Changed = std::function<void(bool)>;

  SwitchMotion(FrameClock& clock, bool value);
  ~SwitchMotion();
  SwitchMotion(const SwitchMotion&) = delete;
  SwitchMotion& operator=(const SwitchMotion&) = delete;

  // The owner's callback; absent means the switch is disabled.
  void setOnChanged(Changed onChanged) { onChanged_ = std::move(onChanged); }
  bool enabled() const { return static_cast<bool>(onChanged_); }
  // Reduced motion makes every run instant.
  void setDisableAnimations(bool disable);
  // The owner passed a (possibly new) value back.
  void setValue(bool value);
  // Takes the value at rest, with no run and no lift: a switch not shown yet.
  void jump(bool value);
  bool value() const { return value_; }

  void press();
  void dragStart();
  void drag(double delta, bool rtl);  // 20 px of drag move the thumb over its whole travel
  void release();
  void cancel();
  // Keyboard activation and the accessibility tap action.
  void flip();

  double toggle() const { return toggle_.value(); }
  double position() { return position_.value(); }
  double lift() { return lift_.value(); }
  bool dragging() const { return dragging_; }
  bool liftTimerRunning() const { return liftTimer_.isActive(); }

  // Told after every change of the thumb's position or lift.
  void setOnMotion(std::function<void()> onMotion) { onMotion_ = std::move(onMotion); }

 private:
  void settle();
  void liftAcross();
  void restCurves();
  void tickLiftTimer(std::int64_t elapsedUs);

  FrameClock& clock_;
  TimedController toggle_;
  CurvedValue position_;
  TimedController press_;
  CurvedValue lift_;
  Ticker liftTimer_;
  std::int64_t liftTimerUs_ = 0;
  std::optional<std::uint64_t> settleFrame_;
  Changed onChanged_;
  std::function<void()> onMotion_;
  bool value_;
  bool dragging_ = false;
  bool disableAnimations_ = false;
};

}  // namespace tw::ui
