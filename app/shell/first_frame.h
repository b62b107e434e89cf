// FirstFrameWatch: the root's first frame on screen, or the wait for it given up, since a window
// the desktop never exposes must not keep the core from starting.
#pragma once

#include <chrono>
#include <memory>

#include "platform/async/future.h"

class QQuickWindow;

namespace tw {

inline constexpr std::chrono::milliseconds kFirstFrameWait{1000};

class FirstFrameWatch {
 public:
  explicit FirstFrameWatch(QQuickWindow& window);
  ~FirstFrameWatch();
  FirstFrameWatch(const FirstFrameWatch&) = delete;
  FirstFrameWatch& operator=(const FirstFrameWatch&) = delete;

  // Completes with the first swapped frame; the bounded wait starts at the first call.
  async::Future<void> shown();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace tw
