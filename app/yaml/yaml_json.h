// Conversions between the YAML tree and JSON values, keeping key order and integer exactness.
// Both fail with YamlException past kYamlMaxDepth levels.
#pragma once

#include "yaml/yaml_value.h"
#include "record/json.h"

namespace tw {

Json yamlToJson(const YamlValue& value);
YamlValue jsonToYaml(const Json& value);

}  // namespace tw
