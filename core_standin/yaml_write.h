// The core's own YAML text for a configuration it hands back: block style, texts quoted where a
// plain scalar would read back as something else.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace standin {

// Reads back through readYaml as the same JSON (object key order kept).
std::string writeYaml(const nlohmann::ordered_json& value);

}  // namespace standin
