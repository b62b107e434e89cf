// Records: plain structs whose one field table drives ordered JSON read/write, text form and hash.
//
// Declaring a record:
//
//   struct Ntp {
//     bool enable = false;                    // member defaults are the reader's defaults
//     std::string server = "time.example";
//     int port = 123;
//     std::optional<IpVersion> ipVersion;     // none is written as null
//     bool operator==(const Ntp&) const = default;
//
//     static constexpr std::string_view recordName = "Ntp";
//     static const auto& fields() {
//       static const auto table = std::make_tuple(
//           tw::field("enable", &Ntp::enable),
//           tw::field("server", &Ntp::server),
//           tw::field("port", &Ntp::port).readWith(clampPort),   // custom reader
//           tw::field("ip-version", &Ntp::ipVersion));
//       return table;
//     }
//   };
//
// Reading and writing:
//   Ntp n = tw::fromJson<Ntp>(json);   // strict: wrong kinds throw FormatException
//   Json j = tw::toJson(n);            // every key, in table order
//   std::string s = tw::toText(n);     // "Ntp(enable: false, server: ..., port: 123, ...)"
//   size_t h = tw::hashOf(n);          // consistent with ==
//
// Reading rules: a missing or null key keeps the member's default; integers come from any
// number, truncated toward zero; unknown keys are ignored. Enumeration fields read optionally
// by default; `.required()`, `.fallback(v)` and `.lenient()` (on std::optional<E>) pick the other
// rules, with the exact failure texts of Enum<E>. `.masked()` prints "***" in the text form,
// `.omitNone()` leaves out a none optional. Nested records, std::vector, std::optional,
// OrderedMap<V>, KeySet<E>, enumerations and raw Json fields need no extra code.
//
// A record that must rewrite older layouts or check across fields defines
//   static Ntp fromJson(const Json&);   // calls tw::readFields<Ntp>(rewritten)
// and/or `Json toJson() const` (calling tw::writeFields); tw::fromJson/toJson use them, also
// for nested fields. Copy-with is a copy plus assignment.
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "record/codec.h"
#include "record/field.h"

namespace tw {

// The table-driven reader; records with a custom fromJson call this after their rewrites.
template <Record T>
T readFields(const Json& json) {
  if (!json.is_object()) detail::throwTypeError(json, "a map");
  T out{};
  std::apply([&](const auto&... f) { (f.read(out, json), ...); }, T::fields());
  return out;
}

template <Record T>
Json writeFields(const T& value) {
  Json out = Json::object();
  std::apply([&](const auto&... f) { (f.write(value, out), ...); }, T::fields());
  return out;
}

template <Record T>
std::string fieldsText(const T& value) {
  std::string out = std::string(T::recordName) + "(";
  bool first = true;
  std::apply(
      [&](const auto&... f) { ((out += (first ? "" : ", ") + f.text(value), first = false), ...); },
      T::fields());
  return out + ")";
}

template <class T>
T fromJson(const Json& json) {
  if constexpr (HasCustomFromJson<T>) {
    return T::fromJson(json);
  } else {
    static_assert(Record<T>, "fromJson needs a record with a field table");
    return readFields<T>(json);
  }
}

template <class T>
Json toJson(const T& value) {
  if constexpr (HasCustomToJson<T>) {
    return value.toJson();
  } else {
    static_assert(Record<T>, "toJson needs a record with a field table");
    return writeFields(value);
  }
}

template <class T>
std::string toText(const T& value) {
  if constexpr (HasCustomText<T>) {
    return value.toText();
  } else {
    static_assert(Record<T>, "toText needs a record with a field table");
    return fieldsText(value);
  }
}

template <class T>
size_t hashOf(const T& value) {
  static_assert(Record<T>, "hashOf needs a record with a field table");
  size_t seed = std::hash<std::string_view>{}(T::recordName);
  std::apply(
      [&](const auto&... f) {
        ((seed = detail::hashCombine(seed, hashValue(value.*(f.member)))), ...);
      },
      T::fields());
  return seed;
}

// std::hash for records, for keyed families and hash sets.
template <Record T>
struct RecordHash {
  size_t operator()(const T& v) const { return hashOf(v); }
};

}  // namespace tw
