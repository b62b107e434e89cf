// Typed argument reads.
#include "platform/channels/arguments.h"

#include <cmath>

namespace tw::channels {

// Looks up a key in the wrapped Value and checks its kind before converting it. The optional reads
// return none for null, while the require reads let null fail the kind check; requireInt does so
// by turning the none of optionalInt into an ArgumentError.
std::optional<double> Arguments::optionalDouble(const std::string& key) const {
  const Value& v = v_[key];
  if (v.isNull()) return std::nullopt;
  if (!v.isNumber()) throw ArgumentError(key);
  return v.toDouble();
}

std::optional<std::int64_t> Arguments::optionalInt(const std::string& key) const {
  const Value& v = v_[key];
  if (v.isNull()) return std::nullopt;
  // Returned directly, since a detour through double would lose precision beyond 2^53.
  if (v.isInt()) return v.asInt();
  // Truncation goes toward zero: 2.9 gives 2 and -2.9 gives -2. NaN and infinity have no integer
  // value and fail below.
  if (v.isDouble() && std::isfinite(v.asDouble()))
    return static_cast<std::int64_t>(std::trunc(v.asDouble()));
  throw ArgumentError(key);
}

std::optional<std::string> Arguments::optionalString(const std::string& key) const {
  const Value& v = v_[key];
  if (v.isNull()) return std::nullopt;
  if (!v.isString()) throw ArgumentError(key);
  return v.asString();
}

std::optional<bool> Arguments::optionalBool(const std::string& key) const {
  const Value& v = v_[key];
  if (v.isNull()) return std::nullopt;
  if (!v.isBool()) throw ArgumentError(key);
  return v.asBool();
}

bool Arguments::requireBool(const std::string& key) const {
  const Value& v = v_[key];
  if (!v.isBool()) throw ArgumentError(key);
  return v.asBool();
}

double Arguments::requireNumber(const std::string& key) const {
  const Value& v = v_[key];
  if (!v.isNumber()) throw ArgumentError(key);
  return v.toDouble();
}

std::int64_t Arguments::requireInt(const std::string& key) const {
  auto v = optionalInt(key);
  if (!v) throw ArgumentError(key);
  return *v;
}

// Returns a reference, not a copy as optionalString does, so the result must not outlive the Value
// being read.
const std::string& Arguments::requireString(const std::string& key) const {
  const Value& v = v_[key];
  if (!v.isString()) throw ArgumentError(key);
  return v.asString();
}

}  // namespace tw::channels
