// Reads YAML text into a YamlValue tree with libyaml's event parser: plain scalars resolve as the
// core's own reader resolves them, merge keys merge, aliases are capped by what they would copy.
#pragma once

#include <string>
#include <string_view>

#include "yaml/yaml_value.h"
#include "record/format_exception.h"

namespace tw {

// A syntax error, an over-deep document, a duplicate key, or an alias expansion past the cap.
class YamlException : public FormatException {
 public:
  explicit YamlException(const std::string& message) : FormatException(message) {}
};

// Nesting of lists and maps that the reader, the writer and the JSON conversions accept; each
// of them (and freeing a tree) recurses once per level.
inline constexpr size_t kYamlMaxDepth = 512;

struct YamlReadLimits {
  size_t maxDepth = kYamlMaxDepth;
  // Nodes that aliases may copy in, beyond this floor at most ten per parsed event: enough for
  // groups that share one long proxy list, far below what an alias bomb asks for.
  size_t aliasNodeFloor = 1'000'000;
  // Text bytes that aliases may copy in, beyond this floor at most four per input byte: one long
  // scalar aliased thousands of times is refused before anything is copied.
  size_t aliasByteFloor = size_t(64) << 20;
  // A key given twice in one map fails with both lines, as the core refuses it. Off only for
  // readers that repair hand-written text and take the last value.
  bool rejectDuplicateKeys = true;
};

// The first document of `text`; null when the text holds none (empty, or only comments).
// Quoted, block and `!!str`-tagged scalars stay text; plain ones resolve as yaml_scalar.h says.
// Texts live in shared blocks (yaml_text.h), so a large document costs little beyond its bytes.
YamlValue loadYaml(std::string_view text, const YamlReadLimits& limits = {});

}  // namespace tw
