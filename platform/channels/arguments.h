// Arguments: typed reads of a call's argument map; a missing or mistyped key fails with
// ArgumentError.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/channels/method_error.h"
#include "platform/channels/value.h"

namespace tw::channels {

// Optional reads: an absent key or null gives none; another type fails. Numbers are read
// leniently where the caller asks for "any number" (optionalDouble, requireNumber) and
// truncated for optionalInt, as the engine's codec may send either.
class Arguments {
 public:
  explicit Arguments(const Value& v) : v_(v) {}

  std::optional<double> optionalDouble(const std::string& key) const;
  std::optional<std::int64_t> optionalInt(const std::string& key) const;
  std::optional<std::string> optionalString(const std::string& key) const;
  std::optional<bool> optionalBool(const std::string& key) const;

  bool requireBool(const std::string& key) const;
  double requireNumber(const std::string& key) const;
  std::int64_t requireInt(const std::string& key) const;
  const std::string& requireString(const std::string& key) const;
  const Value& raw(const std::string& key) const { return v_[key]; }

 private:
  const Value& v_;
};

}  // namespace tw::channels
