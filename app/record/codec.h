// How each kind of field value is read from, written to and shown as JSON and text.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "record/enum_meta.h"
#include "record/format_exception.h"
#include "record/json.h"
#include "record/key_set.h"
#include "record/ordered_map.h"

namespace tw {

// A record is a struct with a static `fields()` table (see record.h).
template <class T>
concept Record = requires { T::fields(); };

// The result must be exactly T by value; a fromJson that returns a reference does not match, and
// tw::fromJson then falls back to the field table.
template <class T>
concept HasCustomFromJson = requires(const Json& j) {
  { T::fromJson(j) } -> std::same_as<T>;
};
// Checked on a const value, so a toJson that is not a const member goes unnoticed and the field
// table is written instead.
template <class T>
concept HasCustomToJson = requires(const T& v) {
  { v.toJson() } -> std::same_as<Json>;
};
template <class T>
concept HasCustomText = requires(const T& v) {
  { v.toText() } -> std::same_as<std::string>;
};

// Looked at by hashValue only; hashOf called directly on a record goes by its field table.
template <class T>
concept HasCustomHash = requires(const T& v) {
  { v.hash() } -> std::convertible_to<size_t>;
};

// These traits pick the branch in the value functions below. They match unqualified types only: a
// const std::optional counts as no optional, so V has to be passed without const or reference.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOrderedMap : std::false_type {};
template <class T>
struct IsOrderedMap<OrderedMap<T>> : std::true_type {};
template <class T>
struct IsKeySet : std::false_type {};
template <class E>
struct IsKeySet<KeySet<E>> : std::true_type {};

namespace detail {
// Being noreturn lets a reader end in this call without a return statement after it.
[[noreturn]] void throwTypeError(const Json& value, const char* expected);
int64_t readInteger(const Json& value);  // any number, truncated toward zero
std::string doubleText(double v);        // "1.0", "0.5", "1e+20"
size_t hashCombine(size_t seed, size_t h);
// "mixed-port" -> "mixedPort"; keys without "-" stay as they are.
std::string camelName(std::string_view key);
}  // namespace detail

// These four are declared here and defined in record.h, because the value functions and the record
// functions call each other for nested records. A unit that reads or writes records has to include
// record.h to get the bodies.
template <class T>
T fromJson(const Json& json);
template <class T>
Json toJson(const T& value);
template <class T>
std::string toText(const T& value);
template <class T>
size_t hashOf(const T& value);

// Picks the reader for V at compile time; the first matching branch wins, so bool has to be tested
// before the integral types, which include it. Containers call back into this function for their
// elements, and one bad element throws and abandons the whole read.
template <class V>
V readValue(const Json& j) {
  if constexpr (std::is_same_v<V, Json>) {
    return j;
  } else if constexpr (std::is_same_v<V, bool>) {
    if (!j.is_boolean()) detail::throwTypeError(j, "a boolean");
    return j.get<bool>();
  } else if constexpr (std::is_integral_v<V>) {
    int64_t v = detail::readInteger(j);
    // Narrower types are checked before the cast, which would otherwise wrap silently: 70000 read
    // into a uint16_t throws instead of becoming 4464.
    if constexpr (sizeof(V) < sizeof(int64_t)) {
      if (v < static_cast<int64_t>(std::numeric_limits<V>::min()) ||
          v > static_cast<int64_t>(std::numeric_limits<V>::max()))
        detail::throwTypeError(j, "an integer in range");
    }
    return static_cast<V>(v);
  } else if constexpr (std::is_floating_point_v<V>) {
    // Integers pass as well, so 3 reads as 3.0.
    if (!j.is_number()) detail::throwTypeError(j, "a number");
    return j.get<double>();
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (!j.is_string()) detail::throwTypeError(j, "a text");
    return j.get_ref<const std::string&>();
  } else if constexpr (IsOptional<V>::value) {
    // Field::read returns before this for a null field, so the test matters for list elements and
    // map values: [1, null] read as a list of optional integers gives 1 and none.
    if (j.is_null()) return std::nullopt;
    return readValue<typename V::value_type>(j);
  } else if constexpr (IsKeySet<V>::value) {
    return V::fromJsonList(j);
  } else if constexpr (IsVector<V>::value) {
    if (!j.is_array()) detail::throwTypeError(j, "a list");
    V out;
    out.reserve(j.size());
    for (const auto& item : j) out.push_back(readValue<typename V::value_type>(item));
    return out;
  } else if constexpr (IsOrderedMap<V>::value) {
    if (!j.is_object()) detail::throwTypeError(j, "a map");
    V out;
    for (auto it = j.begin(); it != j.end(); ++it)
      out.set(it.key(), readValue<typename V::mapped_type>(it.value()));
    return out;
  } else if constexpr (DeclaredEnum<V>) {
    // An unknown name in a list or map fails the read here, whereas a KeySet skips it.
    return Enum<V>::readStrict(j);
  } else {
    return fromJson<V>(j);
  }
}

// The counterpart of readValue, with the same order of kinds. Entries are written in their stored
// order, and Json keeps that order for object keys.
template <class V>
Json writeValue(const V& v) {
  if constexpr (std::is_same_v<V, Json>) {
    return v;
  } else if constexpr (std::is_same_v<V, bool> || std::is_arithmetic_v<V> ||
                       std::is_same_v<V, std::string>) {
    return Json(v);
  } else if constexpr (IsOptional<V>::value) {
    // None becomes null; leaving the key out instead is decided earlier, in Field::write.
    return v ? writeValue(*v) : Json();
  } else if constexpr (IsKeySet<V>::value) {
    return v.toJson();
  } else if constexpr (IsVector<V>::value) {
    Json list = Json::array();
    for (const auto& item : v) list.push_back(writeValue(item));
    return list;
  } else if constexpr (IsOrderedMap<V>::value) {
    Json obj = Json::object();
    for (const auto& [k, item] : v) obj[k] = writeValue(item);
    return obj;
  } else if constexpr (DeclaredEnum<V>) {
    return Json(std::string(Enum<V>::wire(v)));
  } else {
    return toJson(v);
  }
}

// Builds text for people to read, not to parse back: strings are neither quoted nor escaped. A
// list prints as [1, 2], a key set in braces, a map as {a: 1}, and none as null.
template <class V>
std::string textValue(const V& v) {
  if constexpr (std::is_same_v<V, Json>) {
    return v.dump();
  } else if constexpr (std::is_same_v<V, bool>) {
    return v ? "true" : "false";
  } else if constexpr (std::is_integral_v<V>) {
    return std::to_string(v);
  } else if constexpr (std::is_floating_point_v<V>) {
    return detail::doubleText(v);
  } else if constexpr (std::is_same_v<V, std::string>) {
    return v;
  } else if constexpr (IsOptional<V>::value) {
    return v ? textValue(*v) : "null";
  } else if constexpr (IsKeySet<V>::value || IsVector<V>::value) {
    std::string out = IsKeySet<V>::value ? "{" : "[";
    bool first = true;
    for (const auto& item : v) {
      if (!first) out += ", ";
      first = false;
      out += textValue(item);
    }
    return out + (IsKeySet<V>::value ? "}" : "]");
  } else if constexpr (IsOrderedMap<V>::value) {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, item] : v) {
      if (!first) out += ", ";
      first = false;
      out += k + ": " + textValue(item);
    }
    return out + "}";
  } else if constexpr (DeclaredEnum<V>) {
    return Enum<V>::text(v);
  } else {
    return toText(v);
  }
}

// Consistent with ==: maps and key sets hash their entries regardless of order.
template <class V>
size_t hashValue(const V& v) {
  if constexpr (std::is_same_v<V, Json>) {
    return std::hash<std::string>{}(v.dump());
  } else if constexpr (std::is_arithmetic_v<V> || std::is_same_v<V, std::string>) {
    return std::hash<V>{}(v);
  } else if constexpr (IsOptional<V>::value) {
    // The seed of 1 sets a present value apart from none, so an optional holding 0 does not simply
    // take the hash of 0.
    return v ? detail::hashCombine(1, hashValue(*v)) : 0;
  } else if constexpr (IsKeySet<V>::value) {
    // Addition gives the same sum in any order, as KeySet's == ignores order; chaining hashCombine
    // here would give equal sets different hashes.
    size_t sum = 0;
    for (const auto& item : v) sum += hashValue(item);
    return sum;
  } else if constexpr (IsVector<V>::value) {
    // Lists compare in order, so each element is folded into the running seed and its position
    // counts.
    size_t seed = 7;
    for (const auto& item : v) seed = detail::hashCombine(seed, hashValue(item));
    return seed;
  } else if constexpr (IsOrderedMap<V>::value) {
    size_t sum = 0;
    // Key and value are combined before summing, so {a: 1, b: 2} and {a: 2, b: 1} do not add up
    // from the same parts.
    for (const auto& [k, item] : v)
      sum += detail::hashCombine(std::hash<std::string>{}(k), hashValue(item));
    return sum;
  } else if constexpr (DeclaredEnum<V>) {
    return std::hash<int>{}(static_cast<int>(v));
  } else if constexpr (HasCustomHash<V>) {
    // A type's own hash() takes precedence over its table, and has to give equal values equal
    // hashes.
    return v.hash();
  } else {
    return hashOf(v);
  }
}

}  // namespace tw
