// OptimisticHolder<V>: a database-backed holder that publishes edits first and writes after.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>

#include "database/writes.h"
#include "platform/async/future.h"
#include "platform/sql/query.h"

namespace tw::db {

// The holder's state: loading, data or failure; loading and failure keep the last data.
template <class V>
struct AsyncState {
  bool loading = true;
  std::shared_ptr<const V> data;
  std::exception_ptr error;
};

// V is a list or map with ==. Everything here runs on the UI thread.
template <class V>
class OptimisticHolder {
 public:
  using Ptr = std::shared_ptr<const V>;
  using Listener = std::function<void(const AsyncState<V>&)>;

  OptimisticHolder() : alive_(std::make_shared<bool>(true)), writes_([this] { reread(); }) {}
  virtual ~OptimisticHolder() { *alive_ = false; }
  OptimisticHolder(const OptimisticHolder&) = delete;
  OptimisticHolder& operator=(const OptimisticHolder&) = delete;

  const AsyncState<V>& state() const { return state_; }
  // The published value, or an empty one while there is none.
  V value() const { return state_.data ? *state_.data : V{}; }
  Ptr valuePtr() const { return state_.data; }
  const Writes& writes() const { return writes_; }

  // Listeners hear of a state only when its data differs from the previous data.
  int listen(Listener l) {
    listeners_.emplace(++nextListener_, std::move(l));
    return nextListener_;
  }
  void unlisten(int id) { listeners_.erase(id); }

  // Publishes next at once, then runs persist; a failure puts the previous value back
  // unless a newer one replaced next, and passes the failure on.
  async::Future<void> optimisticAsync(V next, std::function<async::Future<void>()> persist) {
    Ptr previous = state_.data ? state_.data : std::make_shared<const V>();
    Ptr published = std::make_shared<const V>(std::move(next));
    std::weak_ptr<bool> alive = alive_;
    return writes_.track([this, alive, previous, published, persist = std::move(persist)] {
      setData(published);
      async::Promise<void> done;
      persist().onDone([this, alive, previous, published, done](const async::Future<void>& f) {
        if (f.hasError()) {
          if (alive.lock() && state_.data == published) setData(previous);
          done.setError(f.error());
        } else {
          done.setValue();
        }
      });
      return done.future();
    });
  }
  // As optimisticAsync; a failure is logged and shown instead of returned.
  void optimistic(V next, std::function<async::Future<void>()> persist) {
    optimisticAsync(std::move(next), std::move(persist)).catchError([](std::exception_ptr e) {
      reportOptimisticFailure(e);
    });
  }

 protected:
  // Feeds the holder from a watched query, each result mapped to V; events are held back
  // while a write is in flight, and one re-read of `query` follows the last such write.
  template <class Q, class Map>
  void settled(const sql::Query<Q>& query, Map map) {
    std::weak_ptr<bool> alive = alive_;
    refetch_ = [this, query, map, alive] {
      query.get()
          .then([this, map, alive](const Q& rows) {
            if (!alive.lock() || !writes_.admit()) return;
            setData(std::make_shared<const V>(map(rows)));
          })
          .catchError([](std::exception_ptr e) { reportReread(e); });
    };
    watch_ = query.watch(
        [this, map](const Q& rows) {
          if (writes_.admit()) setData(std::make_shared<const V>(map(rows)));
        },
        [this](std::exception_ptr e) {
          if (!writes_.admit()) return;
          AsyncState<V> next = state_;
          next.loading = false;
          next.error = e;
          setState(std::move(next));
        });
  }
  void setData(Ptr data) {
    AsyncState<V> next;
    next.loading = false;
    next.data = std::move(data);
    setState(std::move(next));
  }

 private:
  void reread() {
    if (refetch_) refetch_();
  }
  void setState(AsyncState<V> next) {
    bool notify = !sameData(state_.data, next.data);
    state_ = std::move(next);
    if (!notify) return;
    auto copy = listeners_;
    for (auto& [id, l] : copy) l(state_);
  }
  static bool sameData(const Ptr& a, const Ptr& b) {
    if (!a || !b) return !a && !b;
    return a == b || *a == *b;
  }

  std::shared_ptr<bool> alive_;
  AsyncState<V> state_;
  Writes writes_;
  std::function<void()> refetch_;
  sql::WatchHandle watch_;
  std::map<int, Listener> listeners_;
  int nextListener_ = 0;
};

}  // namespace tw::db
