// Executor: the asynchronous face of the worker; jobs return futures, watched queries re-run on
// writes.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include "platform/async/future.h"
#include "platform/async/scheduler.h"
#include "platform/sql/transaction.h"
#include "platform/sql/worker.h"

namespace tw::sql {

// Ends a watch when destroyed (or on reset): no event is delivered after that.
class WatchHandle {
 public:
  WatchHandle() = default;
  WatchHandle(std::function<void()> stop) : stop_(std::move(stop)) {}
  ~WatchHandle() { reset(); }
  WatchHandle(WatchHandle&& o) noexcept : stop_(std::move(o.stop_)) { o.stop_ = nullptr; }
  WatchHandle& operator=(WatchHandle&& o) noexcept {
    if (this != &o) {
      reset();
      stop_ = std::move(o.stop_);
      o.stop_ = nullptr;
    }
    return *this;
  }
  void reset() {
    if (stop_) {
      auto s = std::move(stop_);
      stop_ = nullptr;
      s();
    }
  }
  explicit operator bool() const { return static_cast<bool>(stop_); }

 private:
  std::function<void()> stop_;
};

class Executor {
 public:
  explicit Executor(Worker::Opener opener) : worker_(std::make_unique<Worker>(std::move(opener))) {}

  // Runs fn(Connection&) on the worker; the result (or the throw) arrives on the calling
  // thread's scheduler. Statements are served in the order they are posted.
  template <class F>
  auto run(F fn) -> async::Future<std::invoke_result_t<F&, Connection&>> {
    using R = std::invoke_result_t<F&, Connection&>;
    async::Promise<R> promise;
    auto future = promise.future();
    auto link = async::Scheduler::require().link();
    link->beginExternal();
    worker_->post(
        [promise, fn = std::move(fn)](Connection* c, std::exception_ptr openError) mutable {
          if (!c) {
            promise.setError(openError);
            return;
          }
          try {
            if constexpr (std::is_void_v<R>) {
              fn(*c);
              promise.setValue();
            } else {
              promise.setValue(fn(*c));
            }
          } catch (...) {
            promise.setError(std::current_exception());
          }
        },
        [link] { link->endExternal(); });
    return future;
  }

  // As run, inside one transaction: no other statement runs until it ends, and a throw
  // leaves nothing of it written.
  template <class F>
  auto transaction(F fn) {
    return run([fn = std::move(fn)](Connection& c) mutable {
      return inTransaction(c, [&] { return fn(c); });
    });
  }

  // Runs query now and after every write that touches one of `tables`; each result (or
  // failure) is delivered on the calling thread's scheduler until the handle goes.
  template <class T>
  WatchHandle watch(std::set<std::string> tables, std::function<T(Connection&)> query,
                    std::function<void(const T&)> onData,
                    std::function<void(std::exception_ptr)> onError) {
    auto alive = std::make_shared<std::atomic<bool>>(true);
    auto link = async::Scheduler::require().link();
    auto deliver = [alive, link, query, onData, onError](Connection& c) {
      std::shared_ptr<T> value;
      std::exception_ptr error;
      try {
        value = std::make_shared<T>(query(c));
      } catch (...) {
        error = std::current_exception();
      }
      link->post([alive, value, error, onData, onError] {
        if (!alive->load()) return;
        if (error) {
          if (onError) onError(error);
        } else {
          onData(*value);
        }
      });
    };
    std::uint64_t id = worker_->addWatcher(std::move(tables), deliver);
    link->beginExternal();
    worker_->post(
        [deliver, link, alive, onError](Connection* c, std::exception_ptr openError) {
          if (c) {
            deliver(*c);
          } else {
            link->post([alive, onError, openError] {
              if (alive->load() && onError) onError(openError);
            });
          }
        },
        [link] { link->endExternal(); });
    Worker* worker = worker_.get();
    return WatchHandle([alive, worker, id] {
      alive->store(false);
      worker->removeWatcher(id);
    });
  }

  // Closes the connection behind what is queued; the first call's result is reused.
  async::Future<void> close();

 private:
  std::unique_ptr<Worker> worker_;
  std::unique_ptr<async::Future<void>> closed_;
};

}  // namespace tw::sql
