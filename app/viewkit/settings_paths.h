// settingPaths<T>(): the settings fields of a record and of the records nested in it, each by its
// path ("enable", "fallback-filter.geoip": the parent's key, ".", the field's key), with its
// metadata, its offered values and its default. A section's override keys are these paths, so
// one table serves the section record, its override keys and its settings rows.
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "record/codec.h"
#include "record/setting_fields.h"
#include "record/setting_meta.h"

namespace tw::viewkit {

struct SettingPath {
  std::string path;
  const SettingMeta* meta = nullptr;
  std::vector<Json> options;  // a choice's values in order
  Json defaultValue;          // the value of a default record
};

// The value at `path` in a record's JSON (one level of nesting); null when it has none.
Json valueAtPath(const Json& record, std::string_view path);
// Sets the value at `path`, making the parent object when it is missing.
void setAtPath(Json& record, std::string_view path, const Json& value);

template <Record T>
const std::vector<SettingPath>& settingPaths() {
  static const std::vector<SettingPath> paths = [] {
    std::vector<SettingPath> out;
    const Json defaults = writeValue(T{});
    std::apply(
        [&](const auto&... f) {
          (
              [&](const auto& field) {
                using V = typename std::decay_t<decltype(field)>::Value;
                if (field.settingMeta) {
                  SettingPath p;
                  p.path = std::string(field.key);
                  p.meta = field.settingMeta.get();
                  p.options =
                      p.meta->options.empty() ? tw::detail::enumOptions<V>() : p.meta->options;
                  p.defaultValue = valueAtPath(defaults, p.path);
                  out.push_back(std::move(p));
                } else if constexpr (Record<V> && !DeclaredEnum<V>) {
                  // A nested record's fields, under the parent's key; the defaults are the
                  // outer record's, which may differ from the nested record's own.
                  for (const SettingPath& inner : settingPaths<V>()) {
                    SettingPath p = inner;
                    p.path = std::string(field.key) + "." + inner.path;
                    p.defaultValue = valueAtPath(defaults, p.path);
                    out.push_back(std::move(p));
                  }
                }
              }(f),
              ...);
        },
        T::fields());
    return out;
  }();
  return paths;
}

// The path's entry, or null for a path without settings metadata.
template <Record T>
const SettingPath* settingPath(std::string_view path) {
  for (const SettingPath& p : settingPaths<T>())
    if (p.path == path) return &p;
  return nullptr;
}

}  // namespace tw::viewkit
