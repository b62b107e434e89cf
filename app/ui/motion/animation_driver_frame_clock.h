// AnimationDriverFrameClock: frames from Qt's animation driver, in step with Qt Quick's own
// animations and with whatever driver a window or a test has installed.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/motion/frame_clock.h"

namespace tw::ui {

// Belongs to the GUI thread. The driver's times are whole milliseconds; frame times keep rising
// across the pauses in which nothing was registered (the pause itself is not counted).
class AnimationDriverFrameClock final : public FrameClock {
 public:
  AnimationDriverFrameClock();
  ~AnimationDriverFrameClock() override;

  bool isRunning() const;

 protected:
  void startDriver() override;
  void stopDriver() override;

 private:
  class Pulse;
  friend class Pulse;
  void pulse(int animationMs);

  std::unique_ptr<Pulse> pulse_;
  std::int64_t baseMs_ = 0;  // frame time at which the current run of the driver began
  std::int64_t lastMs_ = 0;
  bool starting_ = false;
};

}  // namespace tw::ui
