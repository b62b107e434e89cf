#include "models/clash/override_key.h"

#include <unordered_set>

#include "yaml/yaml_json.h"
#include "yaml/yaml_reader.h"
#include "record/format_exception.h"

namespace tw {

namespace {

bool isEmptyValue(const Json& v) {
  if (v.is_string()) return v.get_ref<const std::string&>().empty();
  if (v.is_array() || v.is_object()) return v.empty();
  return false;
}

std::pair<std::string, std::optional<std::string>> splitPath(std::string_view path) {
  auto dot = path.find('.');
  if (dot == std::string_view::npos) return {std::string(path), std::nullopt};
  return {std::string(path.substr(0, dot)), std::string(path.substr(dot + 1))};
}

}  // namespace

Json plainYaml(std::string_view text) { return yamlToJson(loadYaml(text)); }

namespace detail {

Json selectOverride(const Json& section, const std::vector<std::string_view>& paths,
                    const std::vector<bool>& chosen, const std::vector<bool>& keepEmpty) {
  Json out = Json::object();
  for (size_t i = 0; i < paths.size(); ++i) {
    if (!chosen[i]) continue;
    auto [first, field] = splitPath(paths[i]);
    const Json* value = nullptr;
    if (!field) {
      auto it = section.find(first);
      if (it != section.end()) value = &*it;
    } else {
      auto parent = section.find(first);
      if (parent != section.end() && parent->is_object()) {
        auto it = parent->find(*field);
        if (it != parent->end()) value = &*it;
      }
    }
    Json v = value ? *value : Json();
    if (isEmptyValue(v) && !keepEmpty[i]) continue;
    if (!field) {
      out[first] = std::move(v);
    } else {
      Json& parent = out[first];
      if (!parent.is_object()) parent = Json::object();
      parent[*field] = std::move(v);
    }
  }
  return out;
}

std::optional<std::vector<size_t>> applyOverrideYaml(std::string_view text, Json& section,
                                                     std::string_view label,
                                                     const std::vector<std::string_view>& paths,
                                                     const NormalizeField& normalizeField) {
  Json parsed = plainYaml(text);
  if (parsed.is_null()) return std::nullopt;
  if (!parsed.is_object())
    throw FormatException("The override must be a map of " + std::string(label) + " keys");

  std::vector<std::string> parents;
  Json working = Json::object();
  for (auto p : paths) {
    auto [first, field] = splitPath(p);
    if (!field || working.contains(first)) continue;
    parents.push_back(first);
    auto it = section.find(first);
    working[first] = (it != section.end() && it->is_object()) ? *it : Json::object();
  }

  std::vector<size_t> result;
  auto take = [&](const std::string& path, const Json& value) {
    size_t index = paths.size();
    for (size_t i = 0; i < paths.size(); ++i) {
      if (paths[i] == path) {
        index = i;
        break;
      }
    }
    if (index == paths.size())
      throw FormatException("Unknown " + std::string(label) + " key: " + path);
    if (std::find(result.begin(), result.end(), index) == result.end()) result.push_back(index);
    auto [first, field] = splitPath(path);
    if (!field) {
      section[first] = value;
    } else {
      working[first][*field] = value;
    }
  };

  for (auto it = parsed.begin(); it != parsed.end(); ++it) {
    const std::string& name = it.key();
    if (!working.contains(name)) {
      take(name, it.value());
      continue;
    }
    if (!it.value().is_object()) throw FormatException(name + " must be a map");
    for (auto f = it.value().begin(); f != it.value().end(); ++f) {
      std::string field = normalizeField ? normalizeField(f.key()) : f.key();
      take(name + "." + field, f.value());
    }
  }
  for (const auto& p : parents) section[p] = working[p];
  return result;
}

}  // namespace detail

}  // namespace tw
