/*
 * Hands each frame to the registered callbacks and runs the driver only while there are some.
 * Adding, removing and the end of a frame all lead to syncDriver(), which calls a hook only when
 * the need has changed.
 */
#include "ui/motion/frame_clock.h"

#include <vector>

namespace tw::ui {

FrameClock::~FrameClock() = default;

std::uint64_t FrameClock::addFrameCallback(Callback callback) {
  const std::uint64_t id = nextId_++;
  callbacks_.emplace(id, std::make_shared<Callback>(std::move(callback)));
  syncDriver();
  return id;
}

void FrameClock::removeFrameCallback(std::uint64_t id) {
  if (callbacks_.erase(id) != 0) syncDriver();
}

void FrameClock::deliverFrame(std::int64_t frameUs) {
  if (delivering_) return;
  delivering_ = true;
  // A destructor does this so that a throwing callback cannot leave the clock marked as
  // delivering.
  struct Done {
    FrameClock* clock;
    ~Done() {
      clock->delivering_ = false;
      clock->syncDriver();
    }
  } done{this};
  // The shared pointers keep a callback alive while it removes itself.
  std::vector<std::pair<std::uint64_t, std::shared_ptr<Callback>>> snapshot(callbacks_.begin(),
                                                                            callbacks_.end());
  for (auto& [id, callback] : snapshot) {
    if (callbacks_.count(id) != 0) (*callback)(frameUs);
  }
}

void FrameClock::syncDriver() {
  // A driver is not started or stopped from inside its own frame; deliverFrame does it on the way
  // out.
  if (delivering_) return;
  const bool wanted = !callbacks_.empty();
  if (wanted == driverRunning_) return;
  driverRunning_ = wanted;
  if (wanted)
    startDriver();
  else
    stopDriver();
}

}  // namespace tw::ui
