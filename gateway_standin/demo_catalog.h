// The demo service's fixed content: lines, the profile they make, notices, services and plans.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace tw::gateway_standin {

// Every line the service has; each carries the "protocol" a client must be able to run.
nlohmann::json allLines();
// The lines whose protocol is listed in an "X-TW-Caps" value (all of them when the header is
// absent).
nlohmann::json linesFor(const std::string* caps);
// Where the lines' far ends and the check page listen on 127.0.0.1 (0: not running). Set once at
// start.
void setLineUpstreams(std::uint16_t socksPort, std::uint16_t httpPort, std::uint16_t checkPort = 0);
// The check page's address as the demo profile names it: "localhost", so a check through the
// mixed port goes by the rules through the chosen line, not the loopback rule's DIRECT.
std::string checkPageUrl(std::uint16_t checkPort);
// A small core configuration with one proxy per line and the group "PROXY". With the far ends
// running, the lines take turns as socks5 and http proxies through them
// (TARNWICK_GATEWAY_LINE_TYPE, socks5 or http, makes them all one type), and the group's test URL
// is the check page, so connecting and delay tests work on a machine without internet; without
// them every line is direct.
std::string profileYaml(const nlohmann::json& lines);
nlohmann::json notices();
nlohmann::json serviceChecks();
nlohmann::json planOffers();
// The release announced when tests set none: "0.1.0" for the asked platform.
nlohmann::json defaultRelease(const std::string& platform, const std::string& abi);

}  // namespace tw::gateway_standin
