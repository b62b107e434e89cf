// settingFields<T>(): the fields of a record's table that carry settings metadata, each seen as
// JSON values (the same values the record reads and writes), so one generic page edits any
// settings record.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "record/codec.h"
#include "record/setting_meta.h"

namespace tw {

template <class T>
struct SettingField {
  std::string_view key;
  const SettingMeta* meta = nullptr;
  // The offered values of a choice: the metadata's, else every wire name of the enumeration.
  std::vector<Json> options;
  std::function<Json(const T&)> get;
  // Replaces the field's value; a value of the wrong kind throws FormatException.
  std::function<void(T&, const Json&)> set;
  // The value of a default record.
  Json defaultValue() const { return get(T{}); }
};

namespace detail {

template <class V>
std::vector<Json> enumOptions() {
  std::vector<Json> out;
  if constexpr (DeclaredEnum<V>) {
    for (auto w : Enum<V>::wireNames()) out.emplace_back(std::string(w));
  } else if constexpr (IsOptional<V>::value) {
    return enumOptions<typename V::value_type>();
  }
  return out;
}

}  // namespace detail

template <Record T>
const std::vector<SettingField<T>>& settingFields() {
  static const std::vector<SettingField<T>> fields = [] {
    std::vector<SettingField<T>> out;
    std::apply(
        [&](const auto&... f) {
          (
              [&](const auto& field) {
                if (!field.settingMeta) return;
                using V = typename std::decay_t<decltype(field)>::Value;
                auto member = field.member;
                SettingField<T> s;
                s.key = field.key;
                s.meta = field.settingMeta.get();
                s.options = s.meta->options.empty() ? detail::enumOptions<V>() : s.meta->options;
                s.get = [member](const T& r) { return writeValue(r.*member); };
                s.set = [member](T& r, const Json& j) { r.*member = readValue<V>(j); };
                out.push_back(std::move(s));
              }(f),
              ...);
        },
        T::fields());
    return out;
  }();
  return fields;
}

// The settings field of that key; a key without settings metadata is a programming error.
template <Record T>
const SettingField<T>& settingField(std::string_view key) {
  for (const auto& f : settingFields<T>())
    if (f.key == key) return f;
  throw std::logic_error(std::string(T::recordName) + " has no setting \"" + std::string(key) +
                         "\"");
}

}  // namespace tw
