// Indexing: fractional order keys (base-62 texts that sort by plain character comparison).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tw {

// A malformed key or a wrong pair of bounds; what() carries the exact message.
class OrderKeyException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class Indexing {
 public:
  static constexpr const char* kDigits =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

  // A key strictly between a and b (none = open end); both none gives "a0".
  // Throws OrderKeyException: "Invalid order key: ", "Invalid order key head: ",
  // "Invalid integer part of order key: " + key, or
  // "Second order key must be greater than the first: " + a + ", " + b.
  std::string generateKeyBetween(const std::optional<std::string>& a,
                                 const std::optional<std::string>& b) const;

  // n ascending keys strictly between a and b.
  std::vector<std::string> generateNKeysBetween(const std::optional<std::string>& a,
                                                const std::optional<std::string>& b, int n) const;
  // "a0", "a1", "a2", ...: the same keys for the same n every time.
  std::vector<std::string> generateNKeys(int n) const {
    return generateNKeysBetween(std::nullopt, std::nullopt, n);
  }

  static const Indexing& instance();
};

inline const Indexing& indexing() { return Indexing::instance(); }

}  // namespace tw
