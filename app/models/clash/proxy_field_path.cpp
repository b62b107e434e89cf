/*
 * Reads and writes values inside nested JSON maps by following a list of keys, and renders values
 * as display text. Reading and writing resolve each step with the same case-tolerant key search,
 * so a write changes the entry that a read would find. Writes never touch their input: they
 * rebuild the maps along the path and return the result.
 */
#include "models/clash/proxy_field_path.h"

#include <stdexcept>

#include "record/codec.h"

namespace tw {

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// An exact match wins even when another spelling comes earlier: with "Port" and "port" both
// present, "port" finds the second and "PORT" the first in iteration order.
std::optional<std::string> _keyIn(const Json& map, std::string_view key) {
  if (!map.is_object()) return std::nullopt;
  if (map.contains(std::string(key))) return std::string(key);
  const std::string wanted = asciiLower(key);
  for (const auto& [k, v] : map.items())
    if (asciiLower(k) == wanted) return k;
  return std::nullopt;
}

Json _withPath(const Json& map, const KeyPath& path, const Json& value) {
  if (path.empty()) throw std::invalid_argument("A key path needs at least one key");
  Json copy = map.is_object() ? map : Json::object();
  const std::string& head = path.front();
  // Reuses the spelling already in the map; writing under the path's own spelling could leave both
  // "Port" and "port".
  const std::string target = _keyIn(copy, head).value_or(head);
  Json stored = value;
  if (path.size() > 1) {
    auto it = copy.find(target);
    const Json child = (it != copy.end() && it->is_object()) ? *it : Json::object();
    stored = _withPath(child, KeyPath(path.begin() + 1, path.end()), value);
  }
  // Only null, "" and {} count as empty; false, 0 and [] are stored. Clearing ws-opts/path in
  // {"ws-opts": {"path": "/a"}} makes the inner map {}, which in turn removes "ws-opts" and leaves
  // {}.
  const bool empty = stored.is_null() ||
                     (stored.is_string() && stored.get_ref<const std::string&>().empty()) ||
                     (stored.is_object() && stored.empty());
  if (empty) {
    copy.erase(target);
  } else {
    copy[target] = std::move(stored);
  }
  return copy;
}

Json valueAtPath(const Json& root, const KeyPath& path) {
  const Json* current = &root;
  for (const auto& key : path) {
    if (!current->is_object()) return nullptr;
    auto found = _keyIn(*current, key);
    if (!found) return nullptr;
    current = &current->at(*found);
  }
  return *current;
}

std::string jsonText(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return value.get_ref<const std::string&>();
    case Json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
      return std::to_string(value.get<int64_t>());
    case Json::value_t::number_unsigned:
      return std::to_string(value.get<uint64_t>());
    case Json::value_t::number_float:
      return detail::doubleText(value.get<double>());
    case Json::value_t::array: {
      std::string out = "[";
      for (size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + jsonText(value[i]);
      return out + "]";
    }
    case Json::value_t::object: {
      std::string out = "{";
      bool first = true;
      for (const auto& [k, v] : value.items()) {
        out += (first ? "" : ", ") + k + ": " + jsonText(v);
        first = false;
      }
      return out + "}";
    }
    default:
      return "null";
  }
}

}  // namespace tw
