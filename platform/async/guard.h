// Guard: owned by an object so that callbacks and coroutines it started do nothing after it is
// gone.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/async/cancellation.h"

namespace tw::async {

// Destroying (or reset()) the guard makes every wrapped callback a no-op (returning a
// default value) and cancels its token, so long operations given token() stop early.
// In a member coroutine: auto alive = guard.weak(); co_await x; if (alive.expired()) co_return;
class Guard {
 public:
  Guard() = default;
  ~Guard() { source_.cancel(); }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

  template <class F>
  auto wrap(F fn) const {
    return [w = weak(), fn = std::move(fn)](auto&&... args) mutable {
      using R = decltype(fn(std::forward<decltype(args)>(args)...));
      if (w.expired()) {
        if constexpr (std::is_void_v<R>) {
          return;
        } else {
          return R{};
        }
      }
      return fn(std::forward<decltype(args)>(args)...);
    };
  }
  std::weak_ptr<char> weak() const { return token_; }
  CancellationToken token() const { return source_.token(); }
  // Disowns everything wrapped so far (a restarted flow), keeping the guard usable.
  void reset() {
    source_.cancel();
    source_ = CancellationSource();
    token_ = std::make_shared<char>();
  }

 private:
  std::shared_ptr<char> token_ = std::make_shared<char>();
  CancellationSource source_;
};

}  // namespace tw::async
