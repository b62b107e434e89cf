// FrameClock: the source of frame ticks that every animation of the toolkit advances on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace tw::ui {

// Frame times are microseconds on the clock's own monotonic base. A clock only runs while
// something is registered, so a resting interface costs nothing per frame.
class FrameClock {
 public:
  using Callback = std::function<void(std::int64_t frameUs)>;

  FrameClock() = default;
  FrameClock(const FrameClock&) = delete;
  FrameClock& operator=(const FrameClock&) = delete;
  virtual ~FrameClock();

  // The callback is told once per frame while registered. One added during a frame is first told
  // on the next frame; one removed during a frame is not told again, not even later in that frame.
  std::uint64_t addFrameCallback(Callback callback);
  void removeFrameCallback(std::uint64_t id);
  bool hasFrameCallbacks() const { return !callbacks_.empty(); }

 protected:
  // Tells every registered callback about one frame.
  void deliverFrame(std::int64_t frameUs);
  // Hooks for a clock that must start or stop its driver; never called from inside a frame.
  virtual void startDriver() {}
  virtual void stopDriver() {}

 private:
  void syncDriver();

  std::map<std::uint64_t, std::shared_ptr<Callback>> callbacks_;
  std::uint64_t nextId_ = 1;
  bool delivering_ = false;
  bool driverRunning_ = false;
};

}  // namespace tw::ui
