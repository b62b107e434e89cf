// Plain-scalar resolution as the core's YAML reader does it, shared by the reader and by the
// writer's quoting test.
#pragma once

#include <optional>
#include <string_view>

#include "yaml/yaml_value.h"

namespace tw::yaml_detail {

// A set of bytes looked up in one step: the writer tests the first byte of every text.
struct ByteSet {
  bool has[256] = {};
  constexpr explicit ByteSet(std::string_view bytes) {
    for (char c : bytes) has[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool operator()(char c) const { return has[static_cast<unsigned char>(c)]; }
};

// null, bool, int (decimal, a leading 0 for octal, 0o, 0x, 0b, signs and "_" allowed), float
// (.inf, .nan); none when the plain scalar stays text (timestamps included).
std::optional<YamlValue> resolvePlainNonText(std::string_view s);

// The same, with the text itself when nothing else matches.
YamlValue resolvePlain(std::string_view s);

// True when `s` written plain would read back as something other than this text under the
// core's rules or under YAML 1.1 rules that other readers still apply (yes/no, 12:30, dates).
bool plainWouldChangeType(std::string_view s);

}  // namespace tw::yaml_detail
