/*
 * Wraps OpenSSL for hashing, random bytes and Ed25519, and adds an unpadded base64url codec of its
 * own. A SigningKey comes from fromSeed, which stores the seed and the public half; sign rebuilds
 * the OpenSSL key from that seed on each call and returns base64url text. verifyEd25519 wants raw
 * bytes, so a signature made by sign has to go through decodeBase64Url first. Bad input to
 * decoding or verifying is reported by the return value, while failures in making keys, signing or
 * drawing random bytes throw.
 */
#include "crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>
#include <stdexcept>

namespace tw::gateway_standin {
namespace {

// OpenSSL objects must be released by their own free functions. Held in unique_ptr with these
// deleters, they are released on early returns and throws as well.
struct PkeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

// The position of a character is its 6-bit value, so this order and the ranges in alphabetIndex
// must change together.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int alphabetIndex(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

}  // namespace

// Throws when the generator fails, so the zero-filled buffer is never returned as if it were
// random. A count of 0 gives an empty string without calling OpenSSL; the count must fit in an
// int.
Bytes randomBytes(size_t count) {
  Bytes out(count, '\0');
  if (count &&
      RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
    throw std::runtime_error("no secure random bytes");
  return out;
}

std::string sha256Hex(std::string_view data) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  // The high half of each byte is written first: 0xAF gives "af". The bytes must stay unsigned, or
  // the shift could yield a negative index.
  for (unsigned char b : digest) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

// Each 3 bytes become 4 characters; a rest of 1 or 2 bytes becomes 2 or 3 characters with no "=".
// A 64-byte signature therefore takes 21 * 4 + 2 = 86 characters.
std::string encodeBase64Url(std::string_view data) {
  std::string out;
  size_t i = 0;
  // Plain char may be signed, and a byte such as 0xFF would then spread ones over the upper bits
  // of v.
  auto byte = [&](size_t k) { return static_cast<unsigned char>(data[k]); };
  // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
  for (; i + 2 < data.size(); i += 3) {
    unsigned v = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (data.size() - i == 1) {
    // Eight bits fill two characters, with four zero bits at the end: "M" becomes "TQ".
    unsigned v = byte(i) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
  } else if (data.size() - i == 2) {
    // Sixteen bits fill three characters, with two zero bits at the end: "Ma" becomes "TWE".
    unsigned v = (byte(i) << 16) | (byte(i + 1) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
  }
  return out;
}

std::optional<Bytes> decodeBase64Url(std::string_view text) {
  // A single character left over holds 6 bits, too few for a byte, so no encoder output has this
  // length.
  if (text.size() % 4 == 1) return std::nullopt;
  Bytes out;
  unsigned acc = 0;
  int bits = 0;
  for (char c : text) {
    const int v = alphabetIndex(c);
    // This also refuses "=", "+", "/" and white space, as none of them is in the URL-safe
    // alphabet.
    if (v < 0) return std::nullopt;
    // acc is never cleared. Old bits drop off the top by unsigned wrap-around, and only the lowest
    // `bits` of it are still waiting to be used.
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xff);
    }
  }
  // Leftover bits of a final partial group must be zero, as a strict decoder demands.
  if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
  return out;
}

// The public half is derived once here and kept, so publicKey() and keyId() need no OpenSSL key.
// The same seed gives the same key and key id.
SigningKey SigningKey::fromSeed(const Bytes& seed) {
  if (seed.size() != 32) throw std::invalid_argument("seed must be 32 bytes");
  PkeyPtr key(EVP_PKEY_new_raw_private_key(
      EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(seed.data()), seed.size()));
  if (!key) throw std::runtime_error("cannot load Ed25519 seed");
  unsigned char pub[32];
  size_t len = sizeof pub;
  if (EVP_PKEY_get_raw_public_key(key.get(), pub, &len) != 1 || len != 32)
    throw std::runtime_error("cannot derive Ed25519 public key");
  SigningKey k;
  k.seed_ = seed;
  k.public_.assign(reinterpret_cast<const char*>(pub), 32);
  return k;
}

std::string SigningKey::keyId() const { return "twk-" + sha256Hex(public_).substr(0, 16); }

std::string SigningKey::sign(std::string_view message) const {
  PkeyPtr key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                           reinterpret_cast<const unsigned char*>(seed_.data()),
                                           seed_.size()));
  MdCtxPtr ctx(EVP_MD_CTX_new());
  unsigned char sig[64];
  size_t len = sizeof sig;
  // No digest is named because Ed25519 does its own hashing; OpenSSL demands a null digest and the
  // one-shot EVP_DigestSign for it. The null tests on key and ctx come first, since the later
  // calls use both.
  if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), sig, &len, reinterpret_cast<const unsigned char*>(message.data()),
                     message.size()) != 1)
    throw std::runtime_error("Ed25519 signing failed");
  return encodeBase64Url(std::string_view(reinterpret_cast<const char*>(sig), len));
}

bool verifyEd25519(const Bytes& publicKey, std::string_view message, const Bytes& signature) {
  // Wrong lengths are an ordinary false, not an exception, so callers can pass decoded client
  // input straight in.
  if (publicKey.size() != 32 || signature.size() != 64) return false;
  PkeyPtr key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                          reinterpret_cast<const unsigned char*>(publicKey.data()),
                                          publicKey.size()));
  MdCtxPtr ctx(EVP_MD_CTX_new());
  if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return false;
  // OpenSSL returns 0 for a wrong signature and may return other values for errors, so only
  // exactly 1 counts as valid.
  return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                          signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                          message.size()) == 1;
}

}  // namespace tw::gateway_standin
