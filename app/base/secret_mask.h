// maskSecrets: the client's own secrets taken out of a text before it leaves the program (an
// exported log): every occurrence of each secret becomes "***".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Secrets shorter than 3 characters are skipped: masking every "a" would hide the log, not the
// secret. Longer secrets go first, so one inside another is not left half shown.
std::string maskSecrets(std::string_view text, std::vector<std::string> secrets);

// The same secrets sorted once, for masking many texts (the lines a page shows).
class SecretMask {
 public:
  SecretMask() = default;
  explicit SecretMask(std::vector<std::string> secrets);
  std::string apply(std::string_view text) const;
  bool empty() const { return secrets_.empty(); }
  // Longest first, each once: for a masker of another kind (the diagnostic's) to take over.
  const std::vector<std::string>& secrets() const { return secrets_; }
  bool operator==(const SecretMask&) const = default;

 private:
  std::vector<std::string> secrets_;
};

// The parts of a subscription URL that act as its credentials: the user information, every
// query value and every path segment that reads as a token: 16 or more characters, or 8 or more
// with a digit or with both cases (words such as "subscribe" or "clash" stay).
std::vector<std::string> urlSecrets(std::string_view url);

}  // namespace tw
