// The device's Ed25519 key: the seed it is kept as, its public half, and request signatures.
#pragma once

#include "gateway/gateway_crypto.h"

#include <memory>
#include <string>
#include <string_view>

namespace tw::gateway {

class DeviceKey {
 public:
  // A new key from 32 bytes of the secure random source.
  static DeviceKey generate();
  // Throws std::invalid_argument ("seed: must be 32 bytes") for any other length.
  static DeviceKey fromSeed(std::string_view seed);

  const Bytes& seed() const { return seed_; }
  const Bytes& publicKey() const { return publicKey_; }
  // 43 characters; what the device registers with the gateway.
  std::string publicKeyBase64() const { return encodeBase64Url(publicKey_); }

  // Ed25519 over the UTF-8 text, as 86 base64url characters.
  std::string sign(std::string_view text) const;

  bool operator==(const DeviceKey& other) const { return seed_ == other.seed_; }

 private:
  DeviceKey() = default;
  Bytes seed_;
  Bytes publicKey_;
};

// Ed25519 verification of a 64-byte signature with a 32-byte public key.
bool ed25519Verify(std::string_view publicKey, std::string_view message,
                   std::string_view signature);

}  // namespace tw::gateway
