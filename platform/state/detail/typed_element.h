// Element<T>: an element that stores a value of T, publishes it when it differs, and calls
// listeners.
#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <stdexcept>
#include <vector>

#include "platform/state/detail/element.h"
#include "platform/state/detail/provider_base.h"

namespace tw::state::detail {

template <class T>
bool sameValue(const T& a, const T& b) {
  if constexpr (std::equality_comparable<T>) {
    return a == b;
  } else {
    return false;  // not comparable: every write publishes
  }
}

template <class T>
class Element : public ElementBase {
  void reportListenerFailure(std::exception_ptr e) const;

 public:
  using Listener = std::function<void(const T* previous, const T& next)>;
  using ElementBase::ElementBase;

  // The current value; rethrows a build failure.
  const T& get() {
    ensureFresh();
    if (error_) std::rethrow_exception(error_);
    if (!value_) throw std::logic_error(name() + " has no value yet");
    return *value_;
  }
  const T* peek() const { return value_ ? &*value_ : nullptr; }
  std::exception_ptr currentError() const override { return error_; }

  // Publishes `v` unless equal to the current value. Returns whether it published.
  bool set(T v) {
    if (value_ && !error_ && sameValue(*value_, v)) return false;
    std::optional<T> previous = std::move(value_);
    value_.emplace(std::move(v));
    error_ = nullptr;
    valueChanged();
    if (building_) {
      // Told once the build is over: a listener that reads this element meanwhile would find
      // it still building.
      if (!notifyPending_) {
        notifyPending_ = true;
        pendingPrevious_ = std::move(previous);
      }
      return true;
    }
    notify(previous ? &*previous : nullptr, *value_);
    return true;
  }
  void setError(std::exception_ptr e) {
    if (error_ == e) return;
    error_ = std::move(e);
    valueChanged();
  }

  std::uint64_t addTypedListener(Listener fn) {
    auto id = ++nextListenerId_;
    listenerFns_.push_back({id, std::move(fn)});
    addListener();
    return id;
  }
  void removeTypedListener(std::uint64_t id) {
    for (auto& l : listenerFns_) {
      if (l.id == id && l.fn) {
        l.fn = nullptr;
        compact();
        removeListener();
        return;
      }
    }
  }

 protected:
  void notify(const T* previous, const T& next) {
    ++notifying_;
    // Index loop: listeners added meanwhile are not called for this change.
    const std::size_t n = listenerFns_.size();
    // A failing listener must not fail the writer, nor starve the other listeners.
    for (std::size_t i = 0; i < n; ++i) {
      if (!listenerFns_[i].fn) continue;
      try {
        listenerFns_[i].fn(previous, next);
      } catch (...) {
        reportListenerFailure(std::current_exception());
      }
    }
    --notifying_;
    compact();
  }
  void afterBuild() override {
    if (!notifyPending_) return;
    notifyPending_ = false;
    std::optional<T> previous = std::move(pendingPrevious_);
    pendingPrevious_.reset();
    if (value_) notify(previous ? &*previous : nullptr, *value_);
  }

  std::optional<T> value_;
  std::exception_ptr error_;

 private:
  void compact() {
    if (notifying_ > 0) return;
    std::erase_if(listenerFns_, [](const auto& l) { return !l.fn; });
  }
  struct Entry {
    std::uint64_t id;
    Listener fn;
  };
  std::vector<Entry> listenerFns_;
  std::uint64_t nextListenerId_ = 0;
  int notifying_ = 0;
  bool notifyPending_ = false;
  std::optional<T> pendingPrevious_;  // the value before the build that is still to be told
};

void logListenerFailure(const std::string& holder, std::exception_ptr e);

template <class T>
void Element<T>::reportListenerFailure(std::exception_ptr e) const {
  logListenerFailure(name(), e);
}

// The override payload of a holder with value type T: a replacement build.
template <class Fn>
struct BuildOverride final : OverrideBase {
  explicit BuildOverride(Fn f) : fn(std::move(f)) {}
  Fn fn;
};

}  // namespace tw::state::detail
