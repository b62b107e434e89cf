#include "base/header_text.h"

#include "base/text_ext.h"

namespace tw {

std::string headerText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) continue;
    out.push_back(c);
  }
  return trimmed(out);
}

}  // namespace tw
