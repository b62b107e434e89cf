// Checks that a gateway answer is signed by one of the configured gateway keys.
#pragma once

#include "gateway/gateway_crypto.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::gateway {

// One gateway answer key: "twk-" + 16 hex digits of SHA-256(key), and the key in base64url.
struct GatewayPublicKey {
  std::string keyId;
  std::string publicKey;
  bool operator==(const GatewayPublicKey&) const = default;
};

// "twk-" followed by the first 16 hexadecimal digits of the key's SHA-256.
std::string gatewayKeyIdOf(std::string_view publicKey);

class ResponseVerifier {
 public:
  // Entries whose key is not 32 bytes or whose id does not match the key are dropped silently.
  explicit ResponseVerifier(const std::vector<GatewayPublicKey>& keys);

  // False for a missing or unknown key id, a missing or malformed signature, or a wrong one.
  bool verify(std::string_view body, const std::optional<std::string>& keyId,
              const std::optional<std::string>& signature) const;

  std::size_t size() const { return keys_.size(); }

 private:
  std::map<std::string, Bytes, std::less<>> keys_;
};

}  // namespace tw::gateway
