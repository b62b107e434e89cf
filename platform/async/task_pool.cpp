// Slot bookkeeping of TaskPool.
#include "platform/async/task_pool.h"

#include <algorithm>

namespace tw::async {
namespace detail {

void TaskPoolCore::acquire(Callback start) {
  if (running < maxSlots && waiters.empty()) {
    ++running;
    start();
    return;
  }
  waiters.push_back(std::move(start));
}

void TaskPoolCore::release() {
  if (!waiters.empty()) {
    // The slot passes straight to the first waiter; the running count stays.
    Callback next = std::move(waiters.front());
    waiters.pop_front();
    next();
    return;
  }
  if (running > 0) --running;
}

}  // namespace detail

TaskPool::TaskPool(std::size_t maxSlots) : core_(std::make_shared<detail::TaskPoolCore>()) {
  core_->maxSlots = std::max<std::size_t>(1, maxSlots);
}

TaskPool::~TaskPool() {
  auto dropped = std::move(core_->waiters);
  core_->waiters.clear();
}

std::size_t TaskPool::idleSlots() const {
  if (!core_->waiters.empty()) return 0;
  return core_->maxSlots - std::min(core_->running, core_->maxSlots);
}

}  // namespace tw::async
