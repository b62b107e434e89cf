/*
 * Plain text helpers that work byte by byte, without the locale; lower-casing touches only A to Z,
 * so UTF-8 letters beyond ASCII stay as they are.
 */
#include "models/app/text_util.h"

namespace tw {

std::string toLowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool endsWith(std::string_view s, std::string_view suffix) {
  // The length test comes first, since the subtraction would wrap for a longer suffix. An empty
  // suffix matches.
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string joinTexts(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

}  // namespace tw
