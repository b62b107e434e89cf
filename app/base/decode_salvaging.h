// decodeSalvaging: reads a stored document strictly, and on failure drops only its damaged values.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/json.h"

namespace tw {

namespace detail {
// Rebuilds `object` keeping what `accepts` still takes; returns the rebuilt object and fills the
// dropped paths ("dns", "fallback-filter.geoip", "hotKeyActions[1]").
Json salvageObject(const Json& object, const std::function<bool(const Json&)>& accepts,
                   std::vector<std::string>& dropped);

// Runs `strictRead` with warnings held back while an enclosing salvage probes, and reports the
// salvage line itself; used by decodeSalvaging below.
void runSalvaging(std::string_view label, const Json& object,
                  const std::function<void(const Json&)>& strictRead);
}  // namespace detail

// Warnings go to the run's logger (commonPrint) at level warning.

// The strict reader's record of `object` when it reads; otherwise of the object rebuilt entry
// by entry, with one warning line "Discarded damaged <label> values <paths>: <first error>".
// A failure of the final read passes to the caller. Nothing is logged while an enclosing
// salvage is only probing.
template <class T>
T decodeSalvaging(std::string_view label, const Json& object,
                  const std::function<T(const Json&)>& strictRead) {
  std::optional<T> result;
  detail::runSalvaging(label, object, [&](const Json& j) { result.emplace(strictRead(j)); });
  return std::move(*result);
}

}  // namespace tw
