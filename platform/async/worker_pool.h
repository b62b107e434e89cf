// WorkerPool: runs pure work on background threads with copied inputs and posts the result back.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/async/future.h"

namespace tw::async {

// The work must share nothing with the caller: its arguments are copied (decayed) into the
// job, and its result or exception is posted to the scheduler that was current at run(),
// where the returned future completes. A pool of one thread runs jobs strictly in order,
// which makes it a long-lived serial worker (the database uses one).
// Destroying the pool drops queued jobs (their futures fail with BrokenPromiseException)
// and waits for the running ones.
class WorkerPool {
 public:
  // threads == 0: one per hardware thread, at least 2.
  explicit WorkerPool(std::size_t threads = 0, std::string name = "tw-worker");
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The process-wide pool for short-lived background work.
  static WorkerPool& shared();

  template <class F, class... A>
  auto run(F fn, A... args) -> Future<std::invoke_result_t<F&, A&...>>;
  // The same on the pool's one lane thread, in order. Work that builds and drops large lists
  // each time it runs (a poll's ten thousand records) goes there: the allocator keeps an arena
  // per thread, and that work spread over every worker would leave a run's freed memory in each.
  template <class F, class... A>
  auto runInLane(F fn, A... args) -> Future<std::invoke_result_t<F&, A&...>>;

  std::size_t threadCount() const { return threads_.size(); }

 private:
  // Ends the caller's external-work mark when the job is done or dropped.
  struct ExternalMark {
    std::shared_ptr<detail::SchedulerLink> link;
    explicit ExternalMark(std::shared_ptr<detail::SchedulerLink> l) : link(std::move(l)) {
      if (link) link->beginExternal();
    }
    ExternalMark(ExternalMark&& o) noexcept : link(std::move(o.link)) {}
    ExternalMark(const ExternalMark&) = delete;
    ~ExternalMark() {
      if (link) link->endExternal();
    }
  };
  // The queue of the workers, or of the lane.
  struct Queue {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<Callback> jobs;
    bool stopping = false;
  };
  template <class F, class... A>
  auto submit(Queue& queue, F fn, A... args) -> Future<std::invoke_result_t<F&, A&...>>;
  void enqueue(Queue& queue, Callback job);
  static void loop(Queue& queue);
  static void stop(Queue& queue);
  void startLane();

  std::string name_;
  Queue queue_;
  std::vector<std::thread> threads_;
  // Started on its first job.
  Queue lane_;
  std::once_flag laneStarted_;
  std::thread laneThread_;
};

template <class F, class... A>
auto WorkerPool::run(F fn, A... args) -> Future<std::invoke_result_t<F&, A&...>> {
  return submit(queue_, std::move(fn), std::move(args)...);
}

template <class F, class... A>
auto WorkerPool::runInLane(F fn, A... args) -> Future<std::invoke_result_t<F&, A&...>> {
  std::call_once(laneStarted_, [this] { startLane(); });
  return submit(lane_, std::move(fn), std::move(args)...);
}

template <class F, class... A>
auto WorkerPool::submit(Queue& queue, F fn, A... args) -> Future<std::invoke_result_t<F&, A&...>> {
  using R = std::invoke_result_t<F&, A&...>;
  Promise<R> p;
  auto out = p.future();
  Scheduler* owner = Scheduler::current();
  auto link = owner ? owner->link() : nullptr;
  ExternalMark mark(link);
  enqueue(queue, [p = std::move(p), link, mark = std::move(mark), fn = std::move(fn),
                  input = std::make_tuple(std::move(args)...)]() mutable {
    std::exception_ptr error;
    std::optional<detail::Stored<R>> result;
    try {
      if constexpr (std::is_void_v<R>) {
        std::apply(fn, input);
        result.emplace();
      } else {
        result.emplace(std::apply(fn, input));
      }
    } catch (...) {
      error = std::current_exception();
    }
    auto deliver = [p, error, result = std::move(result)]() mutable {
      if (error) {
        p.setError(error);
      } else if constexpr (std::is_void_v<R>) {
        (void)result;  // holds nothing for void; clang counts the capture as unused
        p.setValue();
      } else {
        p.setValue(std::move(*result));
      }
    };
    if (!link) {
      deliver();
      return;
    }
    link->post(std::move(deliver));
  });
  return out;
}

}  // namespace tw::async
