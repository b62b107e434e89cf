// The link the client was opened with: the first argument that reads as one; empty when none.
#pragma once

#include <string>
#include <vector>

namespace tw {

std::string linkArgument(const std::vector<std::string>& arguments);

}  // namespace tw
