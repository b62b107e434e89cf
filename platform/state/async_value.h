// AsyncValue<T>: loading, data or error of an asynchronous holder, keeping the previous value while
// loading.
#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace tw::state {

// Three kinds, plus what carries over: a loading value keeps the previous data and error
// (a refresh shows the old list with a spinner; a waiting retry shows the last failure);
// an error value keeps the previous data. Equality compares kind, data and error identity.
template <class T>
class AsyncValue {
 public:
  enum class Kind { loading, data, error };

  AsyncValue() = default;  // loading, nothing previous
  static AsyncValue loading() { return AsyncValue(); }
  static AsyncValue data(T v) {
    AsyncValue a;
    a.kind_ = Kind::data;
    a.value_ = std::move(v);
    return a;
  }
  static AsyncValue error(std::exception_ptr e) {
    AsyncValue a;
    a.kind_ = Kind::error;
    a.error_ = std::move(e);
    return a;
  }

  // This value, turned into loading (or error) while keeping what `previous` held.
  AsyncValue withPrevious(const AsyncValue& previous) const {
    AsyncValue a = *this;
    if (kind_ == Kind::data) return a;
    if (!a.value_) a.value_ = previous.value_;
    if (kind_ == Kind::loading && !a.error_) a.error_ = previous.error_;
    return a;
  }
  AsyncValue asLoading() const {
    AsyncValue a = *this;
    a.kind_ = Kind::loading;
    return a;
  }

  Kind kind() const { return kind_; }
  bool isLoading() const { return kind_ == Kind::loading; }
  bool hasValue() const { return value_.has_value(); }
  bool hasError() const { return error_ != nullptr; }
  // The data, also the previous data while loading or failed; null when there is none.
  const T* valueOrNull() const { return value_ ? &*value_ : nullptr; }
  // The data; rethrows the error when failed without data; throws std::logic_error while
  // loading without data.
  const T& value() const {
    if (value_) return *value_;
    if (error_) std::rethrow_exception(error_);
    throw std::logic_error("value read while loading");
  }
  std::exception_ptr error() const { return error_; }

  template <class D, class E, class L>
  auto when(D onData, E onError, L onLoading) const {
    if (kind_ == Kind::loading) return onLoading();
    if (kind_ == Kind::error) return onError(error_);
    return onData(*value_);
  }

  bool operator==(const AsyncValue& o) const {
    return kind_ == o.kind_ && error_ == o.error_ && value_ == o.value_;
  }

 private:
  Kind kind_ = Kind::loading;
  std::optional<T> value_;
  std::exception_ptr error_;
};

}  // namespace tw::state
