// Value: one SQL value (NULL, integer, real or text) for bound parameters and batches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tw::sql {

// As the first alternative of Value's variant, it makes a default-constructed Value null. Two
// Nulls compare equal, unlike NULL = NULL in SQL.
struct Null {
  bool operator==(const Null&) const = default;
};

class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(Null) {}
  Value(bool b) : v_(static_cast<std::int64_t>(b ? 1 : 0)) {}
  Value(int i) : v_(static_cast<std::int64_t>(i)) {}
  Value(long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(long long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(double d) : v_(d) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  // s must not be null. Without this overload a string literal would pick the bool constructor,
  // since pointer-to-bool is a built-in conversion.
  Value(const char* s) : v_(std::string(s)) {}
  template <class T>
  Value(const std::optional<T>& o) {
    // An empty optional leaves the default Null.
    if (o) *this = Value(*o);
  }

  bool isNull() const { return std::holds_alternative<Null>(v_); }
  bool isInt() const { return std::holds_alternative<std::int64_t>(v_); }
  bool isReal() const { return std::holds_alternative<double>(v_); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }
  // A mismatch throws std::bad_variant_access; there is no conversion, so asReal() on Value(1)
  // throws.
  std::int64_t asInt() const { return std::get<std::int64_t>(v_); }
  double asReal() const { return std::get<double>(v_); }
  const std::string& asText() const { return std::get<std::string>(v_); }

  bool operator==(const Value&) const = default;

 private:
  std::variant<Null, std::int64_t, double, std::string> v_;
};

}  // namespace tw::sql
