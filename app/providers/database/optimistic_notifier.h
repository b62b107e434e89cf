// OptimisticNotifier<V>: a holder fed by a watched query whose edits publish at once and are
// written after.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "database/database.h"
#include "database/writes.h"
#include "platform/async/future.h"
#include "platform/sql/query.h"
#include "platform/state/async_notifier.h"
#include "platform/state/ref.h"
#include "providers/database/database_provider.h"
#include "providers/database/shared_list.h"

namespace tw {

// The value a holder last published, for its queries to read on the worker (a re-read that
// repeats it can then hand back the very same list).
template <class V>
class Published {
 public:
  V get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void set(const V& v) {
    std::lock_guard lock(mutex_);
    value_ = v;
  }

 private:
  mutable std::mutex mutex_;
  V value_;
};

// V is a list or map with ==. Everything here runs on the UI thread; SQL runs on the
// database's worker. A state is published only when its data differs from the current data;
// a failed query is published only with `publishErrors` (and then keeps the last data).
template <class V>
class OptimisticNotifier : public state::AsyncNotifier<V> {
 public:
  using Write = std::function<async::Future<void>()>;

  // The published data, or an empty value while there is none.
  V value() const {
    if (!this->mounted()) return V{};
    const V* v = this->state().valueOrNull();
    return v ? *v : V{};
  }
  const db::Writes& writes() const { return *writes_; }

  // Publishes next, then runs persist as one tracked write. A failure puts the previous value
  // back unless a later publish replaced next, and is passed on.
  async::Future<void> optimisticAsync(V next, Write persist) {
    auto previous = std::make_shared<const V>(value());
    auto self = std::static_pointer_cast<OptimisticNotifier>(this->shared());
    return writes_->track(
        [self, previous, next = std::move(next), persist = std::move(persist)]() mutable {
          const std::uint64_t mine = self->publish(std::move(next));
          return persist().catchError(
              [self, previous, mine](std::exception_ptr e) -> async::Future<void> {
                if (self->mounted() && self->seq_ == mine) self->publish(*previous);
                return async::makeFailedFuture<void>(e);
              });
        });
  }
  // As optimisticAsync; a failure is logged and shown instead of returned.
  void optimistic(V next, Write persist) {
    optimisticAsync(std::move(next), std::move(persist)).catchError([](std::exception_ptr e) {
      db::reportOptimisticFailure(e);
    });
  }

 protected:
  OptimisticNotifier() : writes_(std::make_shared<db::Writes>([this] { reread(); })) {}

  db::Database& database() const { return *db_; }

  // For build: reads the database holder, watches `query`, holds its events back while a write
  // is in flight and re-reads it once after the last such write. Yields the first result.
  using QueryOf = std::function<sql::Query<V>(db::Database&)>;
  async::Future<V> settled(state::Ref& ref, const QueryOf& queryOf, bool publishErrors = false);

  // Publishes v unless its data equals the current data; returns the publish's number.
  std::uint64_t publish(V v);
  // Kept up to date with each publish of a shared list (other values are not copied for it).
  const std::shared_ptr<Published<V>>& published() const { return published_; }

 private:
  void reread();

  std::shared_ptr<db::Writes> writes_;
  std::shared_ptr<Published<V>> published_ = std::make_shared<Published<V>>();
  db::Database* db_ = nullptr;
  std::shared_ptr<sql::Query<V>> query_;
  std::shared_ptr<sql::WatchHandle> watch_;
  std::uint64_t seq_ = 0;
  std::uint64_t build_ = 0;
};

template <class V>
std::uint64_t OptimisticNotifier<V>::publish(V v) {
  ++seq_;
  if (!this->mounted()) return seq_;
  // Loading or failed with the same data: nothing to tell. In the data state the container
  // itself skips an equal value (one comparison, not two).
  const auto& now = this->state();
  if (now.kind() != state::AsyncValue<V>::Kind::data && now.hasValue() && *now.valueOrNull() == v)
    return seq_;
  this->setData(std::move(v));
  if constexpr (kSharesChunks<V>)
    if (const V* now = this->state().valueOrNull()) published_->set(*now);
  return seq_;
}

template <class V>
async::Future<V> OptimisticNotifier<V>::settled(state::Ref& ref, const QueryOf& queryOf,
                                                bool publishErrors) {
  db_ = ref.read(databaseProvider);
  const std::uint64_t build = ++build_;
  query_ = std::make_shared<sql::Query<V>>(queryOf(*db_));
  async::Promise<V> first;
  auto firstDone = std::make_shared<bool>(false);
  auto self = std::static_pointer_cast<OptimisticNotifier>(this->shared());
  std::weak_ptr<OptimisticNotifier> weak = self;
  auto onData = [weak, build, first, firstDone](const V& v) {
    auto me = weak.lock();
    if (!me || !me->mounted() || me->build_ != build || !me->writes_->admit()) return;
    const bool completesBuild = !*firstDone && !me->state().hasValue();
    *firstDone = true;
    if (completesBuild) {
      ++me->seq_;
      if constexpr (kSharesChunks<V>) me->published_->set(v);
      first.setValue(v);
      return;
    }
    // A write published before the first result: that build is over, publish directly.
    me->publish(v);
  };
  auto onError = [weak, build, first, firstDone, publishErrors](std::exception_ptr e) {
    auto me = weak.lock();
    if (!me || !me->mounted() || me->build_ != build || !me->writes_->admit()) return;
    if (!publishErrors) return;
    if (!*firstDone && !me->state().hasValue()) {
      *firstDone = true;
      first.setError(e);
      return;
    }
    *firstDone = true;
    ++me->seq_;
    me->setState(state::AsyncValue<V>::error(e).withPrevious(me->state()));
  };
  watch_ = std::make_shared<sql::WatchHandle>(query_->watch(onData, onError));
  ref.onDispose([weak, build] {
    auto me = weak.lock();
    if (!me || me->build_ != build) return;
    ++me->build_;  // a re-read still running for this build is dropped
    if (me->watch_) me->watch_->reset();
  });
  return first.future();
}

template <class V>
void OptimisticNotifier<V>::reread() {
  if (!query_) return;
  std::weak_ptr<OptimisticNotifier> weak =
      std::static_pointer_cast<OptimisticNotifier>(this->shared());
  const std::uint64_t build = build_;
  query_->get()
      .then([weak, build](const V& v) {
        auto me = weak.lock();
        if (!me || !me->mounted() || me->build_ != build || !me->writes_->admit()) return;
        me->publish(v);
      })
      .catchError([](std::exception_ptr e) { db::reportReread(e); });
}

}  // namespace tw
