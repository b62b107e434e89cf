/*
 * Keeps a short run of pointer samples and returns the slope of a line fitted to them; add() drops
 * old samples, estimate() only reads.
 */
#include "ui/dock/dock_velocity.h"

namespace tw::ui {

namespace {
constexpr std::int64_t kWindowUs = 100'000;
constexpr std::int64_t kStopUs = 40'000;
}  // namespace

void DockVelocity::add(std::int64_t timeUs, double x) {
  if (!samples_.empty() && timeUs - samples_.back().us > kStopUs) samples_.clear();
  samples_.push_back({timeUs, x});
  while (samples_.size() > 1 && timeUs - samples_.front().us > kWindowUs) samples_.pop_front();
}

double DockVelocity::estimate(std::int64_t nowUs) const {
  if (samples_.size() < 2 || nowUs - samples_.back().us > kStopUs) return 0;
  // Times relative to the newest sample keep the squares small and precise.
  const double t0 = static_cast<double>(samples_.back().us);
  double st = 0, sx = 0, stt = 0, stx = 0;
  for (const Sample& s : samples_) {
    const double t = (s.us - t0) / 1e6;
    st += t;
    sx += s.x;
    stt += t * t;
    stx += t * s.x;
  }
  const double n = static_cast<double>(samples_.size());
  const double d = n * stt - st * st;
  // The divisor is 0 when the samples share one timestamp, which defines no slope.
  return d == 0 ? 0 : (n * stx - st * sx) / d;
}

}  // namespace tw::ui
