/*
 * Converts byte strings to and from text, hashes them and draws random ones. One bit-packing
 * routine serves both base64 alphabets, with a flag for padding, and just the URL form has a
 * decoder. Hashing goes through Qt, random bytes through OpenSSL. The functions keep no state of
 * their own between calls.
 */
#include "gateway/gateway_crypto.h"

#include <QByteArrayView>
#include <QCryptographicHash>

#include <stdexcept>

#include "base/openssl_calls.h"

namespace tw::gateway {
namespace {

// The alphabets differ only at indexes 62 and 63. urlValue must stay the exact inverse of this
// one.
constexpr char kUrlAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char kStdAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and cuts them into four 6-bit indexes. A tail of one byte yields
// two characters and a tail of two yields three: "Man" becomes "TWFu", "Ma" becomes "TWE" and "M"
// becomes "TQ", before padding.
std::string encode(std::string_view bytes, const char* alphabet, bool pad) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Without the unsigned casts, a byte of 0x80 or more would sign-extend where char is signed
    // and overwrite its neighbours' bits.
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += alphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    if (pad) out += "==";
  } else if (rest == 2) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    if (pad) out += '=';
  }
  return out;
}

// Gives -1 for "=", "+", "/" and whitespace too, so the decoder refuses padded or wrapped text.
int urlValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

}  // namespace

std::string encodeBase64Url(std::string_view bytes) { return encode(bytes, kUrlAlphabet, false); }

std::string encodeBase64(std::string_view bytes) { return encode(bytes, kStdAlphabet, true); }

std::optional<Bytes> decodeBase64Url(std::string_view text) {
  // A single character left after whole groups carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  Bytes out;
  out.reserve(text.size() * 3 / 4);
  unsigned acc = 0;
  int bits = 0;
  for (char c : text) {
    const int v = urlValue(c);
    if (v < 0) return std::nullopt;
    // Old bits are not cleared; they shift out of the unsigned value or are masked off. For "TWE",
    // 12 bits give 77 ("M") and leave 4, then 10 bits give 97 ("a") and leave 2.
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  // Leftover bits of a non-canonical tail are ignored, as a padded decoder would.
  return out;
}

// Qt's own digest: the client checks its answer keys' ids when it is made, before the first
// frame, and OpenSSL's start-up would sit on that frame.
Bytes sha256(std::string_view bytes) {
  const QByteArray digest =
      QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                               QCryptographicHash::Sha256);
  return Bytes(digest.constData(), static_cast<std::size_t>(digest.size()));
}

std::string toHex(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // A negative char would index before the start of kHex; 0xAF must give "af".
    const auto b = static_cast<unsigned char>(c);
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

std::string sha256Hex(std::string_view bytes) { return toHex(sha256(bytes)); }

Bytes secureRandomBytes(std::size_t count) {
  Bytes out(count, '\0');
  // Zero bytes need no call. Any result but 1 throws, so the zero-filled buffer is not returned as
  // if it were random.
  if (count > 0 && openssl::calls().RAND_bytes(reinterpret_cast<unsigned char*>(out.data()),
                                               static_cast<int>(count)) != 1)
    throw std::runtime_error("secure random source failed");
  return out;
}

}  // namespace tw::gateway
