// Unbound<Sig>: the default of a port whose neighbour is not in this build; calling it fails
// loudly with NotAvailableError, and unboundPorts can tell it from a bound function.
#pragma once

#include <functional>
#include <type_traits>

#include "base/not_available.h"
#include "platform/async/future.h"

namespace tw {

template <class T>
struct IsFuture : std::false_type {};
template <class T>
struct IsFuture<async::Future<T>> : std::true_type {
  using Value = T;
};

template <class Sig>
struct Unbound;

template <class R, class... A>
struct Unbound<R(A...)> {
  const char* name;
  R operator()(A...) const {
    if constexpr (IsFuture<R>::value)
      return async::makeFailedFuture<typename IsFuture<R>::Value>(NotAvailableError(name));
    else
      throw NotAvailableError(name);
  }
};

// A port default that fails with "<name> is not available in this build".
template <class Sig>
std::function<Sig> unbound(const char* name) {
  return Unbound<Sig>{name};
}

// The name an unbound port fails with; none when the port is bound (or empty).
template <class Sig>
const char* unboundName(const std::function<Sig>& port) {
  const auto* u = port.template target<Unbound<Sig>>();
  return u ? u->name : nullptr;
}

}  // namespace tw
