/*
 * Builds the account, card, traffic and device records from the gateway's JSON. Each fromJson
 * reads its fields through the read helpers and hands nested objects to the fromJson of the record
 * they hold, so AccountOverview leads to AccountCard and on to GatewayTraffic. No state is shared,
 * and the calls can come in any order.
 */
#include "gateway/gateway_account_records.h"

#include <algorithm>

namespace tw::gateway {

// The match is exact, so any other word or JSON type gives unknown.
ResetPeriod parseResetPeriod(const Json& v) {
  if (v == Json("monthly")) return ResetPeriod::monthly;
  if (v == Json("plan_day")) return ResetPeriod::planDay;
  return ResetPeriod::unknown;
}

GatewayTraffic GatewayTraffic::fromJson(const Json& o) {
  // Filled by position, so the order here must follow the order of the struct's fields.
  return GatewayTraffic{read::integer(o, "used_bytes"), read::integer(o, "total_bytes"),
                        read::integer(o, "remaining_bytes"), read::boolean(o, "exhausted")};
}

double GatewayTraffic::usedShare() const {
  if (totalBytes < 1) return 0;
  // The casts come before the division: 1 of 4 bytes gives 0.25, where integers would give 0. The
  // clamp turns 150 of 100 into 1.0.
  return std::clamp(static_cast<double>(usedBytes) / static_cast<double>(totalBytes), 0.0, 1.0);
}

AccountCard AccountCard::fromJson(const Json& o) {
  AccountCard c;
  c.planName = read::string(o, "plan_name");
  c.expiresAt = read::time(o, "expires_at");
  c.expired = read::boolean(o, "expired");
  c.traffic = GatewayTraffic::fromJson(read::map(o, "traffic"));
  c.accountTraffic = GatewayTraffic::fromJson(read::map(o, "account_traffic"));
  c.resetPeriod = parseResetPeriod(read::at(o, "reset_period"));
  c.nextResetAt = read::time(o, "next_reset_at");
  // Here "devices" is an object with two counts, unlike the list under the same key in DeviceList.
  const Json devices = read::map(o, "devices");
  c.deviceLimit = read::integer(devices, "limit");
  c.devicesBound = read::integer(devices, "bound");
  c.benefits = read::strings(o, "benefits");
  c.renewUrl = read::httpsUrl(o, "renew_url");
  c.renewHint = read::string(o, "renew_hint");
  return c;
}

AccountOverview AccountOverview::fromJson(const Json& o) {
  AccountOverview a;
  a.account = GatewayAccount::fromJson(read::map(o, "account"));
  const Json card = read::map(o, "card");
  // Without this test an account with no card would show one full of zeros and empty strings.
  if (!card.empty()) a.card = AccountCard::fromJson(card);
  return a;
}

GatewayDevice GatewayDevice::fromJson(const Json& o) {
  GatewayDevice d;
  d.id = read::string(o, "id");
  d.category = parseDeviceCategory(read::at(o, "category"));
  d.platform = read::string(o, "platform");
  d.osVersion = read::string(o, "os_version");
  d.model = read::string(o, "model");
  d.boundAt = read::time(o, "bound_at");
  d.lastSeenAt = read::time(o, "last_seen_at");
  d.current = read::boolean(o, "current");
  return d;
}

UnbindPolicy UnbindPolicy::fromJson(const Json& o) {
  return UnbindPolicy{read::time(o, "next_allowed_at")};
}

DeviceList DeviceList::fromJson(const Json& o) {
  DeviceList l;
  for (const auto& d : read::maps(o, "devices")) l.devices.push_back(GatewayDevice::fromJson(d));
  l.unbind = UnbindPolicy::fromJson(read::map(o, "unbind"));
  return l;
}

UnbindResult UnbindResult::fromJson(const Json& o) {
  return UnbindResult{read::boolean(o, "self")};
}

}  // namespace tw::gateway
