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

namespace detail {
// The bodies, unconstrained so that a record's extern declarations below name them without
// checking the record's table in every unit that only includes its header.
template <class T>
T readFieldsOf(const Json& json) {
  if (!json.is_object()) throwTypeError(json, "a map");
  T out{};
  std::apply([&](const auto&... f) { (f.read(out, json), ...); }, T::fields());
  return out;
}

template <class T>
Json writeFieldsOf(const T& value) {
  Json out = Json::object();
  std::apply([&](const auto&... f) { (f.write(value, out), ...); }, T::fields());
  return out;
}

template <class T>
std::string fieldsTextOf(const T& value) {
  std::string out = std::string(T::recordName) + "(";
  bool first = true;
  std::apply(
      [&](const auto&... f) { ((out += (first ? "" : ", ") + f.text(value), first = false), ...); },
      T::fields());
  return out + ")";
}
}  // namespace detail

// The table-driven reader; records with a custom fromJson call this after their rewrites.
template <Record T>
T readFields(const Json& json) {
  return detail::readFieldsOf<T>(json);
}

template <Record T>
Json writeFields(const T& value) {
  return detail::writeFieldsOf(value);
}

template <Record T>
std::string fieldsText(const T& value) {
  return detail::fieldsTextOf(value);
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

// A record read and written in many units declares its table-driven reader, writer and text form
// once after its struct (inside namespace tw) and instantiates them in its .cpp, so the other
// units call that one copy instead of each generating the table and every field's code again.
#define TW_EXTERN_RECORD_CODEC(T)                          \
  extern template T detail::readFieldsOf<T>(const Json&);  \
  extern template Json detail::writeFieldsOf<T>(const T&); \
  extern template std::string detail::fieldsTextOf<T>(const T&)
#define TW_RECORD_CODEC(T)                          \
  template T detail::readFieldsOf<T>(const Json&);  \
  template Json detail::writeFieldsOf<T>(const T&); \
  template std::string detail::fieldsTextOf<T>(const T&)

// A large record copied in many units declares its copy, move, destruction and comparison in the
// struct and defaults them in its .cpp, for the same reason. Still no other constructor: the
// member initializers stay the defaults.
#define TW_RECORD_SPECIAL_MEMBERS(T) \
  T();                               \
  T(const T&);                       \
  T(T&&) noexcept;                   \
  T& operator=(const T&);            \
  T& operator=(T&&) noexcept;        \
  ~T();                              \
  bool operator==(const T&) const
#define TW_DEFAULT_RECORD_SPECIAL_MEMBERS(T) \
  T::T() = default;                          \
  T::T(const T&) = default;                  \
  T::T(T&&) noexcept = default;              \
  T& T::operator=(const T&) = default;       \
  T& T::operator=(T&&) noexcept = default;   \
  T::~T() = default;                         \
  bool T::operator==(const T&) const = default
