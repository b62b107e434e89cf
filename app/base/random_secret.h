// generateRandomSecret: a text of letters and digits drawn uniformly from a secure random source.
#pragma once

#include <string>

namespace tw {

// Each of the `length` characters is one of a-z, A-Z, 0-9, chosen independently and uniformly.
std::string generateRandomSecret(size_t length);

}  // namespace tw
