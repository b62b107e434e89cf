// One row of a record's field table: JSON key, member, reading rule, text masking and, for a
// settings field, what its settings row needs.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "record/codec.h"
#include "record/setting_meta.h"

namespace tw {

// How an enumeration field reads a wire name (required, optional, with fallback, lenient).
enum class EnumRule { optional, required, fallback, lenient };

template <class T, class V>
struct Field {
  using Owner = T;
  using Value = V;

  std::string_view key;
  V T::*member = nullptr;
  std::string_view name;  // the text form's name; empty: the key in lower camel case
  EnumRule rule = EnumRule::optional;
  std::optional<V> fallbackValue;
  std::function<V(const Json&)> reader;  // for a present, non-null value
  std::function<Json(const V&)> writer;
  bool secret = false;
  bool omitWhenNone = false;
  // Shared, so copying a table entry stays cheap; null for a field no settings page shows.
  std::shared_ptr<const SettingMeta> settingMeta;

  // Absent fails with the enumeration's "A value must be provided" text (enums), or a
  // "missing" text for other kinds.
  Field required() && {
    rule = EnumRule::required;
    return std::move(*this);
  }
  // An unknown wire name reads as `v`; absent keeps the default.
  Field fallback(V v) && {
    rule = EnumRule::fallback;
    fallbackValue = std::move(v);
    return std::move(*this);
  }
  // An unknown wire name reads as none; the member is a std::optional of the enumeration.
  Field lenient() && {
    rule = EnumRule::lenient;
    return std::move(*this);
  }
  Field readWith(std::function<V(const Json&)> fn) && {
    reader = std::move(fn);
    return std::move(*this);
  }
  Field writeWith(std::function<Json(const V&)> fn) && {
    writer = std::move(fn);
    return std::move(*this);
  }
  // The text form prints "***" in place of the value.
  Field masked() && {
    secret = true;
    return std::move(*this);
  }
  // The member's name in the text form, where the key's lower camel case is not it.
  Field named(std::string_view n) && {
    name = n;
    return std::move(*this);
  }
  // A none value leaves the key out instead of writing null.
  Field omitNone() && {
    omitWhenNone = true;
    return std::move(*this);
  }

  // A settings row of this kind edits the field; each kind takes only the member types it can
  // edit (see record/setting_meta.h).
  template <class Kind>
    requires SettingKindFits<Kind, V>
  Field setting(const Kind& kind) && {
    settingMeta = std::make_shared<const SettingMeta>(setting::meta(kind));
    // A secret row's value is masked in the text form (and so in every log) as well.
    if constexpr (std::is_same_v<Kind, setting::Secret>) secret = true;
    return std::move(*this);
  }

  void read(T& target, const Json& object) const;
  void write(const T& source, Json& object) const;
  std::string text(const T& source) const {
    return (name.empty() ? detail::camelName(key) : std::string(name)) + ": " +
           (secret ? std::string("***") : textValue(source.*member));
  }
};

template <class T, class V>
Field<T, V> field(std::string_view key, V T::*member) {
  Field<T, V> f;
  f.key = key;
  f.member = member;
  return f;
}

template <class T, class V>
void Field<T, V>::read(T& target, const Json& object) const {
  auto it = object.find(key);
  const Json* value = (it == object.end() || it->is_null()) ? nullptr : &*it;
  if constexpr (DeclaredEnum<V>) {
    if (!reader) {
      switch (rule) {
        case EnumRule::required:
          target.*member = Enum<V>::readRequired(value);
          return;
        case EnumRule::fallback:
          target.*member = Enum<V>::readFallback(value, *fallbackValue, target.*member);
          return;
        default:
          if (auto e = Enum<V>::readOptional(value)) target.*member = *e;
          return;
      }
    }
  } else if constexpr (IsOptional<V>::value) {
    if constexpr (DeclaredEnum<typename V::value_type>) {
      if (!reader && rule == EnumRule::lenient) {
        target.*member = Enum<typename V::value_type>::readLenient(value);
        return;
      }
    }
  }
  if (!value) {
    if (rule == EnumRule::required) {
      if constexpr (DeclaredEnum<V>) throw FormatException(Enum<V>::missingMessage());
      throw FormatException("A value must be provided for \"" + std::string(key) + "\"");
    }
    return;
  }
  target.*member = reader ? reader(*value) : readValue<V>(*value);
}

template <class T, class V>
void Field<T, V>::write(const T& source, Json& object) const {
  const V& v = source.*member;
  if constexpr (IsOptional<V>::value) {
    if (omitWhenNone && !v) return;
  }
  object[std::string(key)] = writer ? writer(v) : writeValue(v);
}

}  // namespace tw
