// Records of the account overview, the plan card, traffic quotas and the bound devices.
#pragma once

#include "gateway/gateway_session_records.h"

#include <optional>
#include <string>
#include <vector>

namespace tw::gateway {

// A period this client does not know ends as unknown, so the rest of the card can still be read.
enum class ResetPeriod { monthly, planDay, unknown };
ResetPeriod parseResetPeriod(const Json& value);

// fromJson fills this by position. The three byte counts share one type, so swapping two of them
// would compile and mix up the figures.
struct GatewayTraffic {
  std::int64_t usedBytes = 0;
  std::int64_t totalBytes = 0;
  std::int64_t remainingBytes = 0;
  // Read from its own key, not worked out from remainingBytes, so the two can differ.
  bool exhausted = false;
  static GatewayTraffic fromJson(const Json& object);
  // used / total clamped to 0..1; 0 when total is below 1.
  double usedShare() const;
  bool operator==(const GatewayTraffic&) const = default;
};

struct AccountCard {
  std::string planName;
  std::optional<UtcTime> expiresAt;
  // Also the gateway's own word: it is not compared with expiresAt, which may be absent while this
  // is true.
  bool expired = false;
  GatewayTraffic traffic;
  // A second quota with the same shape, read from "account_traffic" and independent of traffic.
  GatewayTraffic accountTraffic;
  ResetPeriod resetPeriod = ResetPeriod::unknown;
  std::optional<UtcTime> nextResetAt;
  // Taken with devicesBound from the nested "devices" object; nothing here checks that bound stays
  // within the limit.
  std::int64_t deviceLimit = 0;
  std::int64_t devicesBound = 0;
  std::vector<std::string> benefits;
  std::optional<std::string> renewUrl;
  std::string renewHint;
  static AccountCard fromJson(const Json& object);
  bool operator==(const AccountCard&) const = default;
};

struct AccountOverview {
  GatewayAccount account;
  // None when "card" is missing, not an object or empty.
  std::optional<AccountCard> card;
  static AccountOverview fromJson(const Json& object);
  bool operator==(const AccountOverview&) const = default;
};

struct GatewayDevice {
  std::string id;
  // None for a category other than phone, tv or pc; such a device still stays in the list.
  std::optional<DeviceCategory> category;
  std::string platform;
  std::string osVersion;
  std::string model;
  std::optional<UtcTime> boundAt;
  std::optional<UtcTime> lastSeenAt;
  bool current = false;
  static GatewayDevice fromJson(const Json& object);
  bool operator==(const GatewayDevice&) const = default;
};

struct UnbindPolicy {
  std::optional<UtcTime> nextAllowedAt;
  static UnbindPolicy fromJson(const Json& object);
  bool operator==(const UnbindPolicy&) const = default;
};

struct DeviceList {
  // Kept in the order the gateway sent, with no sorting and no removal of duplicates.
  std::vector<GatewayDevice> devices;
  UnbindPolicy unbind;
  static DeviceList fromJson(const Json& object);
  bool operator==(const DeviceList&) const = default;
};

struct UnbindResult {
  bool self = false;
  static UnbindResult fromJson(const Json& object);
  bool operator==(const UnbindResult&) const = default;
};

}  // namespace tw::gateway
