// Case-tolerant reads and writes at key paths inside a proxy definition; keys are plain data, never
// parsed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "models/clash/proxy_field.h"
#include "record/json.h"

namespace tw {

// The key as `map` itself writes it: the exact key, else the first key equal ignoring ASCII case.
std::optional<std::string> _keyIn(const Json& map, std::string_view key);

// A changed copy of `map`: null, "" or an empty map removes the key and every map emptied on the
// way up. An empty path is a programming error (std::invalid_argument).
Json _withPath(const Json& map, const KeyPath& path, const Json& value);

// The value at the path, null when some step is not a map or has no matching key.
Json valueAtPath(const Json& root, const KeyPath& path);

// A value as the text the editor shows: texts as they are, numbers in decimal, lists as "[a, b]".
std::string jsonText(const Json& value);

std::string asciiLower(std::string_view text);

}  // namespace tw
