#include "records.h"

#include "gateway_time.h"

namespace tw::gateway_standin {

bool planExpired(const GatewayState& state, const Account& account) {
  return account.expiresAt <= state.now();
}

nlohmann::json accountJson(const GatewayState& state, const Account& account) {
  nlohmann::json out = {{"id", account.id}, {"brand", "tarnwick"}};
  if (!account.username.empty()) out["username"] = account.username;
  if (!account.email.empty()) out["email"] = account.email;
  if (!account.phone.empty()) out["phone"] = account.phone;
  out["plan"] = {{"name", account.planName}};
  if (account.expiresAt > 0) out["expires_at"] = isoUtc(account.expiresAt);
  out["expired"] = planExpired(state, account);
  return out;
}

nlohmann::json cardJson(GatewayState& state, const Account& account, const Device& device) {
  (void)device;
  const int64_t remaining = std::max<int64_t>(0, account.totalBytes - account.usedBytes);
  const bool exhausted = account.quotaExhausted || (account.totalBytes > 0 && remaining == 0);
  nlohmann::json traffic = {{"used_bytes", account.usedBytes},
                            {"total_bytes", account.totalBytes},
                            {"remaining_bytes", exhausted ? 0 : remaining},
                            {"exhausted", exhausted}};
  int limit = 0;
  nlohmann::json byCategory = nlohmann::json::object();
  for (const auto& [category, n] : account.slots) {
    limit += n;
    byCategory[category] = {{"limit", n},
                            {"bound", state.activeDevices(account.id, category).size()}};
  }
  const int64_t days = std::max<int64_t>(0, (account.expiresAt - state.now()) / 86400);
  return {{"plan_name", account.planName},
          {"expires_at", isoUtc(account.expiresAt)},
          {"expired", planExpired(state, account)},
          {"days_left", days},
          {"traffic", traffic},
          {"account_traffic", traffic},
          {"reset_period", "monthly"},
          {"next_reset_at", isoUtc(state.now() + 14 * 86400)},
          {"devices",
           {{"limit", limit},
            {"bound", state.activeDevices(account.id).size()},
            {"by_category", byCategory}}},
          {"benefits", {"All lines", "Streaming unlocked", "Priority support"}},
          {"renew_url", "https://tarnwick.test/renew"},
          {"renew_hint", "Renew before your plan ends to keep your lines."}};
}

nlohmann::json deviceJson(const Device& device, const std::string& askingDeviceId) {
  return {{"id", device.id},
          {"category", device.category},
          {"platform", device.platform},
          {"os_version", device.osVersion},
          {"model", device.model},
          {"app_version", device.appVersion},
          {"bound_at", isoUtc(device.boundAt)},
          {"last_seen_at", isoUtc(device.lastSeenAt)},
          {"current", device.id == askingDeviceId},
          {"status", device.revoked ? "revoked" : "active"},
          {"slot_index", device.slotIndex}};
}

nlohmann::json tokensJson(const GatewayState& state, const Device& device) {
  return {{"device_id", device.id},
          {"access_token", device.accessToken},
          {"access_expires_at", isoUtc(device.accessExpiresAt)},
          {"expires_in", std::max<int64_t>(0, device.accessExpiresAt - state.now())},
          {"refresh_token", device.refreshToken},
          {"refresh_expires_at", isoUtc(device.refreshExpiresAt)}};
}

nlohmann::json loginResultJson(GatewayState& state, const Device& device) {
  nlohmann::json out = tokensJson(state, device);
  out["account"] = accountJson(state, state.accounts.at(device.accountId));
  out["device"] = deviceJson(device, device.id);
  return out;
}

nlohmann::json unbindPolicyJson(const GatewayState& state, const Account& account) {
  nlohmann::json out = {{"cooldown_days", state.unbindCooldown / 86400}};
  const int64_t next = account.lastUnbindAt + state.unbindCooldown;
  if (account.lastUnbindAt > 0 && next > state.now())
    out["next_allowed_at"] = isoUtc(next);
  else
    out["next_allowed_at"] = nullptr;
  return out;
}

}  // namespace tw::gateway_standin
