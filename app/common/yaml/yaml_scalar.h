// Core-schema resolution of plain scalars, shared by the reader and by the writer's quoting test.
#pragma once

#include <string_view>

#include "common/yaml/yaml_value.h"

namespace tw::yaml_detail {

// null, bool, int (decimal, 0o, 0x), float (.inf, .nan) or, failing all, the text itself.
YamlValue resolvePlain(std::string_view s);

// True when `s` written plain would read back as something other than this text under the
// core schema or under YAML 1.1 rules that other readers still apply (yes/no, 1_000, 12:30).
bool plainWouldChangeType(std::string_view s);

}  // namespace tw::yaml_detail
