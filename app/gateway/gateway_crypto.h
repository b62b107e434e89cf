// Byte-level helpers of the gateway protocol: base64url, SHA-256 and the secure random source.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tw::gateway {

// Bytes travel as std::string throughout the gateway client (binary-safe, cheap to move).
using Bytes = std::string;

// RFC 4648 URL-safe alphabet with every "=" removed.
std::string encodeBase64Url(std::string_view bytes);
// Only [A-Za-z0-9_-]* whose length mod 4 is not 1; none on anything else.
std::optional<Bytes> decodeBase64Url(std::string_view text);
// Standard alphabet with padding (attachments).
std::string encodeBase64(std::string_view bytes);

Bytes sha256(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);
std::string toHex(std::string_view bytes);

// Cryptographically secure random bytes (OpenSSL's DRBG); throws on failure.
Bytes secureRandomBytes(std::size_t count);

}  // namespace tw::gateway
