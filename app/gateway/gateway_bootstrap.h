// The gateway's signed bootstrap document: hosts, minimum versions, flags, exit-IP URL,
// attributions.
#pragma once

#include "gateway/json_read.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tw::gateway {

enum class DeviceCategory { phone, tv, pc };
std::optional<DeviceCategory> parseDeviceCategory(const Json& value);
std::string deviceCategoryName(DeviceCategory category);

// Letters, digits, dots and hyphens, 1..253, first and last a letter or digit.
bool isHostNameShape(std::string_view text);

struct DataAttribution {
  std::string id;
  std::string text;
  // Accepted only with non-empty "text" and "license" and https "url" and "license_url".
  static std::optional<DataAttribution> tryParse(const Json& object);
  bool operator==(const DataAttribution&) const = default;
};

struct GatewayBootstrap {
  UtcTime issuedAt;
  UtcTime expiresAt;
  UtcTime serverTime;
  std::vector<std::string> apiDomains;
  std::map<std::string, std::string> minClientVersion;
  Json featureFlags = Json::object();
  std::optional<std::string> exitIpUrl;
  std::vector<DataAttribution> dataAttributions;

  // None unless "type" is "bootstrap", "schema_version" 1, both times readable and "server_time"
  // >= 1.
  static std::optional<GatewayBootstrap> tryParse(const Json& object);

  // The platform's entry, else "default", else none.
  std::optional<std::string> minVersionFor(const std::string& platform) const;
  // A feature is on unless the gateway sends the literal false.
  bool flag(const std::string& name) const;

  bool operator==(const GatewayBootstrap&) const = default;
};

}  // namespace tw::gateway
