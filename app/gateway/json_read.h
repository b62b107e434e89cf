// The lenient reading rules every gateway record shares: a missing or mistyped value yields its
// default.
#pragma once

#include "gateway/gateway_time.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::gateway {

using Json = nlohmann::ordered_json;

namespace read {

// The entry under key, or null when the object lacks it (or is no object).
const Json& at(const Json& object, std::string_view key);

std::string string(const Json& object, std::string_view key);
std::optional<std::string> optionalString(const Json& object, std::string_view key);
std::int64_t integer(const Json& object, std::string_view key);
std::optional<std::int64_t> optionalInt(const Json& object, std::string_view key);
double real(const Json& object, std::string_view key, double fallback = 0);
bool boolean(const Json& object, std::string_view key);
std::optional<UtcTime> time(const Json& object, std::string_view key);
// The object under key, else an empty object.
Json map(const Json& object, std::string_view key);
std::vector<Json> maps(const Json& object, std::string_view key);
std::vector<std::string> strings(const Json& object, std::string_view key);
std::optional<std::string> httpsUrl(const Json& object, std::string_view key);

// Helpers over a single value.
std::optional<std::int64_t> truncatedInt(const Json& value);
std::optional<std::string> httpsUrlOf(std::string_view text);

}  // namespace read

// Strict UTF-8 JSON; none when the bytes are not UTF-8 JSON.
std::optional<Json> decodeJson(std::string_view bytes);
// The JSON object of a body; throws FormatException "gateway answer is not a JSON object",
// or the decoder's failure for malformed UTF-8 or JSON.
Json decodeObject(std::string_view bytes);
// The object under key; throws FormatException "gateway answer without \"key\"".
Json member(const Json& object, std::string_view key);

}  // namespace tw::gateway
