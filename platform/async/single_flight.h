// SingleFlight: concurrent callers of one operation share the run that is in flight.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/async/future.h"

namespace tw::async {

// run(start): while a previous run has not finished, returns its future and does not call
// start; otherwise calls start() (returning Future<T>) and remembers it. A finished run,
// success or failure, is forgotten, so the next call starts afresh. Use on one thread.
template <class T>
class SingleFlight {
 public:
  template <class F>
  Future<T> run(F start) {
    if (inFlight()) return current_;
    Promise<T> p;
    current_ = p.future();
    detail::completeWithShared<T>(p, std::make_shared<F>(std::move(start)));
    return current_;
  }
  bool inFlight() const { return current_.isValid() && !current_.isReady(); }
  // Forgets the running operation (it keeps running); the next run starts a new one.
  void reset() { current_ = Future<T>(); }

 private:
  Future<T> current_;
};

// SingleFlight per key: one run in flight per distinct key.
template <class Key, class T, class Hash = std::hash<Key>>
class KeyedSingleFlight {
 public:
  template <class F>
  Future<T> run(const Key& key, F start) {
    prune();
    auto it = runs_.find(key);
    if (it != runs_.end()) return it->second;
    Promise<T> p;
    auto f = p.future();
    runs_.emplace(key, f);
    detail::completeWithShared<T>(p, std::make_shared<F>(std::move(start)));
    return f;
  }
  bool inFlight(const Key& key) const {
    auto it = runs_.find(key);
    return it != runs_.end() && !it->second.isReady();
  }

 private:
  void prune() {
    std::erase_if(runs_, [](const auto& e) { return e.second.isReady(); });
  }
  std::unordered_map<Key, Future<T>, Hash> runs_;
};

}  // namespace tw::async
