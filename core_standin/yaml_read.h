// The core's own reading of a profile: libyaml's events turned into JSON the way the core's
// decoder types scalars, with aliases, merge keys and the guards a hostile file needs.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace standin {

// "line N: what went wrong"; N counts from 1.
class YamlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct YamlLimits {
  // Collections open at once; deeper input is refused before it costs a stack.
  std::size_t maxDepth = 1000;
  // Nodes plus scalar bytes of the document as read, plus what each node an alias copies in costs
  // in memory, so an alias bomb is refused early and before it holds more than about this much.
  std::size_t maxExpandedBytes = std::size_t{64} << 20;
};

// The first document of the text; an empty text or document is null. Mapping keys are texts;
// a key written twice is refused, a merge key ("<<") brings the keys a map (or each map of a
// list) has and the mapping does not write itself.
nlohmann::ordered_json readYaml(std::string_view text, const YamlLimits& limits = {});

// The value a plain (unquoted, untagged) scalar stands for: null, a boolean, an integer
// (decimal, 0x, 0o, 0b, a leading 0 for octal, "_" ignored), a float (.inf, .nan) or the text.
nlohmann::ordered_json plainScalarValue(std::string_view text);

}  // namespace standin
