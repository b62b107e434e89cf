#include "base/random_secret.h"

#include <stdexcept>

#include "base/openssl_calls.h"

namespace tw {

namespace {
constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr unsigned kAlphabetSize = 62;
// Bytes at or above 248 (= 4 * 62) are rejected, so every character is equally likely.
constexpr unsigned kRejectFrom = 248;
}  // namespace

std::string generateRandomSecret(size_t length) {
  std::string out;
  out.reserve(length);
  unsigned char buffer[64];
  while (out.size() < length) {
    if (openssl::calls().RAND_bytes(buffer, sizeof buffer) != 1)
      throw std::runtime_error("The secure random source failed");
    for (unsigned char b : buffer) {
      if (b >= kRejectFrom) continue;
      out += kAlphabet[b % kAlphabetSize];
      if (out.size() == length) break;
    }
  }
  return out;
}

}  // namespace tw
