// WatchedQuery<T>: a read-only holder whose value is a query watched on the database worker.
#pragma once

#include <functional>
#include <memory>

#include "database/database.h"
#include "platform/async/future.h"
#include "platform/sql/query.h"
#include "platform/state/async_notifier.h"
#include "platform/state/ref.h"
#include "providers/database/database_provider.h"

namespace tw {

// Each result of the query is published (when it differs); a failure is published keeping the
// last data. Derive and give the query; the watch ends with the build.
template <class T>
class WatchedQuery : public state::AsyncNotifier<T> {
 public:
  async::Future<T> build(state::Ref& ref) override {
    db::Database& db = *ref.read(databaseProvider);
    auto first = std::make_shared<async::Promise<T>>();
    std::weak_ptr<state::AsyncNotifier<T>> weak = this->shared();
    auto handle = std::make_shared<sql::WatchHandle>(query(db).watch(
        [weak, first](const T& v) {
          if (!first->setValue(v))
            if (auto me = weak.lock()) me->setData(v);
        },
        [weak, first](std::exception_ptr e) {
          if (!first->setError(e))
            if (auto me = weak.lock())
              me->setState(state::AsyncValue<T>::error(e).withPrevious(me->state()));
        }));
    ref.onDispose([handle] { handle->reset(); });
    return first->future();
  }

 protected:
  virtual sql::Query<T> query(db::Database& db) = 0;
};

}  // namespace tw
