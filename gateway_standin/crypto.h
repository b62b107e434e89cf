// Crypto primitives of the stand-in gateway: Ed25519, SHA-256, base64url and random bytes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tw::gateway_standin {

using Bytes = std::string;  // raw bytes held in a string

Bytes randomBytes(size_t count);
std::string sha256Hex(std::string_view data);
std::string encodeBase64Url(std::string_view data);
// Only the URL-safe alphabet without padding; length % 4 == 1 is refused.
std::optional<Bytes> decodeBase64Url(std::string_view text);

// The gateway's own answer-signing key.
class SigningKey {
 public:
  static SigningKey fromSeed(const Bytes& seed);  // seed must be 32 bytes
  const Bytes& seed() const { return seed_; }
  const Bytes& publicKey() const { return public_; }
  // "twk-" and the first 16 hex digits of SHA-256 of the public key.
  std::string keyId() const;
  // Base64url (no padding) of the 64-byte Ed25519 signature.
  std::string sign(std::string_view message) const;

 private:
  Bytes seed_;
  Bytes public_;
};

// Ed25519 verification with a raw 32-byte public key and a raw 64-byte signature.
bool verifyEd25519(const Bytes& publicKey, std::string_view message, const Bytes& signature);

}  // namespace tw::gateway_standin
