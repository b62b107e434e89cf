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
  void enqueue(Callback job);
  void loop();

  std::string name_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Callback> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

template <class F, class... A>
auto WorkerPool::run(F fn, A... args) -> Future<std::invoke_result_t<F&, A&...>> {
  using R = std::invoke_result_t<F&, A&...>;
  Promise<R> p;
  auto out = p.future();
  Scheduler* owner = Scheduler::current();
  auto link = owner ? owner->link() : nullptr;
  ExternalMark mark(link);
  enqueue([p = std::move(p), link, mark = std::move(mark), fn = std::move(fn),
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
