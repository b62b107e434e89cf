// Scalars read as the core's configuration decoder reads them: a profile may write a switch as
// 1 or "true" and a number as "0".
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace standin {

// true/false; a number (not 0 is true); the texts "1", "t", "T", "true", "TRUE", "True" and
// their false counterparts, "" as false. None for anything else.
std::optional<bool> looseBool(const nlohmann::ordered_json& value);
// An integer; a whole floating number; a boolean as 0 or 1; a decimal text (sign allowed, "" as
// 0). None for anything else.
std::optional<std::int64_t> looseInt(const nlohmann::ordered_json& value);

// The switch at `key` of an object; `fallback` when absent or null. Throws ConfigError
// "<what>: <key> must be a boolean, not <value>" when it is none.
bool switchAt(const nlohmann::ordered_json& object, const char* key, bool fallback,
              const std::string& what);

}  // namespace standin
