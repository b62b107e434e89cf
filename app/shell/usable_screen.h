// UsableScreenWatch: the first frame on screen that shows what a user can act on (the sign-in
// screen or home), that is the first frame made after the root left its loading page. Work that
// nothing on that screen needs (the core's roots, which load OpenSSL) waits for it.
#pragma once

#include <chrono>
#include <memory>

#include "platform/async/future.h"
#include "platform/state/subscription.h"

class QQuickWindow;

namespace tw {

namespace state {
class Container;
}

// How long after the root's first frame the usable screen may be late before what waits on it
// goes on anyway: an error screen or a window never shown has none.
inline constexpr std::chrono::milliseconds kUsableScreenWait{3000};

class UsableScreenWatch {
 public:
  // The root leaves its loading page for the sign-in screen or home once the stored gateway
  // session has been read.
  UsableScreenWatch(QQuickWindow& window, state::Container& container);
  ~UsableScreenWatch();
  UsableScreenWatch(const UsableScreenWatch&) = delete;
  UsableScreenWatch& operator=(const UsableScreenWatch&) = delete;

  // Completes on the GUI thread once a frame synchronised after the session was read has been
  // swapped; never while the window shows no frames. Broken when the watch goes first.
  async::Future<void> shown() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  state::Subscription session_;
};

// Completes as `usable` does, or with a value `wait` after `firstFrame` when the usable screen is
// later or never comes (an error screen, a hidden window), so what waits on it never hangs. An
// error from `usable` (its watch gone with the root) ends the wait without a value. Owning thread
// only.
async::Future<void> usableOrLate(async::Future<void> firstFrame, async::Future<void> usable,
                                 std::chrono::milliseconds wait = kUsableScreenWait);

}  // namespace tw
