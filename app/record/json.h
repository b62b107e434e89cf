// The JSON value every record reads and writes: key order as stored, 64-bit integers kept exact.
#pragma once

#include <nlohmann/json.hpp>

namespace tw {

using Json = nlohmann::ordered_json;

}  // namespace tw

// Instantiated once, in json.cpp: the units that read and write records do not each compile the
// value type's out-of-line members again.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
