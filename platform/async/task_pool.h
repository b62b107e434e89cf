// TaskPool: runs at most N asynchronous tasks at a time; the rest wait first-in first-out.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <type_traits>

#include "platform/async/future.h"

namespace tw::async {

namespace detail {
// The slot bookkeeping, shared with running tasks so a pool may go before they finish.
struct TaskPoolCore {
  std::size_t maxSlots = 1;
  std::size_t running = 0;
  std::deque<Callback> waiters;
  void acquire(Callback start);
  void release();
};
}  // namespace detail

// run(task): task() returns a Future<T> (or a plain value); it starts at once when a slot is
// free and nobody waits, else queues. When a task finishes its slot passes to the first waiter.
// The task's result or failure, thrown synchronously or later, is passed on. Destroying the
// pool drops tasks that never started (their futures fail with BrokenPromiseException).
// Use on the scheduler's thread.
class TaskPool {
 public:
  explicit TaskPool(std::size_t maxSlots);
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  template <class F>
  auto run(F task);

  // Free slots when nobody waits, else 0.
  std::size_t idleSlots() const;
  std::size_t running() const { return core_->running; }
  std::size_t waiting() const { return core_->waiters.size(); }
  std::size_t maxSlots() const { return core_->maxSlots; }

 private:
  std::shared_ptr<detail::TaskPoolCore> core_;
};

template <class F>
auto TaskPool::run(F task) {
  using R = std::invoke_result_t<F&>;
  using T = typename detail::UnwrapFuture<R>::type;
  Promise<T> p;
  auto out = p.future();
  std::weak_ptr<detail::TaskPoolCore> weak = core_;
  core_->acquire([p = std::move(p), task = std::make_shared<F>(std::move(task)), weak]() mutable {
    Promise<T> inner;
    detail::completeWithShared<T>(inner, task);
    inner.future().onDone([p, weak](const Future<T>& r) {
      detail::settle(p, detail::stateOf(r));
      if (auto core = weak.lock()) core->release();
    });
  });
  return out;
}

}  // namespace tw::async
