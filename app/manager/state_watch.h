// ChangeWatch: "tell me when this part of a holder changes", so a manager can take holders it does
// not know the type of.
#pragma once

#include <functional>
#include <utility>

#include "platform/state/container.h"
#include "platform/state/subscription.h"

namespace tw {

// A manager's optional neighbour: an empty one is not there on this desktop.
inline void callIfSet(const std::function<void()>& f) {
  if (f) f();
}

// Listens from the call on; the subscription ends the watch.
using ChangeWatch = std::function<state::Subscription(std::function<void()> onChange)>;

// Fires on every published value whose projection differs from the previous one's. The
// holder (a global) and the container must outlive the subscription.
template <class P, class Proj>
ChangeWatch watchProjection(state::Container& container, const P& provider, Proj projection) {
  return [&container, &provider, projection](std::function<void()> onChange) {
    return container.listen(provider,
                            [projection, onChange](const auto* previous, const auto& next) {
                              if (previous && projection(*previous) == projection(next)) return;
                              onChange();
                            });
  };
}

template <class P>
ChangeWatch watchValue(state::Container& container, const P& provider) {
  return watchProjection(container, provider, [](const auto& v) -> const auto& { return v; });
}

}  // namespace tw
