// Names, positions and wire names of the enumerations declared with TW_ENUM.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "record/json.h"

namespace tw {

// Both views point at string literals made by TW_ENUM, so they stay valid for the whole run and so
// do the names cut from them.
struct EnumDecl {
  std::string_view typeName;
  std::string_view rawNames;  // the enumerators as written, "a, b, c"
};

// Declares `enum class Name { ... }` and lets Enum<Name> find its names by ADL, so an
// enumeration may live in any namespace.
#define TW_ENUM(Name, ...)         \
  enum class Name { __VA_ARGS__ }; \
  [[maybe_unused]] constexpr ::tw::EnumDecl twEnumDecl(Name*) { return {#Name, #__VA_ARGS__}; }

// Wire names in declaration order, for enumerations whose JSON text differs from the names.
#define TW_ENUM_WIRE(Name, ...)                                                    \
  [[maybe_unused]] inline const std::vector<std::string_view>& twEnumWire(Name*) { \
    static const std::vector<std::string_view> wire{__VA_ARGS__};                  \
    return wire;                                                                   \
  }

// The null pointer argument only carries the type, so that the lookup finds twEnumDecl in the
// enumeration's own namespace. An enum declared without TW_ENUM does not qualify.
template <class E>
concept DeclaredEnum = std::is_enum_v<E> && requires(E* p) { twEnumDecl(p); };

namespace detail {
std::vector<std::string_view> splitEnumNames(std::string_view raw);
std::string joinNames(const std::vector<std::string_view>& names);
std::string enumJsonText(const Json& value);
}  // namespace detail

// Turns the text captured by TW_ENUM into lookups between values, names and wire names. A value's
// number serves as its index in the lists, so enumerators must count up from zero without explicit
// values.
template <DeclaredEnum E>
class Enum {
 public:
  static std::string_view typeName() { return twEnumDecl(static_cast<E*>(nullptr)).typeName; }
  static const std::vector<E>& values() { return table().values; }
  static int position(E e) { return static_cast<int>(e); }
  // A number outside the declared enumerators, made by a cast for example, throws
  // std::out_of_range from at().
  static std::string_view name(E e) { return table().names.at(position(e)); }
  static std::string_view wire(E e) { return table().wires.at(position(e)); }
  // "LogLevel.debug"
  static std::string text(E e) { return std::string(typeName()) + "." + std::string(name(e)); }
  static const std::vector<std::string_view>& wireNames() { return table().wires; }

  static std::optional<E> fromName(std::string_view n) {
    const auto& t = table();
    for (size_t i = 0; i < t.names.size(); ++i)
      if (t.names[i] == n) return t.values[i];
    return std::nullopt;
  }
  // Compares exactly, including case, and the first match wins should two enumerators share a wire
  // name.
  static std::optional<E> fromWire(std::string_view w) {
    const auto& t = table();
    for (size_t i = 0; i < t.wires.size(); ++i)
      if (t.wires[i] == w) return t.values[i];
    return std::nullopt;
  }
  // Lookup by name for stored columns; an unknown name fails.
  static E byName(std::string_view n);

  // The four reading rules; `value` is null when the key is absent.
  static E readRequired(const Json* value);
  // Only an absent or null value gives nullopt; a present value of the wrong kind or with an
  // unknown name still throws.
  static std::optional<E> readOptional(const Json* value);  // nullopt: take the default
  static E readStrict(const Json& value);                   // present value, unknown fails
  // Absent, null, not a string and unknown all read as none, so this rule does not reject a value.
  static std::optional<E> readLenient(const Json* value) {
    if (!value || !value->is_string()) return std::nullopt;
    return fromWire(value->template get_ref<const std::string&>());
  }
  // Absent and unknown are kept apart: a missing key or null gives `absent`, while 5 or an unknown
  // name gives `fallback`. Field::read passes the member's current value as `absent`, which keeps
  // its default.
  static E readFallback(const Json* value, E fallback, E absent) {
    if (!value || value->is_null()) return absent;
    if (!value->is_string()) return fallback;
    return fromWire(value->template get_ref<const std::string&>()).value_or(fallback);
  }

  static std::string missingMessage() {
    return "A value must be provided. Supported values: " + detail::joinNames(wireNames());
  }
  static std::string unknownMessage(const Json& value) {
    return "`" + detail::enumJsonText(value) +
           "` is not one of the supported values: " + detail::joinNames(wireNames());
  }

 private:
  // The same index in all three lists means the same enumerator, so a TW_ENUM_WIRE list needs
  // exactly one entry per enumerator, in declaration order.
  struct Table {
    std::vector<E> values;
    std::vector<std::string_view> names;
    std::vector<std::string_view> wires;
  };
  // Built on the first call and shared afterwards; the language makes the initialization of a
  // function's static run once even when threads race for it.
  static const Table& table() {
    static const Table t = [] {
      Table t;
      t.names = detail::splitEnumNames(twEnumDecl(static_cast<E*>(nullptr)).rawNames);
      for (size_t i = 0; i < t.names.size(); ++i) t.values.push_back(static_cast<E>(i));
      // Uses the TW_ENUM_WIRE list when one is declared for E; otherwise the enumerator names
      // double as wire names.
      if constexpr (requires(E* p) { twEnumWire(p); }) {
        t.wires = twEnumWire(static_cast<E*>(nullptr));
      } else {
        t.wires = t.names;
      }
      return t;
    }();
    return t;
  }
};

}  // namespace tw

#include "record/format_exception.h"

namespace tw {

// Searches the enumerator names, not the wire names, so the two are not interchangeable where they
// differ.
template <DeclaredEnum E>
E Enum<E>::byName(std::string_view n) {
  if (auto e = fromName(n)) return *e;
  throw FormatException("`" + std::string(n) + "` is not a value of " + std::string(typeName()));
}

// A value that is not a string falls through to the same failure as an unknown name, so 5 is
// reported as `5` followed by the supported names.
template <DeclaredEnum E>
E Enum<E>::readStrict(const Json& value) {
  if (value.is_string()) {
    if (auto e = fromWire(value.template get_ref<const std::string&>())) return *e;
  }
  throw FormatException(unknownMessage(value));
}

// Null is tested first so that it gets the "must be provided" text rather than being reported as
// an unknown name.
template <DeclaredEnum E>
E Enum<E>::readRequired(const Json* value) {
  if (!value || value->is_null()) throw FormatException(missingMessage());
  return readStrict(*value);
}

template <DeclaredEnum E>
std::optional<E> Enum<E>::readOptional(const Json* value) {
  if (!value || value->is_null()) return std::nullopt;
  return readStrict(*value);
}

}  // namespace tw
