// Test-only control of the running gateway, guarded by the token in the state folder.
#include "api_error.h"
#include "gateway_service.h"
#include "gateway_time.h"
#include "shop_logic.h"
#include "support_logic.h"

namespace tw::gateway_standin {
namespace {

// Builds the whole /state answer from s without locking, so the caller must already hold the state
// mutex. The lists start as json::array() and the code map as json::object(), so an empty gateway
// reports [] and {} instead of null.
nlohmann::json stateSummary(GatewayState& s) {
  nlohmann::json devices = nlohmann::json::array();
  for (const auto& [id, d] : s.devices)
    devices.push_back({{"id", id},
                       {"account_id", d.accountId},
                       {"category", d.category},
                       {"public_key", d.publicKey},
                       {"revoked", d.revoked},
                       {"access_expires_at", d.accessExpiresAt},
                       {"refresh_expires_at", d.refreshExpiresAt}});
  nlohmann::json grants = nlohmann::json::array();
  // The map key of a grant is left out of the answer; only its user code, status and expiry are
  // reported.
  for (const auto& [code, g] : s.grants)
    grants.push_back(
        {{"user_code", g.userCode}, {"status", g.status}, {"expires_at", g.expiresAt}});
  nlohmann::json signup = nlohmann::json::object();
  for (const auto& [email, c] : s.signupCodes) signup[email] = c.code;
  nlohmann::json accounts = nlohmann::json::array();
  for (const auto& [id, a] : s.accounts)
    accounts.push_back({{"id", id},
                        {"username", a.username},
                        {"email", a.email},
                        {"plan", a.plan},
                        {"expires_at", a.expiresAt},
                        {"balance_cents", a.balanceCents}});
  // Orders are passed on whole, unlike devices and accounts, so a member added to an order shows
  // up here without a change.
  nlohmann::json orders = nlohmann::json::array();
  for (const auto& [no, o] : s.orders) orders.push_back(o);
  return {{"gateway_time", s.now()}, {"devices", devices},   {"grants", grants},
          {"signup_codes", signup},  {"accounts", accounts}, {"orders", orders},
          {"tickets", s.tickets}};
}

}  // namespace

// Checks the token, parses the body, then walks a chain of path tests in which each matching
// branch returns. Most branches ignore the HTTP method; only /log and /faults look at it.
HttpResponse GatewayService::handleControl(const HttpRequest& request) {
  // Runs before the path or the body is looked at, so a caller without the token learns nothing
  // about which controls exist. A missing header is compared as an empty string.
  if (request.header("X-Control-Token").value_or("") != config_.controlToken)
    return jsonResponse(403, {{"error", "control token missing or wrong"}});
  // Cuts the prefix by length without comparing it, so the caller must pass only paths that begin
  // with "/_control". "/_control/state" becomes "/state".
  const std::string path = request.path.substr(std::string("/_control").size());
  // An empty body counts as {}, so the body.value() calls below fall back to their defaults and a
  // control can be called with no body.
  nlohmann::json body = nlohmann::json::object();
  if (!request.body.empty()) {
    // With the third argument false a syntax error gives a discarded value instead of an
    // exception. Arrays and plain values are refused too, because the branches below look members
    // up by name.
    body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object())
      return jsonResponse(400, {{"error", "body is not a JSON object"}});
  }
  // A member of the wrong JSON type makes value() or get() throw, and the handlers at the end turn
  // that into an answer, so the branches do no type checks of their own.
  try {
    if (path == "/log" && request.method == "GET")
      return jsonResponse(200, {{"entries", log_.entries()}});
    if (path == "/log/clear") {
      log_.clear();
      return jsonResponse(200, {{"ok", true}});
    }
    if (path == "/faults" && request.method == "GET")
      return jsonResponse(200, {{"faults", faults_.toJson()}});
    if (path == "/faults" && request.method == "POST") {
      // Takes either a list, {"faults": [{"path": "/a"}, {"path": "/b"}]}, or one bare fault,
      // {"path": "/a"}. New faults join those already planned, and the answer shows the full plan.
      if (body.contains("faults"))
        for (const auto& f : body["faults"]) faults_.add(Fault::fromJson(f));
      else
        faults_.add(Fault::fromJson(body));
      return jsonResponse(200, {{"faults", faults_.toJson()}});
    }
    if (path == "/faults/clear") {
      faults_.clear();
      return jsonResponse(200, {{"ok", true}});
    }

    // The log and fault branches above do not touch state_ and answer without this lock.
    // Everything below does, and the lock is held until the answer is built, so placeOrder,
    // completeOrder and staffReply run with the mutex already taken.
    std::lock_guard lock(state_.mutex);
    GatewayState& s = state_;
    if (path == "/state") return jsonResponse(200, stateSummary(s));
    if (path == "/clock") {
      // The current value serves as the default, so an omitted member leaves its setting alone.
      // The same pattern is used by the branches below.
      s.clockOffset = body.value("offset_s", s.clockOffset);
      s.skewWindow = body.value("skew_window_s", s.skewWindow);
      return jsonResponse(200, {{"gateway_time", s.now()}, {"offset_s", s.clockOffset}});
    }
    if (path == "/tokens") {
      // Only stores the new lifetimes. Expiry times already written in the devices stay as they
      // are unless the flags below move them.
      s.accessTtl = body.value("access_ttl_s", s.accessTtl);
      s.refreshTtl = body.value("refresh_ttl_s", s.refreshTtl);
      // Without a device_id the expire flags apply to every device; with one, the loop skips all
      // others.
      const std::string only = body.value("device_id", "");
      for (auto& [id, d] : s.devices) {
        if (!only.empty() && id != only) continue;
        // One second in the past, so the token counts as expired whether a check uses < or <=.
        // With now at 1000 the expiry becomes 999.
        if (body.value("expire_access", false)) d.accessExpiresAt = s.now() - 1;
        if (body.value("expire_refresh", false)) d.refreshExpiresAt = s.now() - 1;
      }
      return jsonResponse(200, {{"ok", true}});
    }
    if (path == "/account") {
      auto it = s.accounts.find(body.value("account_id", "acc-demo"));
      if (it == s.accounts.end()) return jsonResponse(404, {{"error", "no such account"}});
      Account& a = it->second;
      // Tested with contains() because true and false both change the date: true puts the expiry
      // one day back, false thirty days ahead (30 * 86400 = 2592000 seconds). Leaving the member
      // out keeps the date.
      if (body.contains("plan_expired"))
        a.expiresAt = body["plan_expired"].get<bool>() ? s.now() - 86400 : s.now() + 30 * 86400;
      a.quotaExhausted = body.value("quota_exhausted", a.quotaExhausted);
      a.balanceCents = body.value("balance_cents", a.balanceCents);
      // Slots are merged by category: {"tv": 3} changes tv and keeps the phone and pc limits.
      // Seats, further down, are replaced as a whole map.
      if (body.contains("slots"))
        for (const auto& [k, v] : body["slots"].items()) a.slots[k] = v.get<int>();
      if (body.contains("plan")) {
        // Any name other than "premium" becomes "normal". The display name is set in the same step
        // so that the two cannot drift apart.
        a.plan = body["plan"].get<std::string>() == "premium" ? "premium" : "normal";
        a.planName = a.plan == "premium" ? "Premium" : "Standard";
      }
      a.period = body.value("period", a.period);
      if (body.contains("seats")) a.seats = body["seats"].get<std::map<std::string, int>>();
      a.invitedFirst = body.value("invited_first", a.invitedFirst);
      return jsonResponse(200, {{"ok", true}});
    }
    if (path == "/shop") {
      if (body.contains("payment_methods"))
        s.paymentMethods = body["payment_methods"].get<std::vector<std::string>>();
      s.shopFree = body.value("free", s.shopFree);
      return jsonResponse(200, {{"ok", true}});
    }
    if (path == "/orders/pending") {
      const std::string accountId = body.value("account_id", "acc-demo");
      auto it = s.accounts.find(accountId);
      if (it == s.accounts.end()) return jsonResponse(404, {{"error", "no such account"}});
      // An absent or empty request gets a monthly purchase of the account's current plan with one
      // seat, under "phone" for premium and "any" otherwise. This local hides the HTTP request,
      // whose body has been parsed by now.
      nlohmann::json request = body.value("request", nlohmann::json::object());
      if (request.empty())
        request = {{"kind", "buy"},
                   {"plan", it->second.plan},
                   {"period", "monthly"},
                   {"seats", {{it->second.plan == "premium" ? "phone" : "any", 1}}}};
      return jsonResponse(200, {{"trade_no", placeOrder(s, it->second, request)}});
    }
    if (path == "/invite") {
      // Overrides add up over several calls: a key sent again is overwritten, and keys sent
      // earlier stay.
      for (const auto& [k, v] : body.items()) s.inviteOverrides[k] = v;
      return jsonResponse(200, {{"ok", true}});
    }
    if (path == "/settings") {
      s.minClientVersion = body.value("min_client_version", s.minClientVersion);
      s.unbindCooldown = body.value("unbind_cooldown_s", s.unbindCooldown);
      if (body.contains("api_domains"))
        s.apiDomains = body["api_domains"].get<std::vector<std::string>>();
      if (body.contains("release")) s.release = body["release"];
      return jsonResponse(200, {{"ok", true}});
    }
    if (path == "/devices/revoke") {
      auto it = s.devices.find(body.value("device_id", ""));
      if (it == s.devices.end()) return jsonResponse(404, {{"error", "no such device"}});
      // Only the flag changes; the record stays in s.devices, so /state still lists the device,
      // with "revoked" true.
      it->second.revoked = true;
      return jsonResponse(200, {{"ok", true}});
    }
    if (path == "/orders/pay") {
      completeOrder(s, body.value("trade_no", ""));
      return jsonResponse(200, {{"ok", true}});
    }
    if (path == "/tickets/reply") {
      staffReply(s, body.value("ticket_id", ""),
                 body.value("message", "Thanks, we are looking into it."));
      return jsonResponse(200, {{"ok", true}});
    }
  } catch (const ApiError& e) {
    // An ApiError keeps its own status and body; other exceptions, such as JSON type errors or a
    // fault refused by Fault::fromJson, become a 400 with their text.
    return jsonResponse(e.status, e.toJson());
  } catch (const std::exception& e) {
    return jsonResponse(400, {{"error", e.what()}});
  }
  // Reached when no branch matched, which includes a known path with a method it does not take,
  // such as DELETE on /faults.
  return jsonResponse(404, {{"error", "no such control"}});
}

}  // namespace tw::gateway_standin
