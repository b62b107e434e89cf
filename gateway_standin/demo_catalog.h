// The demo service's fixed content: lines, the profile they make, notices, services and plans.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace tw::gateway_standin {

// Every line the service has; each carries the "protocol" a client must be able to run.
nlohmann::json allLines();
// The lines whose protocol is listed in an "X-TW-Caps" value (all of them when the header is
// absent).
nlohmann::json linesFor(const std::string* caps);
// A small core configuration with one direct-type proxy per line and the group "PROXY".
std::string profileYaml(const nlohmann::json& lines);
nlohmann::json notices();
nlohmann::json serviceChecks();
nlohmann::json planOffers();
// The release announced when tests set none: "0.1.0" for the asked platform.
nlohmann::json defaultRelease(const std::string& platform, const std::string& abi);

}  // namespace tw::gateway_standin
