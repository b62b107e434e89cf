/*
 * Turns pointer events into spring goals and reports changes through tell(), so the owner can read
 * the new spring values. One captured pointer runs through pointerDown, pointerMove and
 * pointerEnd: press picks a slot, slide and fling may change it, release commits it. Springs also
 * feed each other: the lens drives the jelly, and lens and lift together decide when the lens
 * drops. Many steps check pointer_, pressed_ or hoverAt_, so the order in which handlers set and
 * clear them matters. Positions depend on the size given to setSize.
 */
#include "ui/dock/dock_motion.h"

#include <algorithm>
#include <cmath>

#include "ui/motion/rubber_band.h"
#include "ui/motion/springs.h"

namespace tw::ui {

namespace {

constexpr double kSlideThreshold = 18;
constexpr double kEndGive = 0.35;  // at most this much of a slot beyond either end
// After a release the lens drops only once the lift has reached this value and the lens is within
// kDropArrival of its goal.
constexpr double kDropLift = 0.975;
constexpr double kDropArrival = 0.04;

int clampIndex(int i, int count) { return std::clamp(i, 0, std::max(0, count - 1)); }

}  // namespace

DockMotion::DockMotion(FrameClock& clock, int destinations, int selectedIndex)
    : clock_(clock),
      count_(std::max(0, destinations)),
      selectedRaw_(selectedIndex),
      lens_(clock, clampIndex(selectedIndex, destinations)),
      lift_(clock, 0),
      jelly_(clock, 0, 0.003),
      hover_(clock, 0),
      hoverShow_(clock, 0),
      swell_(clock, 0),
      stretch_(clock, 0),
      glow_(clock, 0),
      glowSpread_(clock, 0) {
  lens_.addListener([this] {
    // tell comes last, so the owner is called after the jelly and lift goals have been brought up
    // to date.
    wobble();
    dropLift();
    tell(Change::lens);
  });
  lift_.addListener([this] {
    dropLift();
    noteLift();
    tell(Change::lens);
  });
  jelly_.addListener([this] { tell(Change::lens); });
  hover_.addListener([this] { tell(Change::hover); });
  hoverShow_.addListener([this] { tell(Change::hover); });
  swell_.addListener([this] { tell(Change::bar); });
  stretch_.addListener([this] { tell(Change::bar); });
  glow_.addListener([this] { shine(); });
  glowSpread_.addListener([this] { shine(); });
  syncParallax();
}

DockMotion::~DockMotion() = default;

void DockMotion::tell(Change change) {
  if (changed_) changed_(change);
}

void DockMotion::springTo(Spring& spring, const SpringDescription& description, double target) {
  if (jump_)
    spring.jumpTo(target);
  else
    spring.springTo(description, target);
}

// The raw index stays unclamped: with three destinations and a raw index of 7 this gives 2, but
// release compares with 7, so a tap on slot 2 is still reported.
int DockMotion::selectedIndex() const { return clampIndex(selectedRaw_, count_); }

DockLayout DockMotion::layout() const { return dockLayout(size_.width() - 8, count_); }

double DockMotion::positionAt(QPointF p) const {
  const double x = rtl_ ? size_.width() - p.x() : p.x();
  const DockLayout l = layout();
  // The 4 is one side of the 8 that layout() takes off the width. In a bar 308 wide with four
  // slots (inset 6, slot 72), x = 118 gives 108 / 72 - 0.5 = 1, the second slot's centre.
  const double position = l.slot != 0 ? (x - 4 - l.inset) / l.slot - 0.5 : 0;
  const int last = lastIndex();
  if (position < 0) return rubberBand(position, kEndGive);
  if (position > last) return last + rubberBand(position - last, kEndGive);
  return position;
}

int DockMotion::indexAt(double position) const {
  return clampIndex(static_cast<int>(roundHalfAway(position)), count_);
}

double DockMotion::leanAt(double x) const {
  const int i = indexAt(x);
  // Keeps a fifth of the distance from the slot's centre: 1.4 becomes 1.08.
  return i + (x - i) * 0.2;
}

double DockMotion::lensRest() const {
  if (hoverSlot_ && indexAt(*hoverSlot_) == selectedIndex()) return leanAt(*hoverSlot_);
  return selectedIndex();
}

double DockMotion::parallax(int index) const {
  return index >= 0 && index < parallaxCount() ? parallax_[index]->value() : 0;
}

void DockMotion::update(int destinations, int selectedIndex, bool rtl) {
  count_ = std::max(0, destinations);
  selectedRaw_ = selectedIndex;
  rtl_ = rtl;
  // The springs must match the new count before leanContent sets their targets.
  syncParallax();
  leanContent();
  // A new page from the owner sends the lens across on the travel spring.
  if (!pressed_ && lens_.goal() != lensRest()) springTo(lens_, travelSpring(), lensRest());
}

void DockMotion::syncParallax() {
  const size_t n = static_cast<size_t>(count_);
  if (parallax_.size() == n) return;
  while (parallax_.size() > n) parallax_.pop_back();
  while (parallax_.size() < n) {
    parallax_.push_back(std::make_unique<Spring>(clock_, 0));
    parallax_.back()->addListener([this] { tell(Change::parallax); });
  }
  tell(Change::parallax);
}

void DockMotion::pointerDown(int pointer, bool primary, QPointF p, std::int64_t timeUs) {
  // Further pointers are ignored until pointerEnd releases this one.
  if (pointer_ || !primary) return;
  pointer_ = pointer;
  tracker_.emplace();
  tracker_->add(timeUs, p.x());
  springTo(hoverShow_, fadeSpring(), 0);
  // hoverAt_ is kept, so pointerEnd can bring the highlight back.
  setHoverSlot(std::nullopt);
  springTo(swell_, pressSpring(), 1);
  glowCentre_ = p;
  // Jumps back so that a new glow starts small instead of shrinking from the last release's
  // spread.
  glowSpread_.jumpTo(0);
  springTo(glow_, glowInSpring(), 1);
  press(p);
}

void DockMotion::press(QPointF p) {
  if (count_ == 0) return;
  pressed_ = indexAt(positionAt(p));
  pressX_ = p.x();
  sliding_ = false;
  dropPending_ = false;
  springTo(lift_, liftSpring(), 1);
  // The lens leaves for the touched slot at touch-down, lifting as it goes.
  springTo(lens_, travelSpring(), *pressed_);
}

void DockMotion::pointerMove(int pointer, QPointF p, std::int64_t timeUs) {
  if (pointer_ != pointer) return;
  if (tracker_) tracker_->add(timeUs, p.x());
  glowCentre_ = p;
  shine();
  slide(p);
}

void DockMotion::slide(QPointF p) {
  if (!pressed_) return;
  // The threshold counts only once per press: after sliding starts, moving back towards the
  // touch-down point does not end it.
  if (!sliding_) {
    if (std::abs(p.x() - pressX_) < kSlideThreshold) return;
    sliding_ = true;
  }
  // Signed distance outside the bar, zero within it: at width 308, x = 320 gives 12 and x = -5
  // gives -5.
  const double over = p.x() - std::clamp(p.x(), 0.0, std::max(0.0, size_.width()));
  const double reach = 0.21875 * std::min(size_.width(), size_.height());
  springTo(stretch_, trackSpring(), rubberBand(over, reach));
  const double q = positionAt(p);
  springTo(lens_, followSpring(), q);
  const int i = indexAt(q);
  if (i != *pressed_) {
    if (haptic_) haptic_();
    pressed_ = i;
  }
}

void DockMotion::pointerEnd(int pointer, bool up, QPointF p, std::int64_t timeUs) {
  if (pointer_ != pointer) return;
  // Cleared first, because dropLift, showHover and settleSwell do nothing while a pointer is held.
  pointer_.reset();
  std::optional<DockVelocity> tracker = std::move(tracker_);
  // Moving from an optional leaves it engaged, so the reset is what empties it.
  tracker_.reset();
  // Must run before release, which clears the pressed_ and sliding_ that fling needs. A cancelled
  // pointer skips it, and release then sends the lens back to the selected page.
  if (up && tracker) fling(tracker->estimate(timeUs));
  release(up);
  springTo(glow_, glowOutSpring(), 0);
  springTo(glowSpread_, glowOutSpring(), 1);
  springTo(stretch_, pressSpring(), 0);
  if (hoverAt_) {
    hoverAt_ = p;
    showHover();
  }
  settleSwell(pressSpring());
}

void DockMotion::fling(double velocity) {
  if (!sliding_ || !pressed_) return;
  const double d = rtl_ ? -1 : 1;
  const double slot = layout().slot;
  if (!(slot > 0)) return;
  // Where the lens would be 100 ms later at the finger's speed; at most one slot further.
  const double projected = lens_.goal() + velocity / slot * d * 0.1;
  // With goal 1.3, slot 72 and velocity 720 the projection is 2.3, so slot 1 becomes 2. At 2880 it
  // is 5.3, but the clamp still allows only 2.
  int j = static_cast<int>(roundHalfAway(projected));
  j = std::clamp(j, *pressed_ - 1, *pressed_ + 1);
  j = clampIndex(j, count_);
  if (j != *pressed_) {
    if (haptic_) haptic_();
    pressed_ = j;
  }
}

void DockMotion::release(bool commit) {
  if (!pressed_) return;
  const int i = *pressed_;
  // Cleared before the callback below, so an update() made from it sees no press and may move the
  // lens.
  pressed_.reset();
  sliding_ = false;
  dropPending_ = true;
  springTo(lens_, travelSpring(), commit ? i : selectedIndex());
  // Tried here too, since a lens and lift already at rest may bring no further listener call.
  dropLift();
  // A press released on the current page calls nothing.
  if (commit && i != selectedRaw_ && selected_) selected_(i);
}

void DockMotion::dropLift() {
  if (!dropPending_ || pointer_) return;
  // A quick tap released at lift 0.6 therefore still rises almost fully before it drops.
  if (lift_.value() < kDropLift || std::abs(lens_.goal() - lens_.value()) > kDropArrival) return;
  // Cleared before the spring starts, because the lift listener calls dropLift again.
  dropPending_ = false;
  springTo(lift_, liftSpring(), 0);
}

void DockMotion::noteLift() {
  const bool lifted = lift_.value() > 0;
  if (lifted == lifted_) return;
  lifted_ = lifted;
  tell(Change::lifted);
}

void DockMotion::wobble() {
  const double v = lens_.velocity();
  const double a = lens_.acceleration();
  const double s = v > 0 ? 1 : (v < 0 ? -1 : 0);
  // Positive only when the acceleration opposes the motion.
  const double braking = std::max(0.0, -a * s);
  // Speed widens the lens and braking narrows it, within -0.15 to 0.2. At v = 3 the jelly is about
  // 0.15; with a = -25 as well it falls to about 0.04.
  const double jelly = 0.2 * std::tanh(std::abs(v) / 3) - 0.15 * std::tanh(braking / 25);
  if (jelly != jelly_.goal()) springTo(jelly_, jellySpring(), jelly);
}

void DockMotion::shine() {
  const double glow = glow_.value();
  const double spread = glowSpread_.value();
  // On release the radius grows from 28 towards 112 while the strength fades with the square of
  // glow.
  const DockGlow next{glowCentre_, 28 * (1 + 3 * spread), 0.06 * glow * glow, 0.7};
  if (next == glowValue_) return;
  glowValue_ = next;
  tell(Change::glow);
}

void DockMotion::hover(QPointF p, bool touch) {
  if (touch) return;
  hoverAt_ = p;
  // During a press this shows nothing, but the stored point is there for pointerEnd.
  showHover();
  settleSwell(settleSpring());
}

void DockMotion::exit() {
  hoverAt_.reset();
  springTo(hoverShow_, fadeSpring(), 0);
  // Must come before leanLens, whose target from lensRest depends on hoverSlot_.
  setHoverSlot(std::nullopt);
  leanLens();
  settleSwell(settleSpring());
}

void DockMotion::showHover() {
  if (!hoverAt_ || pointer_ || count_ == 0) return;
  const double q = positionAt(*hoverAt_);
  setHoverSlot(q);
  if (hoverShow_.goal() != 0 || hoverShow_.value() != 0)
    springTo(hover_, hoverSpring(), leanAt(q));
  else
    hover_.jumpTo(leanAt(q));  // shows up in place instead of sliding in
  springTo(hoverShow_, fadeSpring(), 1);
  leanLens();
}

void DockMotion::leanLens() {
  // A lens heading for a slot the owner has not yet confirmed through update() is left alone.
  if (pressed_ || indexAt(lens_.goal()) != selectedIndex()) return;
  if (lens_.goal() != lensRest()) springTo(lens_, hoverSpring(), lensRest());
}

void DockMotion::settleSwell(const SpringDescription& description) {
  const double rest = hoverAt_ ? 0.4 : 0;
  if (!pointer_ && swell_.goal() != rest) springTo(swell_, description, rest);
}

void DockMotion::setHoverSlot(std::optional<double> slot) {
  if (slot == hoverSlot_) return;
  hoverSlot_ = slot;
  leanContent();
}

void DockMotion::leanContent() {
  for (size_t i = 0; i < parallax_.size(); ++i) {
    const double c = hoverSlot_ ? *hoverSlot_ - static_cast<double>(i) : 0;
    // Hovering at 1.3 shifts slot 1 by 0.03; slot 2 is 0.7 away and returns to 0.
    const double target = std::abs(c) <= 0.5 ? 0.1 * c : 0;
    if (parallax_[i]->goal() != target) springTo(*parallax_[i], hoverSpring(), target);
  }
}

}  // namespace tw::ui
