/*
 * Converts between the YAML and JSON trees by recursion, one call per node, so the call depth
 * follows the nesting of the input. Both directions build new trees and leave their argument
 * untouched.
 */
#include "common/yaml/yaml_json.h"

#include <limits>

namespace tw {

Json yamlToJson(const YamlValue& value) {
  // Each accessor returns null for any other kind, so a case must dereference the accessor that
  // matches its label.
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
      return Json(*value.asString());
    case YamlValue::Type::list: {
      Json out = Json::array();
      for (const auto& item : *value.asList()) out.push_back(yamlToJson(item));
      return out;
    }
    case YamlValue::Type::map: {
      Json out = Json::object();
      for (const auto& e : *value.asMap()) out[e.key] = yamlToJson(e.value);
      return out;
    }
  }
  return Json();
}

YamlValue jsonToYaml(const Json& value) {
  switch (value.type()) {
    case Json::value_t::boolean:
      return YamlValue(value.get<bool>());
    case Json::value_t::number_integer:
      return YamlValue(value.get<int64_t>());
    case Json::value_t::number_unsigned: {
      auto u = value.get<uint64_t>();
      // YamlValue holds signed 64-bit integers only: 9223372036854775807 stays an integer, while
      // 9223372036854775808 becomes a double, with a double's precision.
      if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return YamlValue(static_cast<double>(u));
      return YamlValue(static_cast<int64_t>(u));
    }
    case Json::value_t::number_float:
      return YamlValue(value.get<double>());
    case Json::value_t::string:
      return YamlValue(value.get<std::string>());
    case Json::value_t::array: {
      YamlList out;
      out.reserve(value.size());
      for (const auto& item : value) out.push_back(jsonToYaml(item));
      return YamlValue(std::move(out));
    }
    case Json::value_t::object: {
      YamlMap out;
      out.reserve(value.size());
      for (auto it = value.begin(); it != value.end(); ++it)
        out.set(it.key(), jsonToYaml(it.value()));
      return YamlValue(std::move(out));
    }
    // JSON null lands here, together with kinds that have no YamlValue counterpart, such as
    // binary.
    default:
      return YamlValue();
  }
}

}  // namespace tw
