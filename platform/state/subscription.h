// Subscription: keeps a listener on a holder; destroying or cancelling it removes the listener.
#pragma once

#include <functional>
#include <memory>

namespace tw::state {

class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<char> life, std::function<void()> cancel)
      : life_(std::move(life)), cancel_(std::move(cancel)) {}
  Subscription(Subscription&& o) noexcept = default;
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      cancel();
      life_ = std::move(o.life_);
      cancel_ = std::move(o.cancel_);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { cancel(); }

  // Safe after the holder or its container is gone.
  void cancel() {
    auto fn = std::move(cancel_);
    cancel_ = nullptr;
    if (fn && !life_.expired()) fn();
    life_.reset();
  }
  bool isActive() const { return cancel_ && !life_.expired(); }

 private:
  std::weak_ptr<char> life_;
  std::function<void()> cancel_;
};

}  // namespace tw::state
