#pragma once
// ASCII white-space trimming for wire texts (rule lines, header values): no locale, no Unicode
// tables.

#include <cctype>
#include <string>
#include <string_view>

namespace tw {

inline std::string trimAscii(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace tw
