// CancellationSource/CancellationToken: a cooperative stop signal passed into long operations.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/async/errors.h"

namespace tw::async {

namespace detail {
struct CancelState {
  bool cancelled = false;
  std::uint64_t nextId = 1;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
};
}  // namespace detail

// Removes its callback when destroyed (or reset), so a finished operation is not called back.
class CancelRegistration {
 public:
  CancelRegistration() = default;
  CancelRegistration(std::weak_ptr<detail::CancelState> s, std::uint64_t id)
      : state_(std::move(s)), id_(id) {}
  CancelRegistration(CancelRegistration&& o) noexcept : state_(std::move(o.state_)), id_(o.id_) {
    o.id_ = 0;
  }
  CancelRegistration& operator=(CancelRegistration&& o) noexcept;
  CancelRegistration(const CancelRegistration&) = delete;
  CancelRegistration& operator=(const CancelRegistration&) = delete;
  ~CancelRegistration() { reset(); }
  void reset();

 private:
  std::weak_ptr<detail::CancelState> state_;
  std::uint64_t id_ = 0;
};

// Use on one thread (the scheduler's). A default token is never cancelled.
class CancellationToken {
 public:
  CancellationToken() = default;
  explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}

  bool isCancelled() const { return state_ && state_->cancelled; }
  void throwIfCancelled() const {
    if (isCancelled()) throw CancelledException();
  }
  // Calls cb when cancelled (at once when already cancelled) unless the registration is gone.
  [[nodiscard]] CancelRegistration onCancel(std::function<void()> cb) const;

 private:
  std::shared_ptr<detail::CancelState> state_;
};

class CancellationSource {
 public:
  CancellationSource() : state_(std::make_shared<detail::CancelState>()) {}
  CancellationToken token() const { return CancellationToken(state_); }
  bool isCancelled() const { return state_->cancelled; }
  // Idempotent; callbacks run once, in registration order.
  void cancel();

 private:
  std::shared_ptr<detail::CancelState> state_;
};

}  // namespace tw::async
