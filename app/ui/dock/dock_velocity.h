// DockVelocity: the horizontal speed of the pointer that presses the dock, from its recent
// samples, in logical pixels per second.
#pragma once

#include <cstdint>
#include <deque>

namespace tw::ui {

// A least-squares line through the samples of the last 100 ms. A pause of more than 40 ms, between
// samples or before the moment asked about, counts as a stop (speed 0).
class DockVelocity {
 public:
  void add(std::int64_t timeUs, double x);
  double estimate(std::int64_t nowUs) const;

 private:
  struct Sample {
    std::int64_t us;
    double x;
  };
  std::deque<Sample> samples_;
};

}  // namespace tw::ui
