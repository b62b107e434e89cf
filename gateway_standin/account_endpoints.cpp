// The account overview, bound devices and unbinding, the renewal web link, invitations and exit IP.
#include "api_error.h"
#include "crypto.h"
#include "endpoint_helpers.h"
#include "gateway_time.h"
#include "records.h"
#include "route_table.h"

namespace tw::gateway_standin {
namespace {

// Needs a non-null ctx.device, so a handler that admits anonymous callers can't use it. The
// reference points into the shared state: changes made through it persist. An account id without a
// record makes at() throw.
Account& accountOf(RequestContext& ctx) { return ctx.state.accounts.at(ctx.device->accountId); }

// Lists every slot the account has, filled or not. Bound devices take the lowest indexes of their
// category: with a limit of 3 and one device, index 0 holds it and indexes 1 and 2 hold an empty
// object. Devices beyond the limit get no slot.
RouteResult account(RequestContext& ctx) {
  Account& a = accountOf(ctx);
  nlohmann::json slots = nlohmann::json::array();
  for (const auto& [category, limit] : a.slots) {
    const auto bound = ctx.state.activeDevices(a.id, category);
    for (int i = 0; i < limit; ++i) {
      nlohmann::json slot = {{"category", category},
                             {"index", i},
                             {"quota_bytes", a.totalBytes},
                             {"used_bytes", 0},
                             {"exhausted", false}};
      slot["device"] = i < static_cast<int>(bound.size()) ? deviceJson(*bound[i], ctx.device->id)
                                                          : nlohmann::json::object();
      slots.push_back(slot);
    }
  }
  return {200,
          {{"account", accountJson(ctx.state, a)},
           {"card", cardJson(ctx.state, a, *ctx.device)},
           {"slots", slots},
           {"policy", {{"unbind", unbindPolicyJson(ctx.state, a)}}}},
          {},
          {}};
}

RouteResult devices(RequestContext& ctx) {
  Account& a = accountOf(ctx);
  nlohmann::json list = nlohmann::json::array();
  for (const Device* d : ctx.state.activeDevices(a.id))
    list.push_back(deviceJson(*d, ctx.device->id));
  return {200, {{"devices", list}, {"unbind", unbindPolicyJson(ctx.state, a)}}, {}, {}};
}

// Revokes a device of the caller's own account. The lookup comes before the cooldown, so a bad id
// answers 404 even while unbinding is blocked.
RouteResult unbind(RequestContext& ctx) {
  Account& a = accountOf(ctx);
  auto it = ctx.state.devices.find(ctx.params.at(0));
  // An unknown id, another account's device and an already revoked one get the same answer, so the
  // caller can't tell them apart.
  if (it == ctx.state.devices.end() || it->second.accountId != a.id || it->second.revoked)
    throw ApiError(404, "NOT_FOUND", "no such device");
  const int64_t next = a.lastUnbindAt + ctx.state.unbindCooldown;
  // Zero means nothing was unbound yet, so the first unbind has no wait. With a cooldown of 3600
  // and the last unbind at 1000, next is 4600: refused at 4599, accepted at 4600.
  if (a.lastUnbindAt > 0 && next > ctx.state.now())
    throw ApiError(429, "UNBIND_COOLDOWN", "unbinding is on cooldown", {},
                   {{"next_unbind_at", isoUtc(next)}});
  // The record stays in the map and is only marked. Both fields must be set before the answer is
  // built, because unbindPolicyJson reads the account again.
  it->second.revoked = true;
  a.lastUnbindAt = ctx.state.now();
  return {200,
          {{"self", it->first == ctx.device->id}, {"unbind", unbindPolicyJson(ctx.state, a)}},
          {},
          {}};
}

// A missing target reads as "" and is refused like an unknown one. The 12 random bytes give 16
// base64url characters, and the stated lifetime is 300 seconds.
RouteResult webLink(RequestContext& ctx) {
  if (ctx.body.value("target", "") != "renew")
    throw ApiError(400, "INVALID_REQUEST", "unknown link target", "bad_target");
  return {200,
          {{"url", "https://tarnwick.test/renew?t=" + encodeBase64Url(randomBytes(12))},
           {"expires_at", isoUtc(ctx.state.now() + 300)}},
          {},
          {}};
}

// The control may take the code or its link away and change the commission's terms.
RouteResult invite(RequestContext& ctx) {
  Account& a = accountOf(ctx);
  // Must be a JSON object, since value() throws on other types. An absent key keeps the default.
  const nlohmann::json& o = ctx.state.inviteOverrides;
  // Without a code there is no link either: codes is then empty and invite_url null. With the link
  // alone switched off, the code is still listed, but its url is null.
  const bool hasCode = o.value("codes", true) && !a.inviteCode.empty();
  const bool hasLink = o.value("link", true);
  const std::string url = "https://tarnwick.test/i/" + a.inviteCode;
  nlohmann::json codes = nlohmann::json::array();
  if (hasCode)
    codes.push_back({{"code", a.inviteCode},
                     {"url", hasLink ? nlohmann::json(url) : nlohmann::json(nullptr)},
                     {"created_at", isoUtc(ctx.state.now() - 86400 * 20)}});
  nlohmann::json commission = {
      {"rate_percent", 20},         {"available_cents", 320},          {"pending_cents", 180},
      {"total_earned_cents", 1250}, {"balance_cents", a.balanceCents}, {"hold_days", 7},
      {"currency", "CNY"},          {"first_order_only", false},       {"withdrawable", true}};
  // Just these terms can be overridden, with whatever JSON value is given; the cent amounts keep
  // the values set above.
  for (const char* key :
       {"rate_percent", "hold_days", "currency", "first_order_only", "withdrawable"})
    if (o.contains(key)) commission[key] = o[key];
  return {200,
          {{"codes", codes},
           {"invite_url", hasCode && hasLink ? nlohmann::json(url) : nlohmann::json(nullptr)},
           {"invited_count", a.invitedCount},
           {"commission", commission},
           {"manage_url", "https://tarnwick.test/invite"}},
          {},
          {}};
}

// Works with or without a device, hence the null test in place of accountOf. An anonymous caller
// gets authenticated and in_inventory false and a null line_id.
RouteResult exitIp(RequestContext& ctx) {
  const bool authed = ctx.device != nullptr;
  nlohmann::json out = {{"ip", ctx.request.peer},
                        {"ip_version", 4},
                        {"country", "ZZ"},
                        {"authenticated", authed},
                        {"checked_at", isoUtc(ctx.state.now())},
                        {"country_name", "Loopback"},
                        {"region", "Local"},
                        {"geo_source", "standin"},
                        {"asn", 64512},
                        {"org", "Tarnwick Loopback"},
                        {"ip_type", "datacenter"},
                        {"in_inventory", authed}};
  out["line_id"] = authed ? nlohmann::json("hk-01") : nlohmann::json(nullptr);
  return {200, out, {}, {}};
}

}  // namespace

// Handlers that go through accountOf need Auth::Authorized; exitIp is the one here that copes with
// a missing device.
void addAccountRoutes(RouteTable& t) {
  t.add({"GET", "/v1/account", Auth::Authorized, KeySource::HeaderDevice, false, account});
  t.add({"GET", "/v1/devices", Auth::Authorized, KeySource::HeaderDevice, false, devices});
  t.add({"POST", "/v1/devices/<>/unbind", Auth::Authorized, KeySource::HeaderDevice, true, unbind});
  t.add({"POST", "/v1/account/web-link", Auth::Authorized, KeySource::HeaderDevice, true, webLink});
  t.add({"GET", "/v1/invite", Auth::Authorized, KeySource::HeaderDevice, false, invite});
  t.add({"GET", "/v1/net/exit-ip", Auth::OptionallyAuthorized, KeySource::HeaderDevice, false,
         exitIp});
}

}  // namespace tw::gateway_standin
