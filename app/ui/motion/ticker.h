// Ticker: calls back once per frame of a frame clock with the time elapsed since it was started.
#pragma once

#include <cstdint>
#include <functional>

namespace tw::ui {

class FrameClock;

// The first frame after start() reports 0 elapsed. The clock must outlive the ticker.
class Ticker {
 public:
  using Callback = std::function<void(std::int64_t elapsedUs)>;

  Ticker(FrameClock& clock, Callback callback);
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;
  ~Ticker();

  void start();  // restarts the elapsed time when already running
  void stop();
  bool isActive() const { return id_ != 0; }

 private:
  void frame(std::int64_t frameUs);

  FrameClock& clock_;
  Callback callback_;
  std::uint64_t id_ = 0;
  bool hasStartTime_ = false;
  std::int64_t startUs_ = 0;
};

}  // namespace tw::ui
