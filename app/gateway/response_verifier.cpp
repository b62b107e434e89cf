/*
 * Keeps the configured keys whose id can be recomputed from the key itself, then checks Ed25519
 * signatures with the key an answer names. If no entry survives the constructor, verify() returns
 * false for every answer.
 */
#include "gateway/response_verifier.h"

#include "gateway/device_key.h"

namespace tw::gateway {

std::string gatewayKeyIdOf(std::string_view publicKey) {
  return "twk-" + sha256Hex(publicKey).substr(0, 16);
}

ResponseVerifier::ResponseVerifier(const std::vector<GatewayPublicKey>& keys) {
  for (const auto& entry : keys) {
    const auto raw = decodeBase64Url(entry.publicKey);
    if (!raw || raw->size() != 32 || entry.keyId != gatewayKeyIdOf(*raw)) continue;
    keys_.emplace(entry.keyId, *raw);
  }
}

bool ResponseVerifier::verify(std::string_view body, const std::optional<std::string>& keyId,
                              const std::optional<std::string>& signature) const {
  if (!keyId || !signature) return false;
  const auto key = keys_.find(*keyId);
  if (key == keys_.end()) return false;
  const auto raw = decodeBase64Url(*signature);
  if (!raw || raw->size() != 64) return false;
  // The signature covers the body byte for byte, so callers must pass it as received; JSON that
  // was parsed and written again may not match.
  return ed25519Verify(key->second, body, *raw);
}

}  // namespace tw::gateway
