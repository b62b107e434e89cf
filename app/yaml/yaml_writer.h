// The one YAML writer: block style in key order, every scalar that is not safely plain quoted.
#pragma once

#include <string>

#include "yaml/yaml_value.h"
#include "record/json.h"

namespace tw {

// One document ending in a line break. A non-empty map is written as block entries, a non-empty
// list as block items, an empty map as "{}", an empty list as "[]", anything else as one scalar.
// Texts are written plain only when they read back as the same text; otherwise single-quoted,
// double-quoted with escapes, or as a literal block for multi-line text. Bytes no YAML reader
// takes (broken or overlong UTF-8, surrogates) are written as U+FFFD. Fails only for a value
// nested deeper than kYamlMaxDepth (YamlException), which no reader would take back.
std::string writeYaml(const YamlValue& value);
std::string writeYaml(const Json& value);

// The same text; the tree is released item by item as it is written, so a large document and
// its text are not both held at their full size.
std::string writeYamlReleasing(YamlValue&& value);

}  // namespace tw
