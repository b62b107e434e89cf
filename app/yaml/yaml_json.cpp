/*
 * Converts by recursion over the source tree: one walker per direction switches on the value's
 * type, returns scalars directly and builds containers from their converted children. The public
 * functions start at level 1 and children are visited one level deeper, so the depth check also
 * bounds the recursion.
 */
#include "yaml/yaml_json.h"

#include <limits>
#include <string>

#include "yaml/yaml_reader.h"

namespace tw {

namespace {

void checkDepth(size_t depth) {
  if (depth > kYamlMaxDepth)
    throw YamlException("The value is nested deeper than " + std::to_string(kYamlMaxDepth) +
                        " levels");
}

// `depth`: the containers down to and including this value.
Json toJson(const YamlValue& value, size_t depth) {
  // Only containers are checked: a scalar inside a list at the deepest allowed level arrives with
  // a depth one past the limit and still converts.
  if (!value.isScalar()) checkDepth(depth);
  switch (value.type()) {
    case YamlValue::Type::null:
      return Json();
    case YamlValue::Type::boolean:
      return Json(*value.asBool());
    case YamlValue::Type::integer:
      return Json(*value.asInt());
    case YamlValue::Type::real:
      return Json(*value.asDouble());
    case YamlValue::Type::string:
      return Json(std::string(*value.asString()));
    case YamlValue::Type::list: {
      // Made an array up front, because a default Json is null and an empty list would otherwise
      // come out as null.
      Json out = Json::array();
      for (const auto& item : *value.asList()) out.push_back(toJson(item, depth + 1));
      return out;
    }
    case YamlValue::Type::map: {
      Json out = Json::object();
      for (const auto& e : *value.asMap()) out[e.key] = toJson(e.value, depth + 1);
      return out;
    }
  }
  return Json();
}

YamlValue toYaml(const Json& value, size_t depth) {
  if (value.is_structured()) checkDepth(depth);
  switch (value.type()) {
    case Json::value_t::boolean:
      return YamlValue(value.get<bool>());
    case Json::value_t::number_integer:
      return YamlValue(value.get<int64_t>());
    case Json::value_t::number_unsigned: {
      auto u = value.get<uint64_t>();
      // An unsigned number past the int64 maximum, such as 9223372036854775808, would turn
      // negative in the cast below, so it becomes a double and may lose its low digits.
      if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return YamlValue(static_cast<double>(u));
      return YamlValue(static_cast<int64_t>(u));
    }
    case Json::value_t::number_float:
      return YamlValue(value.get<double>());
    case Json::value_t::string:
      return YamlValue(value.get_ref<const std::string&>());
    case Json::value_t::array: {
      YamlList out;
      out.reserve(value.size());
      for (const auto& item : value) out.push_back(toYaml(item, depth + 1));
      return YamlValue(std::move(out));
    }
    case Json::value_t::object: {
      YamlMap out;
      out.reserve(value.size());
      for (auto it = value.begin(); it != value.end(); ++it)
        out.set(it.key(), toYaml(it.value(), depth + 1));
      return YamlValue(std::move(out));
    }
    default:
      return YamlValue();
  }
}

}  // namespace

Json yamlToJson(const YamlValue& value) { return toJson(value, 1); }
YamlValue jsonToYaml(const Json& value) { return toYaml(value, 1); }

}  // namespace tw
