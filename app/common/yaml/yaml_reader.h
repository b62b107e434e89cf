// Reads YAML text into a YamlValue tree with libyaml's event parser (core schema, merge keys).
#pragma once

#include <string>
#include <string_view>

#include "common/yaml/yaml_value.h"
#include "models/record/format_exception.h"

namespace tw {

// A syntax error, an over-deep document, or an alias expansion past the cap.
class YamlException : public FormatException {
 public:
  explicit YamlException(const std::string& message) : FormatException(message) {}
};

struct YamlReadLimits {
  size_t maxDepth = 512;
  // Nodes that aliases may copy in, beyond this floor at most ten per parsed event: enough for
  // groups that share one long proxy list, far below what an alias bomb asks for.
  size_t aliasNodeFloor = 1'000'000;
};

// The first document of `text`; null when the text holds none (empty, or only comments).
// Quoted, block and `!!str`-tagged scalars stay text; plain ones resolve by the core schema.
YamlValue loadYaml(std::string_view text, const YamlReadLimits& limits = {});

}  // namespace tw
