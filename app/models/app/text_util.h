// Small text helpers the records share: ASCII case, suffix tests, joining.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw {

std::string toLowerAscii(std::string_view s);
bool endsWith(std::string_view s, std::string_view suffix);
std::string joinTexts(const std::vector<std::string>& parts, std::string_view sep);

}  // namespace tw
