// The outbound types the core knows and the keys its decoder refuses a proxy without.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace standin {

// Lower-case type names, as "type:" is compared.
const std::vector<std::string>& knownProxyTypes();
bool isKnownProxyType(std::string_view type);
// Keys a proxy of the type must carry; none for an unknown type or one that needs nothing.
const std::vector<std::string>& keysTheDecoderNeeds(std::string_view type);

}  // namespace standin
