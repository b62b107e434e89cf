// Override keys: chosen section values cut out as an override map, and override YAML applied back.
//
// An override-key enumeration is a TW_ENUM whose wire names are the keys' paths ("enable",
// "fallback-filter.geoip"); parent and field split the path at its first ".".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/json.h"
#include "record/key_set.h"

namespace tw {

template <DeclaredEnum K>
std::string_view overrideKeyPath(K key) {
  return Enum<K>::wire(key);
}
template <DeclaredEnum K>
std::optional<std::string_view> overrideKeyParent(K key) {
  auto path = overrideKeyPath(key);
  auto dot = path.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return path.substr(0, dot);
}
template <DeclaredEnum K>
std::string_view overrideKeyField(K key) {
  auto path = overrideKeyPath(key);
  auto dot = path.find('.');
  return dot == std::string_view::npos ? path : path.substr(dot + 1);
}

namespace detail {
using NormalizeField = std::function<std::string(const std::string&)>;

// The path-level algorithms; `paths` is the enumeration's declaration order.
Json selectOverride(const Json& section, const std::vector<std::string_view>& paths,
                    const std::vector<bool>& chosen, const std::vector<bool>& keepEmpty);
// Returns the indices (into `paths`) set by the text in text order, or none without a document.
std::optional<std::vector<size_t>> applyOverrideYaml(std::string_view text, Json& section,
                                                     std::string_view label,
                                                     const std::vector<std::string_view>& paths,
                                                     const NormalizeField& normalizeField);
}  // namespace detail

// The chosen values of `section` (the section record's JSON) in declaration order; empty texts,
// lists and maps are left out unless `keepEmpty` holds their key. Parents nest one level.
template <DeclaredEnum K>
Json overrideJson(const Json& section, const KeySet<K>& chosen, const KeySet<K>& keepEmpty = {}) {
  const auto& values = Enum<K>::values();
  std::vector<bool> c(values.size()), k(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    c[i] = chosen.contains(values[i]);
    k[i] = keepEmpty.contains(values[i]);
  }
  return detail::selectOverride(section, Enum<K>::wireNames(), c, k);
}

// Applies override YAML to `section` in place; the key set the text names, or none when the
// text holds no document. Fails with FormatException texts "The override must be a map of
// <label> keys", "<parent> must be a map" and "Unknown <label> key: <path>".
template <DeclaredEnum K>
std::optional<KeySet<K>> applyOverrideYaml(std::string_view text, Json& section,
                                           std::string_view label,
                                           const detail::NormalizeField& normalizeField = {}) {
  auto indices =
      detail::applyOverrideYaml(text, section, label, Enum<K>::wireNames(), normalizeField);
  if (!indices) return std::nullopt;
  KeySet<K> set;
  for (size_t i : *indices) set.insert(Enum<K>::values()[i]);
  return set;
}

// A parsed YAML document as plain JSON: keys in text form, order kept.
Json plainYaml(std::string_view text);

}  // namespace tw
