// The persisted part of the gateway's state as JSON, field by field.
#include "gateway_state.h"

namespace tw::gateway_standin {
namespace {

using nlohmann::json;

// The keys must match those in accountFrom. A key renamed on one side only is not reported: the
// reader falls back to its default and the saved value is lost at the next restart.
json accountJson(const Account& a) {
  return {{"id", a.id},
          {"username", a.username},
          {"email", a.email},
          {"phone", a.phone},
          {"password_salt", a.passwordSalt},
          {"password_hash", a.passwordHash},
          {"plan", a.plan},
          {"plan_name", a.planName},
          {"expires_at", a.expiresAt},
          {"quota_exhausted", a.quotaExhausted},
          {"used_bytes", a.usedBytes},
          {"total_bytes", a.totalBytes},
          {"slots", a.slots},
          {"seats", a.seats},
          {"period", a.period},
          {"balance_cents", a.balanceCents},
          {"invited_first", a.invitedFirst},
          {"last_unbind_at", a.lastUnbindAt},
          {"invite_code", a.inviteCode},
          {"invited_count", a.invitedCount}};
}

// Only the id is required. Other absent members take a default, so a state saved before a field
// existed still loads. A member of the wrong type throws, and eachEntry then drops the whole
// account.
Account accountFrom(const json& j) {
  Account a;
  a.id = j.at("id").get<std::string>();
  a.username = j.value("username", "");
  a.email = j.value("email", "");
  a.phone = j.value("phone", "");
  a.passwordSalt = j.value("password_salt", "");
  a.passwordHash = j.value("password_hash", "");
  a.plan = j.value("plan", a.plan);
  a.planName = j.value("plan_name", a.planName);
  a.expiresAt = j.value("expires_at", int64_t{0});
  a.quotaExhausted = j.value("quota_exhausted", false);
  a.usedBytes = j.value("used_bytes", int64_t{0});
  a.totalBytes = j.value("total_bytes", int64_t{0});
  // Replaces the default map and does not merge with it: a saved {"pc": 3} leaves no entry for
  // phone or tv.
  if (j.contains("slots")) a.slots = j.at("slots").get<std::map<std::string, int>>();
  if (j.contains("seats")) a.seats = j.at("seats").get<std::map<std::string, int>>();
  a.period = j.value("period", a.period);
  a.balanceCents = j.value("balance_cents", int64_t{0});
  a.invitedFirst = j.value("invited_first", false);
  a.lastUnbindAt = j.value("last_unbind_at", int64_t{0});
  a.inviteCode = j.value("invite_code", "");
  a.invitedCount = j.value("invited_count", 0);
  return a;
}

// Tokens and their expiry times are included, so a bound device can carry on with its session
// after a restart.
json deviceJson(const Device& d) {
  return {{"id", d.id},
          {"account_id", d.accountId},
          {"public_key", d.publicKey},
          {"category", d.category},
          {"platform", d.platform},
          {"os_version", d.osVersion},
          {"model", d.model},
          {"app_version", d.appVersion},
          {"hardware", d.hardware},
          {"bound_at", d.boundAt},
          {"last_seen_at", d.lastSeenAt},
          {"revoked", d.revoked},
          {"slot_index", d.slotIndex},
          {"access_token", d.accessToken},
          {"refresh_token", d.refreshToken},
          {"access_expires_at", d.accessExpiresAt},
          {"refresh_expires_at", d.refreshExpiresAt}};
}

Device deviceFrom(const json& j) {
  Device d;
  // A device is of no use without its id, owner and key, so at() throws when one is missing and
  // the entry is skipped.
  d.id = j.at("id").get<std::string>();
  d.accountId = j.at("account_id").get<std::string>();
  d.publicKey = j.at("public_key").get<std::string>();
  d.category = j.value("category", d.category);
  d.platform = j.value("platform", "");
  d.osVersion = j.value("os_version", "");
  d.model = j.value("model", "");
  d.appVersion = j.value("app_version", "");
  d.hardware = j.value("hardware", "");
  d.boundAt = j.value("bound_at", int64_t{0});
  d.lastSeenAt = j.value("last_seen_at", int64_t{0});
  d.revoked = j.value("revoked", false);
  d.slotIndex = j.value("slot_index", 0);
  d.accessToken = j.value("access_token", "");
  d.refreshToken = j.value("refresh_token", "");
  d.accessExpiresAt = j.value("access_expires_at", int64_t{0});
  d.refreshExpiresAt = j.value("refresh_expires_at", int64_t{0});
  return d;
}

// Each entry on its own: one damaged entry does not lose the others.
template <class F>
void eachEntry(const json& saved, const char* name, F take) {
  // A missing list, or one that is no array, counts as empty.
  if (!saved.contains(name) || !saved.at(name).is_array()) return;
  for (const json& entry : saved.at(name)) {
    // The try sits inside the loop so that the next entry still gets its turn. Only JSON errors
    // are swallowed; others pass through to the caller.
    try {
      take(entry);
    } catch (const json::exception&) {
    }
  }
}

}  // namespace

// Reads the maps without locking, so the caller must keep the state from changing meanwhile. Maps
// and JSON objects are both ordered by key, so an unchanged state gives the same text, which the
// comparison with savedText relies on.
json persistentState(const GatewayState& state) {
  json accounts = json::array(), devices = json::array(), codes = json::array();
  for (const auto& [id, a] : state.accounts) accounts.push_back(accountJson(a));
  for (const auto& [id, d] : state.devices) devices.push_back(deviceJson(d));
  // The code itself is the map's key and not a member of ActivationCode, so it is written out
  // beside the fields.
  for (const auto& [code, c] : state.activationCodes)
    codes.push_back({{"code", code},
                     {"account_id", c.accountId},
                     {"used", c.used},
                     {"expires_at", c.expiresAt},
                     {"plan_name", c.planName},
                     {"days", c.days}});
  // The version must equal the one restorePersistentState accepts, or the saved state is ignored
  // as a whole.
  return {{"version", 1},
          {"sequence", state.sequence},
          {"accounts", accounts},
          {"devices", devices},
          {"activation_codes", codes}};
}

void restorePersistentState(GatewayState& state, const json& saved) {
  if (!saved.is_object() || saved.value("version", 0) != 1) return;
  // Never goes backwards, so new ids continue after the saved ones: with 0 here and 41 saved, the
  // next id gets number 42.
  state.sequence = std::max(state.sequence, saved.value("sequence", int64_t{0}));
  eachEntry(saved, "accounts", [&](const json& j) {
    // A seeded account (the demo) starts each run as seeded, with this run's password.
    Account a = accountFrom(j);
    // emplace does nothing when the id exists; an assignment would put the saved password hash
    // over the seeded one.
    state.accounts.emplace(a.id, a);
  });
  eachEntry(saved, "devices", [&](const json& j) {
    Device d = deviceFrom(j);
    // Needs the accounts restored first. A device whose account is unknown is dropped, so no
    // binding points to a missing owner.
    if (state.accounts.count(d.accountId)) state.devices[d.id] = d;
  });
  eachEntry(saved, "activation_codes", [&](const json& j) {
    ActivationCode c;
    c.accountId = j.value("account_id", "");
    c.used = j.value("used", false);
    c.expiresAt = j.value("expires_at", int64_t{0});
    c.planName = j.value("plan_name", c.planName);
    c.days = j.value("days", c.days);
    // Unlike accounts, saved codes replace seeded ones, so a seeded code that was used stays used
    // after a restart. An entry without "code" throws before anything is stored.
    state.activationCodes[j.at("code").get<std::string>()] = c;
  });
}

}  // namespace tw::gateway_standin
