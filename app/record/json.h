// The JSON value every record reads and writes: key order as stored, 64-bit integers kept exact.
#pragma once

#include <nlohmann/json.hpp>

namespace tw {

using Json = nlohmann::ordered_json;

}  // namespace tw
