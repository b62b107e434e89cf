// The canonical form of a gateway request that the device signs, and the URI encoders it rests on.
#pragma once

#include "gateway/gateway_crypto.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw::gateway {

// Ordered query of a call: names and values before encoding.
using QueryList = std::vector<std::pair<std::string, std::string>>;

// Query component: unreserved bytes stay, a space becomes "+", other bytes %XX (upper case).
std::string encodeQueryComponent(std::string_view text);
// name=value pairs of a call, each side encoded, joined with "&".
std::string buildQueryString(const QueryList& query);
// Path identifier: unreserved plus !~*'() stay, other bytes %XX (a space becomes %20).
std::string encodeUriComponent(std::string_view text);

// Sorted, re-escaped query; throws FormatException ("semicolon in query", "invalid escape").
std::string canonicalQuery(std::string_view query);

// Six lines: METHOD, path as sent, canonical query, timestamp, nonce, sha256Hex(body).
std::string canonicalRequest(std::string_view body, std::string_view method, std::string_view nonce,
                             std::string_view path, std::string_view query,
                             std::string_view timestamp);

}  // namespace tw::gateway
