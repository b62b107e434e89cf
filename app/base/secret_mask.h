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

// The parts of a subscription URL that act as its credentials: the user information, every
// query value and every path segment of 16 or more characters.
std::vector<std::string> urlSecrets(std::string_view url);

}  // namespace tw
