// toMd5: the MD5 digest of a text's UTF-8 bytes as 32 lower-case hexadecimal digits.
#pragma once

#include <string>
#include <string_view>

namespace tw {

std::string toMd5(std::string_view text);

}  // namespace tw
