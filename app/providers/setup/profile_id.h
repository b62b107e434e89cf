// OptionalProfileId: the argument of the families keyed by a profile id that may be none.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tw {

// Converts from an id or none, so `setupStateProvider(id)` reads naturally; prints as the
// decimal id or "null" (a member named "setupStateProvider(null)").
struct OptionalProfileId {
  std::optional<int64_t> value;
  OptionalProfileId(std::optional<int64_t> v) : value(v) {}  // NOLINT(google-explicit-constructor)
  OptionalProfileId(int64_t v) : value(v) {}                 // NOLINT(google-explicit-constructor)
  OptionalProfileId(std::nullopt_t) {}                       // NOLINT(google-explicit-constructor)
  bool operator==(const OptionalProfileId&) const = default;
};

inline std::string keyText(const OptionalProfileId& id) {
  return id.value ? std::to_string(*id.value) : "null";
}

struct OptionalProfileIdHash {
  size_t operator()(const OptionalProfileId& id) const {
    return std::hash<std::optional<int64_t>>()(id.value);
  }
};

}  // namespace tw
