// Helpers the endpoint groups share: required members, paging, client version and device binding.
#pragma once

#include "route_table.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tw::gateway_standin {

// A non-empty string member, or INVALID_REQUEST naming it.
std::string requiredString(const nlohmann::json& body, const std::string& key);
// The "page" and "page_size" query of a list, and the page answer over all items.
nlohmann::json pageOf(const RequestContext& ctx, const nlohmann::json& items);
// CLIENT_TOO_OLD when the X-TW-Client version is below the configured minimum.
void requireClientVersion(const RequestContext& ctx);
// -1, 0 or 1 over dot-separated numbers (missing parts count as 0).
int compareVersions(const std::string& a, const std::string& b);
// Binds the registering device to the account (reusing its own binding, taking a replaced slot),
// or throws DEVICE_KEY_IN_USE / SLOT_FULL; issues fresh tokens.
Device& bindDevice(GatewayState& state, Account& account, const nlohmann::json& registration,
                   const std::string& replaceDeviceId);
std::string queryValue(const std::string& query, const std::string& name);

}  // namespace tw::gateway_standin
