// Conversions between `custom_proxies` rows and the application's CustomProxy record.
#pragma once

#include <optional>
#include <string>

#include "database/custom_proxy_rows.h"
#include "models/clash/custom_proxy.h"

namespace tw::db {

// A stored empty-option name that is no ProxyField is dropped; none reads as the empty set.
CustomProxy toCustomProxy(const RawCustomProxy& row);
// Every column present; `order`, when given, replaces the proxy's own key.
RawCustomProxy toRow(const CustomProxy& proxy, std::optional<std::string> order = std::nullopt);

}  // namespace tw::db
