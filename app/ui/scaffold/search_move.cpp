/*
 * Computes the bar search's channels as a function of time since the move began. Growth runs on a
 * spring, while most other channels go through timed windows from the value they had in the start
 * frame to a target. start samples the current move to get that frame and the growth's speed, so a
 * move can be interrupted halfway without a jump. at picks the opening or closing timeline, and
 * returns the exact rest frame once both the timeline and the spring have finished. Times are in
 * seconds.
 */
#include "ui/scaffold/search_move.h"

#include <algorithm>
#include <cmath>

#include "ui/motion/curve.h"
#include "ui/motion/lerp.h"
#include "ui/motion/springs.h"

namespace tw::ui {

namespace {

using C = SearchChannel;

// Equals the end of the lift's fall in openingAt, the latest window there. Lengthening a window
// past it would cut that channel off if the spring has already settled.
constexpr double kOpenLength = 0.29;

double progress(double t, double begin, double end) {
  // The clamp holds a channel at its start value before the window and at its target after it. end
  // must be greater than begin.
  return std::clamp((t - begin) / (end - begin), 0.0, 1.0);
}

// A window of the move: from the start frame's value toward the target.
double seg(double from, double t, double begin, double end, double target,
           const Curve& curve = Curve::linear()) {
  // From 0 to 1 over 0.08 to 0.20 with the linear curve, t = 0.14 gives 0.5.
  return lerp(from, target, curve.transform(progress(t, begin, end)));
}

// Peaks at 1 for u = 1; nothing before the start.
double pulse(double u, double n) { return u > 0 ? std::pow(u, n) * std::exp(n * (1 - u)) : 0.0; }

// The shared droplet: 0 rising to 1 with the droplet spring's overshoot.
double droplet(double s) {
  static const SpringSimulation simulation = *SpringSimulation::make(dropletSpring(), 0, 1, 0);
  return simulation.x(s);
}

// Up to a swell over [riseBegin, riseEnd], back down over [fallBegin, fallEnd].
double riseAndFall(double from, double t, double riseBegin, double riseEnd, double fallBegin,
                   double fallEnd) {
  const double up = seg(from, t, riseBegin, riseEnd, 1, curves::easeOut());
  // The fall scales whatever the rise has reached, so the result ends at 0 even when the start
  // value was not 0.
  return lerp(up, 0, curves::easeInOut().transform(progress(t, fallBegin, fallEnd)));
}

}  // namespace

const SpringDescription& searchSpring() {
  // Static because start keeps a pointer to the returned spring.
  static const SpringDescription spring{1, 390, 29.622626487197245};
  return spring;
}
const SpringDescription& searchMorphSpring() {
  static const SpringDescription spring{1, 241, 23.907229032240437};
  return spring;
}
const SpringDescription& searchCloseSpring() {
  static const SpringDescription spring{1, 600, 36.742346141747674};
  return spring;
}

SearchReturn searchReturnFor(bool hasOrigin, bool single, bool compact, bool hasPinch) {
  // A group return wins over the rest: without a measured origin or a lone button there is nothing
  // for the other kinds to follow. After that, a wide bar morphs, and a compact one pinches if it
  // can.
  if (!hasOrigin || !single) return SearchReturn::group;
  if (!compact) return SearchReturn::morph;
  return hasPinch ? SearchReturn::pinch : SearchReturn::droplet;
}

SearchMove::SearchMove() : from_(SearchFrame::closedRest()) {}

SearchMove::SearchMove(bool opening, SearchReturn returning, const SearchFrame& from,
                       std::optional<SpringSimulation> spring, double delay)
    : opening_(opening),
      returning_(returning),
      from_(from),
      growthSpring_(std::move(spring)),
      growthDelay_(delay) {}

SearchMove SearchMove::jump(bool opening) {
  // Read at time 0, a group return gives each channel its start value, so the jump shows the rest
  // frame. Droplet and pinch set shift and scale outright and would start with a small or vanished
  // button.
  return SearchMove(opening, SearchReturn::group, SearchFrame::restOf(opening), std::nullopt, 0);
}

SearchMove SearchMove::start(const SearchMove& current, double t0, bool opening,
                             SearchReturn kind) {
  const SearchFrame from = current.at(t0);
  const SpringDescription* spring = &searchSpring();
  if (!opening) {
    switch (kind) {
      case SearchReturn::group:
      case SearchReturn::pinch:
        spring = &searchCloseSpring();
        break;
      case SearchReturn::morph:
        spring = &searchMorphSpring();
        break;
      case SearchReturn::droplet:
        spring = &dropletSpring();
        break;
    }
  }
  // Starting from the present growth and speed keeps a reversal smooth: closing at growth 0.6
  // while still rising begins at 0.6 and carries the upward speed on.
  auto simulation = SpringSimulation::make(*spring, current.growthAt(t0), opening ? 1.0 : 0.0,
                                           current.growthVelocityAt(t0));
  double delay = 0;
  // An interrupted move hands over its growth at once; only a settled one waits a beat.
  if (current.growthSettledAt(t0)) {
    // Morph and droplet returns start their growth without a delay.
    if (opening) {
      delay = 0.05;
    } else if (kind == SearchReturn::group || kind == SearchReturn::pinch) {
      delay = 0.04;
    }
  }
  return SearchMove(opening, kind, from, std::move(simulation), delay);
}

double SearchMove::length() const {
  if (opening_) return kOpenLength;
  // The least time a closing move lasts; isDoneAt also waits for the spring. For group, 0.55 is
  // where the button's bump ends.
  switch (returning_) {
    case SearchReturn::group:
      return 0.55;
    case SearchReturn::morph:
      return 0.75;
    case SearchReturn::droplet:
      return 0.80;
    case SearchReturn::pinch:
      return 0.70;
  }
  return 0.55;
}

double SearchMove::growthAt(double t) const {
  if (!growthSpring_) return opening_ ? 1.0 : 0.0;
  // During the delay the time is held at 0, so growth stays at its start value.
  const double s = std::max(t - growthDelay_, 0.0);
  // A finished spring reports its exact end, which drops the small remainder.
  return growthSpring_->isDone(s) ? growthSpring_->end() : growthSpring_->x(s);
}

double SearchMove::growthVelocityAt(double t) const {
  // Growth stands still during the delay, so a move that interrupts it there inherits no speed.
  if (!growthSpring_ || t < growthDelay_) return 0;
  const double s = t - growthDelay_;
  return growthSpring_->isDone(s) ? 0.0 : growthSpring_->dx(s);
}

bool SearchMove::growthSettledAt(double t) const {
  return !growthSpring_ || growthSpring_->isDone(std::max(t - growthDelay_, 0.0));
}

bool SearchMove::isDoneAt(double t) const { return t >= length() && growthSettledAt(t); }

SearchFrame SearchMove::at(double t) const {
  // The switch to the rest frame also resets channels whose closing target differs from it, such
  // as sideScale after a droplet or pinch, when the layer has already faded out.
  if (isDoneAt(t)) return SearchFrame::restOf(opening_);
  return opening_ ? openingAt(t) : closingAt(t);
}

SearchFrame SearchMove::openingAt(double t) const {
  const SearchFrame& f = from_;
  SearchFrame r;
  r[C::growth] = growthAt(t);
  r[C::travel] = seg(f[C::travel], t, 0, 0.08, 1, curves::easeOut());
  r[C::overBar] = seg(f[C::overBar], t, 0, 0.05, 1);
  r[C::title] = seg(f[C::title], t, 0, 0.08, 0);
  r[C::actions] = seg(f[C::actions], t, 0.02, 0.08, 0);
  r[C::lead] = seg(f[C::lead], t, 0.02, 0.08, 0);
  r[C::leading] = seg(f[C::leading], t, 0, 0.02, 0);
  r[C::glyph] = seg(f[C::glyph], t, 0, 0.03, 0);
  r[C::sides] = seg(f[C::sides], t, 0.08, 0.20, 1);
  r[C::field] = seg(f[C::field], t, 0.07, 0.22, 1);
  r[C::actionSwell] = seg(f[C::actionSwell], t, 0, 0.10, 0);
  r[C::fieldLift] = seg(f[C::fieldLift], t, 0, 0.10, 0);
  r[C::home] = seg(f[C::home], t, 0, 0.08, 0);
  r[C::fieldGlyph] = seg(f[C::fieldGlyph], t, 0, 0.03, 0);
  r[C::shift] = seg(f[C::shift], t, 0, 0.05, 0);
  r[C::scale] = seg(f[C::scale], t, 0, 0.05, 1);
  r[C::sideScale] = seg(f[C::sideScale], t, 0, 0.05, 1);
  const double up = seg(f[C::lift], t, 0.02, 0.12, 1, curves::easeOut());
  // The lift reaches 1 at 0.12, holds until 0.16 and is back at 0 by 0.29.
  r[C::lift] = lerp(up, 0, curves::easeInOut().transform(progress(t, 0.16, 0.29)));
  return r;
}

SearchFrame SearchMove::closingAt(double t) const {
  const SearchFrame& f = from_;
  SearchFrame r;
  r[C::growth] = growthAt(t);
  r[C::travel] = seg(f[C::travel], t, 0.17, 0.33, 0, curves::easeInOut());
  r[C::title] = seg(f[C::title], t, 0.08, 0.19, 1);
  r[C::actions] = seg(f[C::actions], t, 0.18, 0.26, 1);
  r[C::field] = seg(f[C::field], t, 0, 0.04, 0);
  r[C::leading] = seg(f[C::leading], t, 0.16, 0.19, 1);
  const double homeward = seg(f[C::home], t, 0, 0.08, 1);
  // The pull toward the pinch square is dropped within 0.01 s. In a pinch return overBar has been
  // 0 since 0.29, so the snap is not seen.
  r[C::home] = lerp(homeward, 0, progress(t, 0.40, 0.41));

  // These take out what an interrupted move left behind; starting from rest they stay at their
  // targets.
  const double settleSwell = seg(f[C::actionSwell], t, 0, 0.10, 0);
  const double settleLift = seg(f[C::lift], t, 0, 0.10, 0);
  const double settleFieldLift = seg(f[C::fieldLift], t, 0, 0.10, 0);
  const double hideFieldGlyph = seg(f[C::fieldGlyph], t, 0, 0.03, 0);
  const double settleShift = seg(f[C::shift], t, 0, 0.05, 0);
  const double settleScale = seg(f[C::scale], t, 0, 0.05, 1);
  const double lift = riseAndFall(f[C::lift], t, 0.06, 0.16, 0.21, 0.32);

  // Each case must set the eleven channels not set above; one left out would read 0 from the fresh
  // frame.
  switch (returning_) {
    case SearchReturn::group: {
      r[C::overBar] = seg(f[C::overBar], t, 0.19, 0.29, 0);
      // In a group the search button fades in together with the other actions, so this needs the
      // actions channel set above.
      r[C::lead] = r[C::actions];
      r[C::sides] = seg(f[C::sides], t, 0.11, 0.20, 0);
      r[C::glyph] = seg(f[C::glyph], t, 0.30, 0.46, 1);
      const double bumpUp = seg(f[C::actionSwell], t, 0.27, 0.36, 1, curves::easeOut());
      // The bump peaks at 0.36, while the glyph is still coming in, and is gone at 0.55.
      r[C::actionSwell] = lerp(bumpUp, 0, curves::easeInOut().transform(progress(t, 0.36, 0.55)));
      r[C::lift] = lift;
      r[C::fieldGlyph] = hideFieldGlyph;
      r[C::fieldLift] = settleFieldLift;
      r[C::shift] = settleShift;
      r[C::scale] = settleScale;
      r[C::sideScale] = seg(f[C::sideScale], t, 0, 0.05, 1);
      break;
    }
    case SearchReturn::morph:
      r[C::overBar] = seg(f[C::overBar], t, 0.62, 0.70, 0);
      // The real button appears just before the layer starts to fade at 0.62, so the pill is not
      // removed from an empty place.
      r[C::lead] = seg(f[C::lead], t, 0.61, 0.62, 1);
      r[C::sides] = seg(f[C::sides], t, 0.11, 0.20, 0);
      r[C::glyph] = seg(f[C::glyph], t, 0, 0.02, 1);
      // The pulse is 0 until 0.25 and peaks at 0.25 + 0.26 = 0.51, adding 0.8. fieldLift copies
      // the sum so that pill and button swell together.
      r[C::actionSwell] = settleSwell + 0.8 * pulse((t - 0.25) / 0.26, 18);
      r[C::lift] = settleLift;
      r[C::fieldGlyph] = seg(f[C::fieldGlyph], t, 0.33, 0.45, 1);
      r[C::fieldLift] = r[C::actionSwell];
      r[C::shift] = settleShift;
      r[C::scale] = settleScale;
      r[C::sideScale] = seg(f[C::sideScale], t, 0, 0.05, 1);
      break;
    case SearchReturn::droplet:
      r[C::overBar] = seg(f[C::overBar], t, 0.02, 0.12, 0);
      r[C::lead] = seg(f[C::lead], t, 0, 0.02, 1);
      r[C::sides] = seg(f[C::sides], t, 0, 0.03, 0);
      r[C::glyph] = seg(f[C::glyph], t, 0.30, 0.50, 1);
      r[C::actionSwell] = settleSwell;
      r[C::lift] = settleLift;
      r[C::fieldGlyph] = hideFieldGlyph;
      r[C::fieldLift] = settleFieldLift;
      // Starts at a quarter of the way to the field. At 0.19 the pulse peaks and takes off 0.71 *
      // 0.25, about 0.18, which can carry the button past its place before it settles at 0.
      r[C::shift] = (1 - droplet(t) - 0.71 * pulse(t / 0.19, 5.7)) * 0.25;
      // The button stays at a quarter of its size until 0.31, then springs to full size.
      r[C::scale] = lerp(0.25, 1, droplet(std::max(t - 0.31, 0.0)));
      r[C::sideScale] = seg(f[C::sideScale], t, 0, 0.05, 0);
      break;
    case SearchReturn::pinch:
      r[C::overBar] = seg(f[C::overBar], t, 0.19, 0.29, 0);
      r[C::lead] = seg(f[C::lead], t, 0, 0.02, 1);
      r[C::sides] = seg(f[C::sides], t, 0, 0.03, 0);
      r[C::glyph] = seg(f[C::glyph], t, 0.14, 0.30, 1);
      r[C::actionSwell] = settleSwell;
      r[C::lift] = lift;
      r[C::fieldGlyph] = hideFieldGlyph;
      r[C::fieldLift] = settleFieldLift;
      // Shift and scale share one spring: the button starts 0.46 of the way to the field at size
      // 0, and grows as it slides home, overshooting both before it settles.
      r[C::shift] = (1 - droplet(t)) * 0.46;
      r[C::scale] = droplet(t);
      r[C::sideScale] = seg(f[C::sideScale], t, 0, 0.05, 0);
      break;
  }
  return r;
}

}  // namespace tw::ui
