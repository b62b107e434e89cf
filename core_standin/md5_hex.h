// The MD5 the core reports as a profile's digest.
#pragma once

#include <string>
#include <string_view>

namespace standin {

// Lower-case hexadecimal, 32 characters.
std::string md5Hex(std::string_view bytes);

}  // namespace standin
