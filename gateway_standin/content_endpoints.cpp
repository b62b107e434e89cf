// Bootstrap, release, lines, the gateway profile, service checks, notices and plans.
#include "api_error.h"
#include "crypto.h"
#include "demo_catalog.h"
#include "endpoint_helpers.h"
#include "gateway_time.h"
#include "records.h"
#include "route_table.h"

namespace tw::gateway_standin {
namespace {

// Needs no device, as its route is Plain. All times derive from the state's clock: issued one
// minute ago, expiring in a day. The extra brace level under data_attributions makes it an array
// holding one object, whereas brand is a plain object.
RouteResult bootstrap(RequestContext& ctx) {
  const int64_t now = ctx.state.now();
  return {200,
          {{"type", "bootstrap"},
           {"schema_version", 1},
           {"brand", {{"code", "tarnwick"}}},
           {"issued_at", isoUtc(now - 60)},
           {"expires_at", isoUtc(now + 86400)},
           {"server_time", now},
           {"api_domains", ctx.state.apiDomains},
           {"min_client_version", {{"default", ctx.state.minClientVersion}}},
           {"feature_flags", {{"tv_device_code_login", true}}},
           {"exit_ip_url", ctx.state.baseUrl + "/v1/net/exit-ip"},
           {"data_attributions",
            {{{"id", "geo"},
              {"text", "Location data: Tarnwick test geo set"},
              {"url", "https://tarnwick.test/geo"},
              {"license", "CC BY 4.0"},
              {"license_url", "https://creativecommons.org/licenses/by/4.0/"}}}},
           {"announcements", nlohmann::json::array()}},
          {},
          {}};
}

RouteResult release(RequestContext& ctx) {
  const std::string platform = queryValue(ctx.request.query, "platform");
  if (platform.empty())
    throw ApiError(400, "INVALID_REQUEST", "\"platform\" is required", "missing_platform");
  // The state's release has three meanings: an object is served as the answer, null falls through
  // to the default release, and anything else, such as false, answers 404.
  if (ctx.state.release.is_object()) {
    // A copy, so the requested platform goes into this answer and not into the shared state.
    nlohmann::json r = ctx.state.release;
    r["platform"] = platform;
    return {200, r, {}, {}};
  }
  if (!ctx.state.release.is_null())  // set to anything else: no release
    throw ApiError(404, "NOT_FOUND", "no release");
  return {200, defaultRelease(platform, queryValue(ctx.request.query, "abi")), {}, {}};
}

// The first failing check decides the answer: client version, then plan expiry, then quota. An
// expired plan with no traffic left therefore reports PLAN_EXPIRED.
void requireService(RequestContext& ctx) {
  requireClientVersion(ctx);
  const Account& a = ctx.state.accounts.at(ctx.device->accountId);
  if (planExpired(ctx.state, a)) throw ApiError(403, "PLAN_EXPIRED", "your plan has expired");
  if (a.quotaExhausted) throw ApiError(403, "QUOTA_EXHAUSTED", "this device has used its traffic");
}

// Does not call requireService, so an account with an expired plan can still see the lines, though
// profile refuses it.
RouteResult lines(RequestContext& ctx) {
  const auto caps = ctx.request.header("X-TW-Caps");
  nlohmann::json groups = {{{"id", "asia"}, {"name", "Asia"}},
                           {{"id", "americas"}, {"name", "Americas"}}};
  // A missing caps header is passed as a null pointer, distinct from an empty header. The pointer
  // refers to the local caps, which outlives the call.
  return {200,
          {{"lines", linesFor(caps ? &*caps : nullptr)},
           {"auto", {{"proxy_name", "PROXY"}, {"name", "Automatic"}}},
           {"selector", "PROXY"},
           {"groups", groups}},
          {},
          {}};
}

RouteResult profile(RequestContext& ctx) {
  requireService(ctx);
  const auto caps = ctx.request.header("X-TW-Caps");
  // Uses the same caps as the lines answer, so both start from the same linesFor selection.
  const std::string yaml = profileYaml(linesFor(caps ? &*caps : nullptr));
  // The quotes belong to the ETag value. Just the YAML is hashed, so a change in used traffic
  // leaves the tag as it was.
  const std::string etag = "\"" + sha256Hex(yaml).substr(0, 16) + "\"";
  const Account& a = ctx.state.accounts.at(ctx.device->accountId);
  RouteResult r;
  // Set before the 304 exit, so a client with an unchanged profile still receives current usage
  // and expiry figures.
  r.headers = {{"etag", etag},
               {"profile-update-interval", "12"},
               {"subscription-userinfo", "upload=0; download=" + std::to_string(a.usedBytes) +
                                             "; total=" + std::to_string(a.totalBytes) +
                                             "; expire=" + std::to_string(a.expiresAt)},
               {"Content-Type", "text/yaml; charset=utf-8"},
               {"content-disposition", "attachment; filename=\"Tarnwick.yaml\""}};
  // Compared as exact text, quotes included; a missing header reads as "" and can't match.
  if (ctx.request.header("If-None-Match").value_or("") == etag) {
    r.status = 304;
    r.rawBody = std::string();
    return r;
  }
  r.rawBody = yaml;
  return r;
}

RouteResult checks(RequestContext&) { return {200, serviceChecks(), {}, {}}; }

RouteResult noticeList(RequestContext& ctx) {
  nlohmann::json items = notices();
  // The list leaves out the full text; a client fetches it by id from the single-notice route.
  for (auto& n : items) n.erase("content");
  return {200, pageOf(ctx, items), {}, {}};
}

RouteResult notice(RequestContext& ctx) {
  for (const auto& n : notices())
    if (n["id"] == ctx.params.at(0)) return {200, {{"notice", n}}, {}, {}};
  throw ApiError(404, "NOT_FOUND", "no such notice");
}

RouteResult plans(RequestContext& ctx) {
  nlohmann::json page = pageOf(ctx, planOffers());
  page["purchase_url"] = "https://tarnwick.test/buy";
  page["renew_hint"] = "Renew from the shop.";
  return {200, page, {}, {}};
}

}  // namespace

// Bootstrap and release are Plain with no key source, so their handlers must not touch ctx.device.
// The "<>" in the notice path supplies params.at(0).
void addContentRoutes(RouteTable& t) {
  t.add({"GET", "/v1/bootstrap", Auth::Plain, KeySource::None, false, bootstrap});
  t.add({"GET", "/v1/release", Auth::Plain, KeySource::None, false, release});
  t.add({"GET", "/v1/lines", Auth::Authorized, KeySource::HeaderDevice, false, lines});
  t.add({"GET", "/v1/profile", Auth::Authorized, KeySource::HeaderDevice, false, profile});
  t.add({"GET", "/v1/service-checks", Auth::Authorized, KeySource::HeaderDevice, false, checks});
  t.add({"GET", "/v1/notices", Auth::Authorized, KeySource::HeaderDevice, false, noticeList});
  t.add({"GET", "/v1/notices/<>", Auth::Authorized, KeySource::HeaderDevice, false, notice});
  t.add({"GET", "/v1/plans", Auth::Authorized, KeySource::HeaderDevice, false, plans});
}

}  // namespace tw::gateway_standin
