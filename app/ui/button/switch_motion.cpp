/*
 * Turns taps, drags and owner updates into two animated numbers, how far the thumb has crossed and
 * how far it is lifted, and into the thumb's rectangle. A gesture ends by reporting the opposite
 * value through the owner's callback; the stored value changes only in setValue and jump. Each run
 * ends through settle, which heads for the stored value, so a refused request brings a dragged
 * thumb back. Both controllers notify one motion callback, and a timer lowers the lift after a
 * tap.
 */
#include "ui/button/switch_motion.h"

#include <cmath>

#include "ui/layout/layout_metrics.h"
#include "ui/motion/frame_clock.h"

namespace tw::ui {

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

const Curve& backEaseOut() {
  static const Curve curve = Curve::cubic(0.175, 0.885, 0.32, 1.275);
  return curve;
}

QSizeF lerpSize(QSizeF a, QSizeF b, double t) {
  return QSizeF(a.width() + (b.width() - a.width()) * t,
                a.height() + (b.height() - a.height()) * t);
}

}  // namespace

double switchHeight(bool shrinkWrapTarget) { return shrinkWrapTarget ? 40 : 48; }

QRectF switchTrack(const QSizeF& box) {
  return QRectF((box.width() - 52) / 2, (box.height() - 32) / 2, 52, 32);
}

QRectF switchThumb(const QRectF& track, double t, double position, double lift, bool rtl) {
  // The sine is 0 at both ends and 1 halfway, so the stretch peaks in mid-crossing. On the 52 × 32
  // track, position 0 puts the centre 16 from the leading edge and position 1 puts it 36 from it.
  const double s = std::sin(M_PI * t);
  const QSizeF rest = lerpSize(QSizeF(24, 24), QSizeF(34, 22), s);
  const QSizeF lifted(40 + 10 * s, 40 - 2 * s);
  const QSizeF size = lerpSize(rest, lifted, lift);
  const double inset = track.height() / 2 + (track.width() - track.height()) * position;
  const double cx = rtl ? track.right() - inset : track.left() + inset;
  const double cy = track.center().y();
  return QRectF(cx - size.width() / 2, cy - size.height() / 2, size.width(), size.height());
}

SwitchMotion::SwitchMotion(FrameClock& clock, bool value)
    : clock_(clock),
      toggle_(clock, value ? 1 : 0, milliseconds(300)),
      position_(toggle_, backEaseOut(), backEaseOut().flipped()),
      press_(clock, 0, milliseconds(150)),
      lift_(press_, curves::easeOutCubic(), curves::easeOutCubic()),
      liftTimer_(clock, [this](std::int64_t us) { tickLiftTimer(us); }),
      value_(value) {
  toggle_.addListener([this] {
    if (onMotion_) onMotion_();
  });
  press_.addListener([this] {
    if (onMotion_) onMotion_();
  });
}

SwitchMotion::~SwitchMotion() {
  if (settleFrame_) clock_.removeFrameCallback(*settleFrame_);
}

void SwitchMotion::setDisableAnimations(bool disable) {
  disableAnimations_ = disable;
  toggle_.setDuration(milliseconds(motionDuration(300, disable)));
  press_.setDuration(milliseconds(motionDuration(150, disable)));
}

void SwitchMotion::setValue(bool value) {
  if (value == value_) return;
  value_ = value;
  // A run still under way, such as one after a drag, keeps its curves, because swapping them at a
  // value between 0 and 1 would make the thumb jump.
  if (toggle_.isAtRest()) restCurves();
  // After a drag to 0.7 only 0.3 remains, so the thumb finishes without a new lift.
  if (std::abs(toggle_.value() - (value ? 1 : 0)) > 0.5 && enabled()) liftAcross();
  settle();
}

void SwitchMotion::jump(bool value) {
  value_ = value;
  dragging_ = false;
  liftTimer_.stop();
  press_.setValue(0);
  toggle_.setValue(value ? 1 : 0);
  restCurves();
}

void SwitchMotion::restCurves() { position_.setCurves(backEaseOut(), backEaseOut().flipped()); }

void SwitchMotion::press() {
  liftTimer_.stop();
  press_.forward();
}

void SwitchMotion::dragStart() {
  press();
  dragging_ = true;
  position_.setCurves(Curve::linear(), Curve::linear());
}

void SwitchMotion::drag(double delta, bool rtl) {
  if (!dragging_) return;
  // Five pixels add 0.25. The controller clamps the sum, so dragging past an end stores no surplus
  // to undo.
  toggle_.setValue(toggle_.value() + (rtl ? -delta : delta) / 20);
}

void SwitchMotion::release() {
  if (!dragging_) {
    // A tap.
    flip();
    liftAcross();
    return;
  }
  press_.reverse();
  dragging_ = false;
  // With the value off, a drag to 0.4 slides back unreported, while 0.6 requests on.
  if ((toggle_.value() >= 0.5) == value_) return settle();
  flip();
  // When the owner did not take the new value, the thumb returns to the old one.
  if (settleFrame_) clock_.removeFrameCallback(*settleFrame_);
  // Waiting for a frame gives the owner time to answer before the thumb turns back.
  settleFrame_ = clock_.addFrameCallback([this](std::int64_t) {
    clock_.removeFrameCallback(*settleFrame_);
    settleFrame_.reset();
    settle();
  });
}

void SwitchMotion::cancel() {
  press_.reverse();
  if (!dragging_) return;
  dragging_ = false;
  settle();
}

void SwitchMotion::flip() {
  if (onChanged_) onChanged_(!value_);
}

void SwitchMotion::settle() {
  if (value_)
    toggle_.forward();
  else
    toggle_.reverse();
}

void SwitchMotion::liftAcross() {
  press();
  liftTimerUs_ = std::int64_t(motionDuration(200, disableAnimations_)) * 1000;
  liftTimer_.start();
}

void SwitchMotion::tickLiftTimer(std::int64_t elapsedUs) {
  if (elapsedUs < liftTimerUs_) return;
  liftTimer_.stop();
  press_.reverse();
}

}  // namespace tw::ui
