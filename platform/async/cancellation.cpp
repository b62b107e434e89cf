// Cancellation registrations.
#include "platform/async/cancellation.h"

#include <algorithm>

namespace tw::async {

// Ties each callback to a numbered entry in a shared state: onCancel adds the entry, a
// registration's reset erases it by id, and cancel runs the entries that remain.
CancelRegistration& CancelRegistration::operator=(CancelRegistration&& o) noexcept {
  if (this != &o) {
    reset();
    state_ = std::move(o.state_);
    id_ = o.id_;
    o.id_ = 0;
  }
  return *this;
}

void CancelRegistration::reset() {
  if (auto s = state_.lock(); s && id_ != 0) {
    auto& cbs = s->callbacks;
    cbs.erase(
        std::remove_if(cbs.begin(), cbs.end(), [this](const auto& e) { return e.first == id_; }),
        cbs.end());
  }
  state_.reset();
  id_ = 0;
}

CancelRegistration CancellationToken::onCancel(std::function<void()> cb) const {
  if (!state_) return {};
  if (state_->cancelled) {
    cb();
    return {};
  }
  auto id = state_->nextId++;
  state_->callbacks.emplace_back(id, std::move(cb));
  return CancelRegistration(state_, id);
}

void CancellationSource::cancel() {
  if (state_->cancelled) return;
  state_->cancelled = true;
  // The list is moved out before the loop, so a callback that resets a registration or calls
  // cancel again cannot disturb the iteration.
  auto callbacks = std::move(state_->callbacks);
  state_->callbacks.clear();
  for (auto& [id, cb] : callbacks) cb();
}

}  // namespace tw::async
