// Checks of single proxy definitions and group filter expressions, with the texts the client shows.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>

namespace standin {

// The empty text when the core can load `definition`, else why not.
std::string proxyProblem(const nlohmann::ordered_json& definition);

// The empty text when `filter` is a usable expression, else the reason.
std::string filterProblem(const std::string& filter);
// The expression of a filter (leading inline flags applied); none when it does not compile.
std::optional<std::regex> compileFilter(const std::string& filter);

// The port of a definition as a number (texts of digits count), 0 when absent or not one.
int portOf(const nlohmann::ordered_json& definition);

}  // namespace standin
