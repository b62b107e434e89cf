// Query<T>: a read that is run once (get) or watched (re-run after writes to its tables).
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/sql/executor.h"

namespace tw::sql {

template <class T>
class Query {
 public:
  using Fn = std::function<T(Connection&)>;
  Query(Executor& executor, std::set<std::string> tables, Fn fn)
      : executor_(&executor), tables_(std::move(tables)), fn_(std::move(fn)) {}

  async::Future<T> get() const { return executor_->run(fn_); }
  WatchHandle watch(std::function<void(const T&)> onData,
                    std::function<void(std::exception_ptr)> onError = {}) const {
    return executor_->watch<T>(tables_, fn_, std::move(onData), std::move(onError));
  }
  // The same read on a connection already held (inside a transaction on the worker).
  T run(Connection& c) const { return fn_(c); }
  const std::set<std::string>& tables() const { return tables_; }

 private:
  Executor* executor_;
  std::set<std::string> tables_;
  Fn fn_;
};

}  // namespace tw::sql
