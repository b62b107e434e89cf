// Checks of single proxy definitions and group filter expressions, with the texts the client shows.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "name_pattern.h"

namespace standin {

// The empty text when the core can load `definition`, else why not.
std::string proxyProblem(const nlohmann::ordered_json& definition);

// The empty text when `filter` is a usable expression, else the reason.
std::string filterProblem(const std::string& filter);
// The expression of one filter part; none when it does not compile.
std::optional<NamePattern> compileFilter(const std::string& filter);

// The port of a definition as a number (texts of digits count), 0 when absent or not one.
int portOf(const nlohmann::ordered_json& definition);

}  // namespace standin
