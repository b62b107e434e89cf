// The canonical form of a request that devices sign, rebuilt on the gateway side.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw::gateway_standin {

// Sorted, re-escaped query; none for a malformed one (";" in a part, a bad "%" escape).
std::optional<std::string> canonicalQuery(std::string_view query);

// Method, path, canonical query, timestamp, nonce and body digest on six lines.
std::optional<std::string> canonicalRequest(std::string_view method, std::string_view path,
                                            std::string_view query, std::string_view timestamp,
                                            std::string_view nonce, std::string_view body);

}  // namespace tw::gateway_standin
