#include "gateway/device_key.h"

#include <stdexcept>

#include "base/openssl_calls.h"

namespace tw::gateway {
namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* k) const { openssl::calls().EVP_PKEY_free(k); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { openssl::calls().EVP_MD_CTX_free(c); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

const unsigned char* u8(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

Pkey privateKey(std::string_view seed) {
  Pkey key(openssl::calls().EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, u8(seed),
                                                         seed.size()));
  if (!key) throw std::runtime_error("Ed25519 key derivation failed");
  return key;
}

}  // namespace

DeviceKey DeviceKey::generate() { return fromSeed(secureRandomBytes(32)); }

DeviceKey DeviceKey::fromSeed(std::string_view seed) {
  if (seed.size() != 32) throw std::invalid_argument("seed: must be 32 bytes");
  const Pkey key = privateKey(seed);
  unsigned char pub[32];
  std::size_t len = sizeof pub;
  if (openssl::calls().EVP_PKEY_get_raw_public_key(key.get(), pub, &len) != 1 || len != 32)
    throw std::runtime_error("Ed25519 public key extraction failed");
  DeviceKey out;
  out.seed_ = Bytes(seed);
  out.publicKey_ = Bytes(reinterpret_cast<const char*>(pub), len);
  return out;
}

std::string DeviceKey::sign(std::string_view text) const {
  const Pkey key = privateKey(seed_);
  MdCtx ctx(openssl::calls().EVP_MD_CTX_new());
  unsigned char sig[64];
  std::size_t len = sizeof sig;
  if (!ctx ||
      openssl::calls().EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      openssl::calls().EVP_DigestSign(ctx.get(), sig, &len, u8(text), text.size()) != 1 ||
      len != 64)
    throw std::runtime_error("Ed25519 signing failed");
  return encodeBase64Url(std::string_view(reinterpret_cast<const char*>(sig), len));
}

bool ed25519Verify(std::string_view publicKey, std::string_view message,
                   std::string_view signature) {
  if (publicKey.size() != 32 || signature.size() != 64) return false;
  Pkey key(openssl::calls().EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, u8(publicKey),
                                                        publicKey.size()));
  if (!key) return false;
  MdCtx ctx(openssl::calls().EVP_MD_CTX_new());
  if (!ctx ||
      openssl::calls().EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return false;
  return openssl::calls().EVP_DigestVerify(ctx.get(), u8(signature), signature.size(), u8(message),
                                           message.size()) == 1;
}

}  // namespace tw::gateway
