// Line labels: the name people see for a gateway line (in their language, with the region's flag)
// and its one-line details.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gateway/gateway_content_records.h"

namespace tw::lines {

// The label in the current interface locale.
std::string lineLabelOf(const gateway::GatewayLine& line);
// The label in a given locale ("en_US", "zh_Hans_CN").
std::string lineLabelOf(const gateway::GatewayLine& line, std::string_view locale);

std::string lineNameOf(const gateway::GatewayLine& line, const std::string& language,
                       const std::optional<std::string>& secondPart);

// Two letters to their regional-indicator pair; "HK" gives the Hong Kong flag.
std::string regionFlagOf(std::string_view code);
// Two capital letters naming a region that has a flag: an unknown code ("XX") would draw as an
// empty box, so it gets the plain tile instead.
bool isRegionCode(std::string_view code);

// The region's name in a language, none outside the table.
std::optional<std::string> regionNameOf(std::string_view language, std::string_view region);

// "2x", "1.5x".
std::string rateText(double rate);

// Rate (when not 1) and tag labels joined by " · "; none without parts or without a line. The
// tag labels come from the current catalog.
std::optional<std::string> lineDetailsOf(const gateway::GatewayLine* line);

}  // namespace tw::lines
