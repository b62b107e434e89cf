#include "ui/navigation/page_transitions.h"

#include <algorithm>

#include "ui/navigation/route_curves.h"

namespace tw::ui {

namespace {

const Curve& fadeIn() {
  static const Curve c = Curve::interval(0.15, 0.55, curves::easeOutCubic());
  return c;
}
// 1 → 0 over 0..0.3, linear.
double fadeOut(double t) { return 1.0 - Curve::interval(0.0, 0.3).transform(t); }
const Curve& takeOver() {
  static const Curve c = handOver(fadeIn(), 0.2, false);
  return c;
}
double handBack(double t) {
  static const Curve c = handOver(Curve::interval(0.0, 0.3), 0.2, true);
  return 1.0 - c.transform(t);
}
double slide(double t, bool linear) { return linear ? t : emphasizedCurve().transform(t); }

bool forwardPhase(AnimationStatus s) {
  return s == AnimationStatus::dismissed || s == AnimationStatus::forward;
}

}  // namespace

AnimationStatus effectivePhase(AnimationStatus lastEffective, AnimationStatus current) {
  switch (current) {
    case AnimationStatus::dismissed:
    case AnimationStatus::completed:
      return current;
    case AnimationStatus::forward:
      return lastEffective == AnimationStatus::reverse ? lastEffective : current;
    case AnimationStatus::reverse:
      return lastEffective == AnimationStatus::forward ? lastEffective : current;
  }
  return current;
}

SharedAxisFrame sharedAxisFrame(const SharedAxisInput& in) {
  SharedAxisFrame f;
  const double a = in.primary;
  if (forwardPhase(in.primaryPhase)) {
    // Being pushed: in from a quarter width, invisible for the first 20 %.
    f.outerOffset = 0.25 * (1.0 - slide(a, false));
    f.outerFade = takeOver().transform(a);
    const double v = (in.overSettled || !in.primaryRunning) ? 1.0 : fadeOut(a);
    f.backdrop = 1.0 - v;
  } else {
    // Being popped: r runs 0 → 1.
    const double r = 1.0 - a;
    f.outerOffset = 0.25 * slide(r, false);
    f.outerFade = handBack(r);
    f.ignorePointers = in.primaryRunning;
    const double v = (in.overSettled || !in.primaryRunning) ? 1.0 : fadeIn().transform(r);
    f.backdrop = 1.0 - v;
  }
  f.innerFill = in.secondaryRunning;
  // The inner builder runs on 1 − S, so its phases are those of the reversed animation.
  const double s = in.secondary;
  AnimationStatus reversed = AnimationStatus::completed;
  switch (in.secondaryPhase) {
    case AnimationStatus::dismissed:
      reversed = AnimationStatus::completed;
      break;
    case AnimationStatus::completed:
      reversed = AnimationStatus::dismissed;
      break;
    case AnimationStatus::forward:
      reversed = AnimationStatus::reverse;
      break;
    case AnimationStatus::reverse:
      reversed = AnimationStatus::forward;
      break;
  }
  if (forwardPhase(reversed)) {
    // The page above is leaving: this page returns from the leading side.
    const double back = 1.0 - s;
    f.innerOffset = -0.25 * (1.0 - slide(back, in.gesture));
    f.innerFade = in.gesture ? back : fadeIn().transform(back);
  } else {
    // A page is arriving above: this page recedes toward the leading side.
    f.innerOffset = -0.25 * slide(s, in.gesture);
    f.innerFade = in.gesture ? 1.0 - s : fadeOut(s);
  }
  return f;
}

double sideSheetWidth(double windowWidth) { return std::clamp(0.4 * windowWidth, 360.0, 560.0); }

}  // namespace tw::ui
