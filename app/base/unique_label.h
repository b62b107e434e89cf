// uniqueLabelFor: a label that no other item bears yet, counted "(1)", "(2)", ... within 64 units.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tw {

// Base: the label trimmed, else the fallback trimmed, else ""; cut to 64 UTF-16 units and
// trimmed again. A free base is the result; otherwise a trailing "(n)" is removed and
// "(n+1)", "(n+2)", ... appended (the stem cut so the whole stays within 64 units) until
// isTaken says no. A cut never splits a surrogate pair. Never fails.
std::string uniqueLabelFor(std::string_view label, std::string_view fallback,
                           const std::function<bool(const std::string&)>& isTaken);

}  // namespace tw
