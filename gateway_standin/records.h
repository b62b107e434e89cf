// JSON shapes of the answers: account, card, devices, tokens and the sign-in result.
#pragma once

#include "gateway_state.h"

#include <nlohmann/json.hpp>

namespace tw::gateway_standin {

nlohmann::json accountJson(const GatewayState& state, const Account& account);
nlohmann::json cardJson(GatewayState& state, const Account& account, const Device& device);
nlohmann::json deviceJson(const Device& device, const std::string& askingDeviceId);
nlohmann::json tokensJson(const GatewayState& state, const Device& device);
// Tokens at the top level, "account" and "device" beside them.
nlohmann::json loginResultJson(GatewayState& state, const Device& device);
nlohmann::json unbindPolicyJson(const GatewayState& state, const Account& account);
bool planExpired(const GatewayState& state, const Account& account);

}  // namespace tw::gateway_standin
