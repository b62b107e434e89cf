// Shop pricing and order effects: price list, quotes, and what a paid order changes.
#pragma once

#include "gateway_state.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tw::gateway_standin {

nlohmann::json shopJson(GatewayState& state, const Account& account);
// The priced form of a shop request, or INVALID_REQUEST / ORDER_REFUSED.
nlohmann::json quoteFor(GatewayState& state, const Account& account, const nlohmann::json& request);
// Places a pending order of the request for the account; its trade number. Refused while another
// order is open.
std::string placeOrder(GatewayState& state, Account& account, const nlohmann::json& request);
// Whether the shop offers the payment method (the control can take any away).
bool methodOffered(const GatewayState& state, const std::string& id);
// Marks the order completed and applies it to its account.
void completeOrder(GatewayState& state, const std::string& tradeNo);

}  // namespace tw::gateway_standin
