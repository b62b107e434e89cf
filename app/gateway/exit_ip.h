// Records of the exit-IP check, the gateway profile download and one-time web links.
#pragma once

#include "gateway/json_read.h"

#include <optional>
#include <string>

namespace tw::gateway {

enum class ExitIpType { residential, native, datacenter, unknown };
ExitIpType parseExitIpType(const Json& value);
std::string exitIpTypeName(ExitIpType type);

struct ExitIp {
  std::string ip;
  std::int64_t ipVersion = 0;
  std::string country;
  bool authenticated = false;
  std::optional<UtcTime> checkedAt;
  std::string countryName;
  std::string region;
  std::string geoSource;
  std::optional<std::int64_t> asn;
  std::string org;
  ExitIpType ipType = ExitIpType::unknown;
  bool inInventory = false;
  std::optional<std::string> lineId;

  static ExitIp fromJson(const Json& object);
  // "org" when set, else "AS" + ASN, else none.
  std::optional<std::string> operatorName() const;
  // "ExitIp(ip, country, type)".
  std::string toString() const;
  bool operator==(const ExitIp&) const = default;
};

// A not-modified answer has all three absent.
struct ProfileDownload {
  std::optional<std::string> bytes;
  std::optional<std::string> subscriptionUserInfo;
  std::optional<Seconds> updateInterval;
  bool operator==(const ProfileDownload&) const = default;
};

struct WebLink {
  std::string url;
  // Shows only the host: "WebLink(host)".
  std::string toString() const;
  bool operator==(const WebLink&) const = default;
};

}  // namespace tw::gateway
