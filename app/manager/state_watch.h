// ChangeWatch: "tell me when this part of a holder changes", so a manager can take holders it does
// not know the type of.
#pragma once

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/state/container.h"
#include "platform/state/subscription.h"

namespace tw {

// Managers get every neighbour as a constructor argument, bound by the root (a neighbour whose
// code is not built is bound to a loud failure there). One left empty is a wiring fault, found at
// construction with its name, never later as a silent no-op.
inline void requireBound(const char* manager,
                         std::initializer_list<std::pair<const char*, bool>> neighbours) {
  std::string missing;
  for (const auto& [name, bound] : neighbours)
    if (!bound) missing += (missing.empty() ? "" : ", ") + std::string(name);
  if (!missing.empty()) throw std::invalid_argument(std::string(manager) + " needs " + missing);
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
