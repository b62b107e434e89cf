/*
 * Holds a sheet's height as one of three activities: resting at a stop, held at a free height, or
 * settling on a spring towards a stop. Stops are not stored but computed from viewport, keyboard,
 * content and detents when needed, and a settling height is an offset from its stop. A drag turns
 * the activity into holding; dragEnd then chooses between closing, settling and restoring the
 * presentation, and the ticker advances a settle. Changes are announced through changedNow, which
 * also brings the open flag and the lift up to date.
 */
#include "ui/sheet/snap_sheet_model.h"

#include <algorithm>
#include <cmath>

#include "ui/sheet/sheet_spring.h"

namespace tw::ui {

namespace {

// A smooth max(v, 0): a parabola between -g and g that meets 0 at one end and v at the other. For
// g = 20, v = 0 gives 5. With g = 0 the parabola is skipped, so nothing divides by zero.
double knee(double v, double g) {
  if (v >= g) return v;
  if (v > -g) return (v + g) * (v + g) / (4 * g);
  return 0;
}

}  // namespace

SnapSheetModel::SnapSheetModel(SheetPresentation& route, FrameClock& clock,
                               std::vector<double> detents, QObject* parent)
    : QObject(parent),
      route_(route),
      detents_(detents.empty() ? std::vector<double>{0.5625, 0.9} : std::move(detents)),
      ticker_(clock, [this](std::int64_t elapsed) { tick(elapsed); }) {
  // The rest of the class reads front() as the smallest detent and back() as the largest, and
  // relies on ascending stops.
  std::sort(detents_.begin(), detents_.end());
}

SnapSheetModel::~SnapSheetModel() { ticker_.stop(); }

void SnapSheetModel::setViewport(double height, double keyboard) {
  if (height == H_ && keyboard == K_) return;
  H_ = std::max(height, 0.0);
  K_ = std::max(keyboard, 0.0);
  changedNow();
}

void SnapSheetModel::setContentHeight(double height) {
  if (std::isnan(height) || height == C_) return;
  // Read before C_ changes, because the height is derived from stops that depend on it.
  const double shown = this->height();
  C_ = height;
  keepSettlingFrom(shown);
  changedNow();
}

// Keeps a running settle from jumping when its stop moves: the shown height becomes an offset from
// the new stop. At 500, a stop moving from 450 to 400 turns the offset 50 into 100.
void SnapSheetModel::keepSettlingFrom(double shown) {
  auto* s = std::get_if<Settling>(&activity_);
  if (!s) return;
  const auto st = stops();
  const double offset = shown - st[static_cast<std::size_t>(s->index)];
  const SheetLaunch launch = sheetLaunch(true, -offset, s->velocity);
  activity_ = Settling{s->index, offset, launch.velocity, launch.ratio};
}

// The greatest height, keyboard included. It eases from the largest detent up to H - 14 as the
// keyboard rises: for H = 800 and detent 0.9 it is 720 without a keyboard, 769.5 at K = 66 and 786
// from K = 132.
double SnapSheetModel::top() const {
  const double a = std::max(H_ - 14, 0.0);
  const double b0 = a - detents_.back() * H_;
  const double c = std::clamp(b0, 0.0, 120.0);
  const double b = b0 - K_;
  if (b >= c) return a - b;
  if (c > 0 && b > -c) return a - (b + c) * (b + c) / (4 * c);
  return a;
}

std::vector<double> SnapSheetModel::stops() const {
  std::vector<double> out;
  out.reserve(detents_.size());
  const double t = top();
  const double f0 = detents_.front();
  for (double f : detents_) {
    // Content shorter than the first detent puts all stops at that detent; otherwise content caps
    // them. With H = 800 and detents 0.5625 and 0.9, endless content gives 450 and 720, content of
    // 600 gives 450 and 600. Stops may therefore coincide.
    const double d = C_ < f0 * H_ ? f0 * H_ : std::min(f * H_, C_);
    // Empty room below short content absorbs part of the keyboard before the sheet is lifted.
    const double slack = d - std::min(C_, d);
    const double lift = knee(K_ - slack, slack / 2);
    // Stops are measured above the keyboard, so K_ is taken off again and the result is never
    // negative.
    out.push_back(std::max(std::min(d + lift, t), K_) - K_);
  }
  return out;
}

double SnapSheetModel::minHeight() const { return stops().front(); }

double SnapSheetModel::stretchExtent(double x) const {
  const double e = std::max(H_ - 14, 0.0) - K_ - x;
  if (std::isnan(e)) return 100;
  return std::clamp(e, 0.0, 100.0);
}

double SnapSheetModel::heightIn(const std::vector<double>& s) const {
  if (const auto* r = std::get_if<Resting>(&activity_))
    return s[static_cast<std::size_t>(r->index)];
  if (const auto* st = std::get_if<Settling>(&activity_)) {
    return s[static_cast<std::size_t>(st->index)] + st->offset;
  }
  const auto& h = std::get<Holding>(activity_);
  double out = std::clamp(h.base, s.front(), s.back());
  const double e = stretchExtent(s.back());
  // Rubber band: the extra height nears e but does not reach it. With e = 66, a pull of 120 adds
  // 33.
  if (h.stretch > 0 && e > 0) out += e * (1 - 1 / (h.stretch * 0.55 / e + 1));
  return out;
}

// While settling, the target stop decides, so the sheet counts as open from the start of a settle
// to the last stop. Stretch is left out.
bool SnapSheetModel::isOpen() const {
  const auto s = stops();
  double basis;
  if (const auto* r = std::get_if<Resting>(&activity_)) {
    basis = s[static_cast<std::size_t>(r->index)];
  } else if (const auto* st = std::get_if<Settling>(&activity_)) {
    basis = s[static_cast<std::size_t>(st->index)];
  } else {
    basis = std::get<Holding>(activity_).base;
  }
  return basis >= s.back() - kEpsilon;
}

// Freezes the shown height into a Holding. A hold by the same owner is left alone, which keeps its
// stretch between drag steps.
void SnapSheetModel::hold(bool byUser) {
  if (const auto* h = std::get_if<Holding>(&activity_); h && h->byUser == byUser) return;
  const auto s = stops();
  const double h = heightIn(s);
  stopTicker();
  const double last = s.back();
  Holding next{std::min(h, last), 0, byUser};
  const double e = stretchExtent(last);
  double over = h - last;
  if (over > 0 && e > 0) {
    // Inverts the rubber band of heightIn, so 33 over with e = 66 gives back a stretch of 120. The
    // cap keeps e - over above zero.
    over = std::min(over, 0.99 * e);
    next.stretch = e / 0.55 * over / (e - over);
  }
  activity_ = next;
}

// Returns the part of delta that was used. Upwards it restores the presentation, then raises the
// base to the last stop, then stretches; downwards it undoes these in reverse order. While the
// route closes, everything counts as used, so the caller has nothing left to scroll with.
double SnapSheetModel::dragBy(double delta, bool stretches) {
  if (route_.closing()) return delta;
  hold(true);
  const auto s = stops();
  const double first = s.front(), last = s.back();
  auto& h = std::get<Holding>(activity_);
  h.base = std::clamp(h.base, first, last);
  const double p = route_.presentation();
  const double b = first + K_;
  double rest = delta;
  if (delta > 0) {
    if (p < 1 && b > 0) {
      // With b = 450 and p = 0.9, a delta of 60 spends 45 on reaching p = 1 and leaves 15 for the
      // height.
      const double d = std::min(delta / b, 1 - p);
      route_.dragPresentation(p + d);
      rest = delta - d * b;
    }
    auto& hh = std::get<Holding>(activity_);
    const double e = std::min(rest, std::max(last - hh.base, 0.0));
    hh.base += e;
    rest -= e;
    if (stretches && stretchExtent(last) > 0) {
      hh.stretch += rest;
      rest = 0;
    }
  } else if (delta < 0) {
    const double e = std::max(delta, -h.stretch);
    h.stretch += e;
    const double g = std::max(delta - e, std::min(first - h.base, 0.0));
    h.base += g;
    rest = delta - e - g;
    if (rest < 0 && b > 0) {
      // From here on syncLift derives the lift from the presentation.
      liftFollows_ = true;
      route_.dragPresentation(std::max(p + rest / b, 0.0));
      rest = 0;
    }
  }
  changedNow();
  return delta - rest;
}

void SnapSheetModel::dragEnd(double velocity) {
  const auto* h = std::get_if<Holding>(&activity_);
  if (!h || !h->byUser) return;
  if (route_.closing()) {
    hold(false);
    return;
  }
  const auto s = stops();
  const double p = route_.presentation();
  const double b = minHeight() + K_;
  const double position = (p >= 1 || std::isnan(p)) ? K_ + heightIn(s) : b * p;
  // Chooses by where the throw would end. With stops 450 and 720 and no keyboard, a release at 550
  // goes to 450, but at velocity 500 it projects to 599.5 and goes to 720. Closing competes as
  // position 0, and ties go to the lower choice.
  const double projected = position + kProjection * velocity;
  int best = -1;  // closing
  double bestDistance = std::abs(projected);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double d = std::abs(s[i] + K_ - projected);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  if (best < 0) {
    closeAt(velocity, b);
  } else if (p >= 1 || std::isnan(p)) {
    settleTo(best, velocity);
  } else {
    rest(0);
    // The sheet is partly off screen, so the route brings it back; dividing by b turns the
    // velocity into presentation units.
    route_.restorePresentation(b > 0 ? velocity / b : 0);
  }
}

void SnapSheetModel::closeAt(double velocity, double span) {
  if (route_.presentation() >= 1 && height() > minHeight() + kEpsilon) {
    // The throw is handed to the route below, so the height sinks to the first stop without it.
    settleTo(0, 0);
  } else {
    rest(0);
  }
  route_.closeSheet(span > 0 ? velocity / span : 0);
}

void SnapSheetModel::settleTo(int index, double velocity) {
  const auto s = stops();
  const double a = heightIn(s) - s[static_cast<std::size_t>(index)];
  // The same tolerances as the spring in tick, so a motion already finished does not start the
  // ticker.
  if (std::abs(a) < 0.5 && std::abs(velocity) < 10) {
    rest(index);
    return;
  }
  const SheetLaunch launch = sheetLaunch(true, -a, velocity);
  activity_ = Settling{index, a, launch.velocity, launch.ratio};
  if (!settling_) {
    settling_ = true;
    emit settlingChanged();
  }
  if (!ticker_.isActive()) {
    lastTickUs_ = -1;
    ticker_.start();
  }
  changedNow();
}

// Goes to the nearest stop that really differs from the current height, skipping coinciding ones;
// past the last or first stop it stays there.
void SnapSheetModel::settleTowards(double direction) {
  const auto s = stops();
  const double h = heightIn(s);
  int picked = 0;
  if (direction > 0) {
    picked = static_cast<int>(s.size()) - 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] > h + kEpsilon) {
        picked = static_cast<int>(i);
        break;
      }
    }
  } else if (direction < 0) {
    picked = 0;
    for (std::size_t i = s.size(); i-- > 0;) {
      if (s[i] < h - kEpsilon) {
        picked = static_cast<int>(i);
        break;
      }
    }
  }
  int at = -1;
  if (const auto* r = std::get_if<Resting>(&activity_)) at = r->index;
  if (const auto* st = std::get_if<Settling>(&activity_)) at = st->index;
  // Compares heights, not indices, since stops can coincide. While held, at is -1 and the sheet
  // settles regardless.
  if (at >= 0 && s[static_cast<std::size_t>(at)] == s[static_cast<std::size_t>(picked)]) return;
  settleTo(picked, 0);
}

void SnapSheetModel::stop() {
  if (!std::holds_alternative<Settling>(activity_)) return;
  // Not held by the user, so a later dragEnd leaves it alone.
  hold(false);
  changedNow();
}

void SnapSheetModel::rest(int index) {
  stopTicker();
  activity_ = Resting{index};
  changedNow();
}

void SnapSheetModel::stopTicker() {
  ticker_.stop();
  lastTickUs_ = -1;
  if (settling_) {
    settling_ = false;
    emit settlingChanged();
  }
}

void SnapSheetModel::tick(std::int64_t elapsedUs) {
  auto* s = std::get_if<Settling>(&activity_);
  if (!s) {
    stopTicker();
    return;
  }
  // The first tick after a start has dt = 0 and merely sets the time base.
  const double dt =
      static_cast<double>(elapsedUs - (lastTickUs_ < 0 ? elapsedUs : lastTickUs_)) / 1e6;
  lastTickUs_ = elapsedUs;
  // Each frame starts a new spring from the last offset and velocity, which lets keepSettlingFrom
  // replace both between frames. The target is 0 because offsets count from the stop.
  const SheetSpring spring(0, s->ratio, s->offset, s->velocity, 0.5, 10);
  if (spring.isDone(dt)) {
    rest(s->index);
    return;
  }
  s->offset = spring.x(dt);
  s->velocity = spring.dx(dt);
  changedNow();
}

void SnapSheetModel::changedNow() {
  emit changed();
  syncLift();
}

void SnapSheetModel::syncLift() {
  const bool open = isOpen();
  if (open != open_) {
    open_ = open;
    emit openChanged();
  }
  // The lift keeps its last value while the route closes.
  if (route_.closing()) return;
  const double lift = liftFollows_ ? (1 - route_.presentation()) * (minHeight() + K_) : 0.0;
  if (lift != lift_) {
    lift_ = lift;
    emit liftChanged();
  }
}

double SnapSheetModel::translateY(double presentation, double cover) const {
  const double h = height();
  const double first = minHeight();
  // Below the first stop the sheet is not made shorter but pushed down by c. With H = 800, no
  // keyboard or cover and a first stop of 450, a height of 450 gives 350 when presented, 575 at
  // half and 800 off screen; a height of 440 gives 360 when presented.
  const double a = std::max(h, first);
  const double c = std::max(first - h, 0.0);
  return H_ - (a + K_) + c + (1 - presentation) * (a + K_) - 14 * cover;
}

}  // namespace tw::ui

#include "moc_snap_sheet_model.cpp"
