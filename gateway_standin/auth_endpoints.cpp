// Sign-in roads: password, sign-up with an e-mail code, activation code, resume, refresh, device
// code.
#include "api_error.h"
#include "crypto.h"
#include "endpoint_helpers.h"
#include "gateway_time.h"
#include "records.h"
#include "route_table.h"

#include <cstdio>

namespace tw::gateway_standin {
namespace {

// 31 characters, without I, L, O, 0 and 1. The modulus in newLoginCode must equal this length: a
// larger one would reach the terminating NUL, a smaller one would leave characters unused.
constexpr char kCodeAlphabet[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";

std::string newLoginCode() {
  const std::string bytes = randomBytes(8);
  std::string out;
  // The cast keeps bytes above 127 from giving a negative index. Byte 255 gives 255 % 31 = 7,
  // which is 'H'.
  for (char b : bytes) out += kCodeAlphabet[static_cast<unsigned char>(b) % 31];
  return out;
}

// Lets people type codes with separators and in lower case: "ab2c-d3 ef" becomes "AB2CD3EF".
// Stored codes are compared with the result as they are, so they must be upper case and free of
// dashes and blanks.
std::string normalizeCode(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '-' || c == ' ' || c == '\t') continue;
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  }
  return out;
}

// An absent or non-string id gives "" and not an error, so callers can pass the result straight to
// bindDevice.
std::string replaceId(const nlohmann::json& body) {
  return body.contains("replace_device_id") && body["replace_device_id"].is_string()
             ? body["replace_device_id"].get<std::string>()
             : std::string();
}

RouteResult login(RequestContext& ctx) {
  requireClientVersion(ctx);
  const std::string identifier = requiredString(ctx.body, "identifier");
  const std::string password = requiredString(ctx.body, "password");
  Account* account = ctx.state.findAccountByIdentifier(identifier);
  // An unknown identifier and a wrong password share one answer, which does not reveal whether the
  // account exists.
  if (!account || !account->passwordIs(password))
    throw ApiError(401, "AUTH_FAILED", "wrong account or password");
  Device& d = bindDevice(ctx.state, *account, ctx.body["device"], replaceId(ctx.body));
  return {200, loginResultJson(ctx.state, d), {}, {}};
}

RouteResult signupCode(RequestContext& ctx) {
  const std::string email = requiredString(ctx.body, "email");
  if (email.find('@') == std::string::npos)
    throw ApiError(403, "SIGNUP_REFUSED", "not an e-mail address", "bad_email");
  if (ctx.state.findAccountByIdentifier(email))
    throw ApiError(403, "SIGNUP_REFUSED", "this address has an account", "exists");
  const std::string r = randomBytes(4);
  uint32_t n = 0;
  // Packs four bytes into 32 bits, first byte highest. Without the cast a negative char would
  // sign-extend and overwrite the bits gathered so far.
  for (char b : r) n = (n << 8) | static_cast<unsigned char>(b);
  char code[8];
  // Leading zeros are kept, so 1000007 gives "000007". Six digits and the NUL fit the buffer.
  std::snprintf(code, sizeof code, "%06u", static_cast<unsigned>(n % 1000000u));
  // A second request for the same address replaces the earlier code and starts a new 600 seconds.
  ctx.state.signupCodes[email] = SignupCode{code, ctx.state.now() + 600};
  // The answer does not carry the code; it can be read from standard output, flushed at once so
  // that a process reading a pipe need not wait.
  std::printf("sign-up code for %s: %s\n", email.c_str(), code);
  std::fflush(stdout);
  return {200, {{"resend_after", 60}}, {}, {}};
}

// Creates a trial account. All the checks on the request's own fields come before the account is
// stored, so a refusal by one of them leaves no record and keeps the e-mail code usable.
RouteResult registerAccount(RequestContext& ctx) {
  requireClientVersion(ctx);
  const std::string identifier = requiredString(ctx.body, "identifier");
  const std::string password = requiredString(ctx.body, "password");
  if (ctx.state.findAccountByIdentifier(identifier))
    throw ApiError(403, "SIGNUP_REFUSED", "this address has an account", "exists");
  if (password.size() < 6)
    throw ApiError(403, "SIGNUP_REFUSED", "password too short", "weak_password");
  // The identifier must be spelled exactly as the email sent to signupCode, since it is the map
  // key. A missing code reads as "" and can't match six digits.
  const auto sent = ctx.state.signupCodes.find(identifier);
  const std::string code = ctx.body.value("code", "");
  if (sent == ctx.state.signupCodes.end() || sent->second.code != code)
    throw ApiError(403, "SIGNUP_REFUSED", "wrong e-mail code", "bad_code");
  // The expiry second itself is already too late: a code sent at 1000 expires at 1600 and is
  // refused at 1600.
  if (sent->second.expiresAt <= ctx.state.now())
    throw ApiError(410, "CODE_EXPIRED", "the e-mail code has expired");
  Account* inviter = nullptr;
  if (const std::string invite = ctx.body.value("invite_code", ""); !invite.empty()) {
    for (auto& [id, a] : ctx.state.accounts)
      if (a.inviteCode == invite) inviter = &a;
    if (!inviter) throw ApiError(403, "SIGNUP_REFUSED", "unknown invitation code", "bad_invite");
  }
  Account a;
  a.id = ctx.state.nextId("acc-");
  a.email = identifier;
  a.setPassword(password);
  a.planName = "Trial";
  a.expiresAt = ctx.state.now() + 3 * 86400;
  // 10 GiB. The LL matters: 10 << 30 does not fit a 32-bit int.
  a.totalBytes = 10LL << 30;
  a.invitedFirst = inviter != nullptr;
  a.inviteCode = newLoginCode();
  if (inviter) ++inviter->invitedCount;
  // The map holds a copy, so later steps must work on stored and not on the local a.
  Account& stored = ctx.state.accounts[a.id] = a;
  Device& d = bindDevice(ctx.state, stored, ctx.body["device"], replaceId(ctx.body));
  ctx.state.signupCodes.erase(identifier);
  return {200, loginResultJson(ctx.state, d), {}, {}};
}

// A code tied to an account adds a device to it; its plan name and days are then not read. A code
// without one creates an account from them.
RouteResult activate(RequestContext& ctx) {
  requireClientVersion(ctx);
  const std::string code = normalizeCode(requiredString(ctx.body, "code"));
  auto it = ctx.state.activationCodes.find(code);
  if (it == ctx.state.activationCodes.end())
    throw ApiError(401, "AUTH_FAILED", "activation code not accepted");
  ActivationCode& ac = it->second;
  // Tested before the expiry, so a code both used and expired answers CODE_USED.
  if (ac.used) throw ApiError(409, "CODE_USED", "this activation code was used already");
  if (ac.expiresAt <= ctx.state.now())
    throw ApiError(410, "CODE_EXPIRED", "this activation code has expired");
  Account* account = nullptr;
  if (!ac.accountId.empty()) {
    account = &ctx.state.accounts.at(ac.accountId);
  } else {
    Account a;
    a.id = ctx.state.nextId("acc-");
    a.planName = ac.planName;
    a.expiresAt = ctx.state.now() + ac.days * 86400LL;
    a.totalBytes = 100LL << 30;
    a.inviteCode = newLoginCode();
    // Points at the entry in the map; the local a ends with this block.
    account = &(ctx.state.accounts[a.id] = a);
  }
  Device& d = bindDevice(ctx.state, *account, ctx.body["device"], replaceId(ctx.body));
  // Marked after bindDevice returns, so a refused binding does not use up the code. The account id
  // is written back so that a code that created an account records which one.
  ac.used = true;
  ac.accountId = account->id;
  return {200, loginResultJson(ctx.state, d), {}, {}};
}

// Gives a known device a new session without a password or refresh token in the body. Tokens are
// issued before the result is built from the device.
RouteResult resume(RequestContext& ctx) {
  requireClientVersion(ctx);
  Device& d = ctx.state.devices.at(ctx.request.header("X-TW-Device").value_or(""));
  ctx.state.issueTokens(d);
  d.lastSeenAt = ctx.state.now();
  return {200, loginResultJson(ctx.state, d), {}, {}};
}

RouteResult refresh(RequestContext& ctx) {
  const std::string token = requiredString(ctx.body, "refresh_token");
  Device& d = ctx.state.devices.at(ctx.request.header("X-TW-Device").value_or(""));
  // The empty test refuses a device that holds no refresh token, whatever was sent. A wrong token
  // answers AUTH_FAILED even when the stored one has expired.
  if (d.refreshToken.empty() || d.refreshToken != token)
    throw ApiError(401, "AUTH_FAILED", "refresh token not accepted");
  if (d.refreshExpiresAt <= ctx.state.now())
    throw ApiError(401, "TOKEN_EXPIRED", "refresh token expired");
  ctx.state.issueTokens(d);  // rotation: the old pair stops working
  return {200, tokensJson(ctx.state, d), {}, {}};
}

// First step of a three-part sign-in. The new device keeps the device code for polling and shows
// the user code, which a signed-in device sends to deviceCodeApprove. The registration waits in
// the grant, because no account is known yet.
RouteResult deviceCodeStart(RequestContext& ctx) {
  requireClientVersion(ctx);
  DeviceGrant g;
  g.deviceCode = "dc_" + encodeBase64Url(randomBytes(24));
  g.userCode = newLoginCode();
  g.registration = ctx.body["device"];
  g.expiresAt = ctx.state.now() + 600;
  ctx.state.grants[g.deviceCode] = g;
  return {200,
          {{"device_code", g.deviceCode},
           {"user_code", g.userCode},
           {"verification_uri_complete", "tarnwick://device-login?code=" + g.userCode},
           {"expires_in", 600},
           {"interval", g.interval}},
          {},
          {}};
}

// Expiry is tested before the status, so a late poll fails even if the grant was approved in time.
RouteResult deviceCodePoll(RequestContext& ctx) {
  DeviceGrant& g = ctx.state.grants.at(requiredString(ctx.body, "device_code"));
  if (g.expiresAt <= ctx.state.now())
    throw ApiError(410, "CODE_EXPIRED", "the device code has expired");
  if (g.status == "key_in_use")
    throw ApiError(409, "DEVICE_KEY_IN_USE", "this device key belongs to another account");
  if (g.status == "pending")
    return {200, {{"status", "pending"}, {"interval", g.interval}}, {}, {}};
  // deviceId is filled in by deviceCodeApprove, so this lookup must stay after the pending and
  // key_in_use exits.
  Device& d = ctx.state.devices.at(g.deviceId);
  g.status = "consumed";
  nlohmann::json out = loginResultJson(ctx.state, d);
  out["status"] = "approved";
  return {200, out, {}, {}};
}

// Binds the waiting device to the approver's account. The device data comes from the grant, while
// the device to replace is named in the approver's request.
RouteResult deviceCodeApprove(RequestContext& ctx) {
  const std::string userCode = normalizeCode(requiredString(ctx.body, "user_code"));
  DeviceGrant* grant = nullptr;
  // Grants are keyed by device code, so finding one by user code takes a scan.
  for (auto& [code, g] : ctx.state.grants)
    if (g.userCode == userCode) grant = &g;
  if (!grant) throw ApiError(400, "INVALID_REQUEST", "unknown code", "unknown_code");
  if (grant->expiresAt <= ctx.state.now())
    throw ApiError(410, "CODE_EXPIRED", "the code has expired");
  if (grant->status != "pending") throw ApiError(409, "CODE_USED", "the code was approved already");
  Account& account = ctx.state.accounts.at(ctx.device->accountId);
  try {
    Device& d = bindDevice(ctx.state, account, grant->registration, replaceId(ctx.body));
    // Set after a successful binding, together with the id that deviceCodePoll needs.
    grant->status = "approved";
    grant->deviceId = d.id;
    return {200, {{"device", deviceJson(d, ctx.device->id)}}, {}, {}};
  } catch (const ApiError& e) {
    if (e.code == "DEVICE_KEY_IN_USE")
      grant->status = "key_in_use";  // the polling device learns it and starts over with a new key
    // The approver gets the error too. For other refusals the grant stays pending, so approval can
    // be tried again until it expires.
    throw;
  }
}

}  // namespace

// The key source follows what each request carries: resume and refresh look up the X-TW-Device
// header, and a poll has just its device code. Approval is the one Authorized route, since it
// needs the caller's account.
void addAuthRoutes(RouteTable& t) {
  t.add({"POST", "/v1/auth/login", Auth::Signed, KeySource::BodyDevice, true, login});
  t.add({"POST", "/v1/auth/register", Auth::Signed, KeySource::BodyDevice, true, registerAccount});
  t.add({"POST", "/v1/auth/activate", Auth::Signed, KeySource::BodyDevice, true, activate});
  t.add({"POST", "/v1/auth/signup-code", Auth::Signed, KeySource::BodyDevice, true, signupCode});
  t.add({"POST", "/v1/auth/resume", Auth::Signed, KeySource::HeaderDevice, true, resume});
  t.add({"POST", "/v1/auth/refresh", Auth::Signed, KeySource::HeaderDevice, true, refresh});
  t.add(
      {"POST", "/v1/auth/device-code", Auth::Signed, KeySource::BodyDevice, true, deviceCodeStart});
  t.add({"POST", "/v1/auth/device-code/poll", Auth::Signed, KeySource::DeviceCodeGrant, true,
         deviceCodePoll});
  t.add({"POST", "/v1/auth/device-code/approve", Auth::Authorized, KeySource::HeaderDevice, true,
         deviceCodeApprove});
}

}  // namespace tw::gateway_standin
