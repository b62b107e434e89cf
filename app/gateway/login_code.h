// Short login codes (activation and TV codes) and the application's gateway deep links.
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace tw::gateway {

// Upper-case letters without I, L and O, and the digits 2 to 9.
inline constexpr char kLoginCodeAlphabet[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";

// "ABCD-EFGH" for an 8-character code; any other text unchanged.
std::string formatCode(const std::string& code);
// Upper-cased, whitespace and "-" removed; none unless 8 characters of the alphabet.
std::optional<std::string> normalizeCode(const std::string& text);

struct ActivationLink {
  std::string code;
  bool operator==(const ActivationLink&) const = default;
};
struct DeviceLoginLink {
  std::string code;
  bool operator==(const DeviceLoginLink&) const = default;
};
using GatewayLink = std::variant<ActivationLink, DeviceLoginLink>;

// tarnwick://activate?code=… or tarnwick://device-login?code=…, else none.
std::optional<GatewayLink> tryParseGatewayLink(const std::string& text);

}  // namespace tw::gateway
