/*
 * Takes each request from its raw form to a signed answer. Paths under the control prefix go to
 * handleControl; the rest pass through handleApi, which matches a route, checks signature and
 * token, runs the handler and turns exceptions into error answers. A fault planned for the path
 * can replace the handler or spoil the finished answer, and signing comes last. The state is
 * shared under its mutex, which handleApi and persist each take for themselves, so neither may be
 * called with it held.
 */
#include "gateway_service.h"

#include "api_error.h"
#include "canonical_request.h"
#include "gateway_time.h"
#include "state_dir.h"

#include <cstdio>
#include <filesystem>

namespace tw::gateway_standin {
namespace {

const std::string kControlPrefix = "/_control/";

// Finds the key that the signature must match. BodyDevice takes it from the registration being
// sent, so the signature shows that the sender holds the private half; the other sources use a key
// stored earlier. None gives an empty string, which verifySignature then refuses for its length.
std::string publicKeyOf(RequestContext& ctx, KeySource source) {
  GatewayState& s = ctx.state;
  switch (source) {
    case KeySource::BodyDevice: {
      const auto& device = ctx.body.contains("device") ? ctx.body["device"] : nlohmann::json();
      if (!device.is_object() || !device.contains("public_key") ||
          !device["public_key"].is_string())
        throw ApiError(400, "INVALID_REQUEST", "device registration missing", "device_missing");
      return device["public_key"].get<std::string>();
    }
    case KeySource::HeaderDevice: {
      const auto id = ctx.request.header("X-TW-Device");
      if (!id || id->empty())
        throw ApiError(400, "INVALID_REQUEST", "device header missing", "device_missing");
      const auto it = s.devices.find(*id);
      if (it == s.devices.end()) throw ApiError(401, "AUTH_FAILED", "unknown device");
      // Checked before the signature, so an unbound device hears DEVICE_REVOKED and not a
      // signature error.
      if (it->second.revoked) throw ApiError(403, "DEVICE_REVOKED", "this device was unbound");
      return it->second.publicKey;
    }
    case KeySource::DeviceCodeGrant: {
      const std::string code = ctx.body.value("device_code", "");
      const auto it = s.grants.find(code);
      // A consumed grant answers just like an unknown code.
      if (it == s.grants.end() || it->second.status == "consumed")
        throw ApiError(410, "CODE_EXPIRED", "unknown or used device code");
      return it->second.registration.value("public_key", "");
    }
    case KeySource::None:
      break;
  }
  return {};
}

}  // namespace

HttpResponse jsonResponse(int status, const nlohmann::json& body) {
  HttpResponse r;
  r.status = status;
  r.body = body.dump();
  r.setHeader("Content-Type", "application/json");
  return r;
}

// The initialisers read config_, which works because it is declared before stateDir_ and log_.
GatewayService::GatewayService(ServiceConfig config)
    : config_(std::move(config)),
      stateDir_(std::filesystem::path(config_.logPath).parent_path().string()),
      log_(config_.logPath) {
  // Seeding must come before loading: the restore keeps accounts that already exist and attaches
  // saved devices only to accounts it can find.
  seedDemo(state_, config_.demoPassword);
  loadGatewayState(stateDir_, state_);
  addAuthRoutes(routes_);
  addAccountRoutes(routes_);
  addContentRoutes(routes_);
  addShopRoutes(routes_);
  addSupportRoutes(routes_);
}

// Control requests are saved like others but get no log entry.
HttpResponse GatewayService::handle(const HttpRequest& request) {
  if (request.path.rfind(kControlPrefix, 0) == 0) {
    HttpResponse response = handleControl(request);
    persist();
    return response;
  }

  // "signed" and "bearer" record only that the header was there, not that it was accepted.
  nlohmann::json entry = {{"method", request.method},
                          {"path", request.path},
                          {"query", request.query},
                          {"signed", request.header("X-TW-Sig").has_value()},
                          {"bearer", request.header("Authorization").has_value()},
                          {"device", request.header("X-TW-Device").value_or("")},
                          {"nonce", request.header("X-TW-Nonce").value_or("")},
                          {"if_none_match", request.header("If-None-Match").value_or("")},
                          {"caps", request.header("X-TW-Caps").value_or("")},
                          {"client", request.header("X-TW-Client").value_or("")},
                          {"body_bytes", request.body.size()}};
  {
    std::lock_guard lock(state_.mutex);
    entry["gateway_time"] = state_.now();
  }
  HttpResponse response = handleApi(request, entry);
  // By now handleApi has released the state lock, which persist takes again; std::mutex cannot be
  // locked twice by one thread.
  persist();
  entry["status"] = response.status;
  log_.append(std::move(entry));
  return response;
}

HttpResponse GatewayService::handleApi(const HttpRequest& request, nlohmann::json& entry) {
  // The fault is taken before any check, so a request that later fails on its own still uses up
  // one of the fault's answers.
  const std::optional<Fault> fault = faults_.take(request.method, request.path);
  if (fault) entry["fault"] = fault->toJson();
  const std::string requestNonce = request.header("X-TW-Nonce").value_or("");

  nlohmann::json body;
  bool nonceBound = false;
  std::string nonceForErrors = requestNonce;
  HttpResponse response;
  try {
    if (request.bodyTooLarge)
      throw ApiError(413, "INVALID_REQUEST", "request body too large", "too_large");
    std::vector<std::string> params;
    bool methodMismatch = false;
    const Route* route = routes_.match(request.method, request.path, params, methodMismatch);
    if (!route) {
      if (methodMismatch) throw ApiError(400, "INVALID_REQUEST", "method not allowed", "method");
      throw ApiError(404, "NOT_FOUND", "no such endpoint");
    }
    nonceBound = route->nonceBound;
    nlohmann::json parsed = nlohmann::json::object();
    if (!request.body.empty()) {
      // With exceptions switched off, bad JSON comes back as a discarded value and gets its own
      // reason, malformed_json.
      parsed = nlohmann::json::parse(request.body, nullptr, false);
      if (parsed.is_discarded() || !parsed.is_object())
        throw ApiError(400, "INVALID_REQUEST", "body is not a JSON object", "malformed_json");
    }
    try {
      entry["body"] = redactSecrets(parsed);
    } catch (...) {
      entry["body"] = "unprintable";
    }

    // Held until the try block ends, so the nonce check, the token check and the handler act as
    // one step, and ctx.device stays valid throughout.
    std::lock_guard lock(state_.mutex);
    RequestContext ctx{request, state_, std::move(parsed), std::move(params), {}, nullptr};
    const bool hasBearer = request.header("Authorization").has_value();
    const bool authorized =
        route->auth == Auth::Authorized || (route->auth == Auth::OptionallyAuthorized && hasBearer);
    // An OptionallyAuthorized route without a bearer header skips both checks. With one, both must
    // pass: a bad token is an error, not an anonymous visit.
    if (route->auth == Auth::Signed || authorized) ctx.nonce = verifySignature(ctx, *route);
    if (authorized) authorize(ctx);
    // Placed after the checks and before the handler: an unsigned request still gets its real
    // error, and an injected failure leaves the handler's changes undone.
    if (fault && !fault->code.empty())
      throw ApiError(fault->status ? fault->status : defaultStatusOf(fault->code), fault->code,
                     fault->message.empty() ? "injected failure" : fault->message, fault->reason,
                     fault->extra);
    RouteResult result = route->handler(ctx);
    response.status = result.status;
    for (const auto& h : result.headers) response.setHeader(h.first, h.second);
    if (result.rawBody) {
      response.body = *result.rawBody;
    } else {
      body = std::move(result.body);
      // Successful answers echo the nonce only on nonceBound routes, while error answers echo it
      // whenever the request sent one.
      if (nonceBound && !requestNonce.empty()) body["request_nonce"] = requestNonce;
    }
    entry["outcome"] = "ok";
  } catch (const ApiError& e) {
    // Starts afresh, so that no status or header from a half-built answer gets into the error.
    response = HttpResponse();
    response.status = e.status;
    body = e.toJson();
    if (!nonceForErrors.empty()) body["request_nonce"] = nonceForErrors;
    entry["outcome"] = e.code;
    if (!e.reason.empty()) entry["reason"] = e.reason;
  } catch (const nlohmann::json::exception&) {
    // Reached when a JSON member is read as a type it does not have, so a handler need not check
    // every member itself.
    response = HttpResponse();
    response.status = 400;
    body = {{"code", "INVALID_REQUEST"}, {"message", "a member has the wrong type"}};
    if (!nonceForErrors.empty()) body["request_nonce"] = nonceForErrors;
    entry["outcome"] = "INVALID_REQUEST";
  } catch (const std::exception& e) {
    response = HttpResponse();
    response.status = 500;
    body = {{"code", "INTERNAL"}, {"message", e.what()}};
    entry["outcome"] = "INTERNAL";
  }

  // The body stays null when the handler gave a raw one, so the nonce and padding faults leave raw
  // bodies alone.
  if (!body.is_null()) {
    if (fault && fault->nonce == "missing")
      body.erase("request_nonce");
    else if (fault && fault->nonce == "wrong")
      body["request_nonce"] = encodeBase64Url(randomBytes(16));
    if (fault && fault->oversizeBytes > 0) {
      body["pad"] = "";
      // Measured with the empty pad in place, so only the x's are still to add. {"a":1,"pad":""}
      // is 16 bytes; for a target of 20, four x's are added. A target of 16 or less leaves the pad
      // empty.
      const size_t base = body.dump().size();
      if (fault->oversizeBytes > base) body["pad"] = std::string(fault->oversizeBytes - base, 'x');
    }
    response.body = body.dump();
    response.setHeader("Content-Type", "application/json");
  }
  if (fault) {
    // These changes follow the JSON step so that they win over it; a redirect in turn replaces a
    // raw body with "{}".
    if (fault->rawBody) response.body = *fault->rawBody;
    if (!fault->redirect.empty()) {
      response.status = fault->status ? fault->status : 302;
      response.setHeader("Location", fault->redirect);
      response.body = "{}";
    } else if (fault->code.empty() && fault->status) {
      // A status without a code changes the number alone and keeps the answer's body.
      response.status = fault->status;
    }
    for (const auto& [k, v] : fault->headers.items())
      response.setHeader(k, v.is_string() ? v.get<std::string>() : v.dump());
    response.delayMs = fault->delayMs;
  }
  // Signs the final bytes, so nothing may alter the body after this. A 304 goes out without
  // signature headers.
  if (response.status != 304) sign(response, fault ? fault->signature : std::string());
  return response;
}

// A failed save is only reported on stderr; the client still gets its answer.
void GatewayService::persist() {
  std::lock_guard lock(state_.mutex);
  try {
    saveGatewayState(stateDir_, state_);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cannot save the gateway state: %s\n", e.what());
  }
}

// The nonce is recorded last, so a request that fails any earlier check does not use it up.
std::string GatewayService::verifySignature(RequestContext& ctx, const Route& route) {
  const auto ts = ctx.request.header("X-TW-Ts");
  const auto nonce = ctx.request.header("X-TW-Nonce");
  const auto sig = ctx.request.header("X-TW-Sig");
  if (!ts || !nonce || !sig || nonce->empty())
    throw ApiError(401, "INVALID_SIGNATURE", "request is not signed", "missing_signature");
  int64_t timestamp = 0;
  try {
    size_t used = 0;
    timestamp = std::stoll(*ts, &used);
    // stoll stops at the first character that is no digit: "12x" gives 12 with two characters used
    // out of three, and is refused.
    if (used != ts->size()) throw std::invalid_argument("ts");
  } catch (...) {
    throw ApiError(401, "INVALID_SIGNATURE", "bad timestamp", "bad_timestamp");
  }
  const int64_t now = ctx.state.now();
  // Both ends are included: at 1000 with a window of 300, timestamps 700 to 1300 pass. The refusal
  // carries the gateway's time.
  if (timestamp < now - ctx.state.skewWindow || timestamp > now + ctx.state.skewWindow)
    throw ApiError(401, "INVALID_SIGNATURE", "clock out of step", "clock_skew",
                   {{"server_time", now}});
  const std::string publicKey = publicKeyOf(ctx, route.key);
  const auto keyBytes = decodeBase64Url(publicKey);
  const auto sigBytes = decodeBase64Url(*sig);
  const auto canonical = canonicalRequest(ctx.request.method, ctx.request.path, ctx.request.query,
                                          *ts, *nonce, ctx.request.body);
  if (!canonical) throw ApiError(400, "INVALID_REQUEST", "malformed query", "malformed_query");
  if (!keyBytes || keyBytes->size() != 32)
    throw ApiError(400, "INVALID_REQUEST", "device public key is not a 32-byte key",
                   "bad_public_key");
  if (!sigBytes || !verifyEd25519(*keyBytes, *canonical, *sigBytes))
    throw ApiError(401, "INVALID_SIGNATURE", "signature does not verify", "bad_signature");
  if (!ctx.state.useNonce(*nonce))
    throw ApiError(401, "INVALID_SIGNATURE", "nonce used before", "replayed_nonce");
  return *nonce;
}

void GatewayService::authorize(RequestContext& ctx) {
  const std::string auth = ctx.request.header("Authorization").value_or("");
  const std::string prefix = "Bearer ";
  if (auth.rfind(prefix, 0) != 0) throw ApiError(401, "AUTH_FAILED", "bearer token missing");
  Device* device = ctx.state.findDeviceByAccessToken(auth.substr(prefix.size()));
  // The token must belong to the device named in the header, so one device's token does not work
  // under another's id.
  if (!device || device->id != ctx.request.header("X-TW-Device").value_or(""))
    throw ApiError(401, "AUTH_FAILED", "token not accepted");
  if (device->revoked) throw ApiError(403, "DEVICE_REVOKED", "this device was unbound");
  // A token is already expired in the very second of accessExpiresAt.
  if (device->accessExpiresAt <= ctx.state.now())
    throw ApiError(401, "TOKEN_EXPIRED", "access token expired");
  device->lastSeenAt = ctx.state.now();
  ctx.device = device;
}

void GatewayService::sign(HttpResponse& response, const std::string& mode) {
  if (mode == "missing") return;
  std::string keyId = config_.key.keyId();
  std::string signature = config_.key.sign(response.body);
  // A real signature over different bytes: well formed, yet it does not verify against the body
  // sent.
  if (mode == "bad") signature = config_.key.sign(response.body + " ");
  // The signature stays correct here; only the key id is changed.
  if (mode == "unknown_key") keyId = "twk-0000000000000000";
  response.setHeader("x-tw-key-id", keyId);
  response.setHeader("x-tw-signature", signature);
}

}  // namespace tw::gateway_standin
