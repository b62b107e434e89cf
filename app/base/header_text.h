// headerText: a stored text made safe to send as one header line.
#pragma once

#include <string>
#include <string_view>

namespace tw {

// The text without control characters (line breaks, tabs, DEL), trimmed.
std::string headerText(std::string_view text);

}  // namespace tw
