// The bootstrap document: fetching, accepting, storing and adopting it, and the release check.
#include "gateway/gateway_client.h"

#include <algorithm>

namespace tw::gateway {

// Yields nothing when the body is not JSON, tryParse rejects it, or the expiry lies before the
// issue time, the document's own server time or the newest gateway time seen. Equal times pass:
// with serverTime 100, an expiry of 100 is accepted and 99 is not. The device clock plays no part
// here; doLoad adds that check for the stored copy.
std::optional<GatewayBootstrap> GatewayClient::parseBootstrap(std::string_view body) const {
  const auto json = decodeJson(body);
  if (!json) return std::nullopt;
  auto bootstrap = GatewayBootstrap::tryParse(*json);
  if (!bootstrap) return std::nullopt;
  if (bootstrap->expiresAt < bootstrap->issuedAt || bootstrap->expiresAt < bootstrap->serverTime ||
      (latestGatewayTime_ && bootstrap->expiresAt < *latestGatewayTime_))
    return std::nullopt;
  return bootstrap;
}

// setClock is true for a document just fetched and false for the stored one, whose serverTime lies
// in the past and would set the clock back.
void GatewayClient::useBootstrap(const GatewayBootstrap& bootstrap, bool setClock) {
  bootstrap_ = bootstrap;
  if (setClock) setGatewayTime(bootstrap.serverTime);
  std::vector<std::string> hosts;
  const auto add = [&](const std::string& host) {
    if (std::find(hosts.begin(), hosts.end(), host) == hosts.end()) hosts.push_back(host);
  };
  for (const auto& h : bootstrap.apiDomains) add(h);
  for (const auto& h : options_.hosts) add(h);
  // The preferred host is carried over by name, because its index can change. With b preferred in
  // {a, b}, a new list {c, b, a} gives index 1; a host no longer listed gives 0.
  std::size_t preferred = 0;
  if (preferred_ < hostList_->size()) {
    const auto it = std::find(hosts.begin(), hosts.end(), (*hostList_)[preferred_]);
    if (it != hosts.end()) preferred = static_cast<std::size_t>(it - hosts.begin());
  }
  preferred_ = preferred;
  // A new vector replaces the old one instead of editing it, so an exchange still looping over its
  // own pointer keeps a stable list.
  hostList_ = std::make_shared<const std::vector<std::string>>(std::move(hosts));
}

async::Future<std::optional<GatewayBootstrap>> GatewayClient::refreshBootstrap() {
  if (!bootstrapFuture_.isValid() || bootstrapFuture_.isReady()) {
    bootstrapFuture_ = doRefreshBootstrap();
    bootstrapFuture_.onDone([this](const auto&) {
      if (bootstrapFuture_.isValid() && bootstrapFuture_.isReady()) bootstrapFuture_ = {};
    });
  }
  auto running = bootstrapFuture_;
  co_return co_await running;
}

async::Future<std::optional<GatewayBootstrap>> GatewayClient::doRefreshBootstrap() {
  co_await load();
  GatewayCall call;
  call.path = "/v1/bootstrap";
  call.validator = [this](const GatewayResponse& r) {
    return parseBootstrap(r.body()).has_value();
  };
  GatewayResponse response;
  try {
    response = co_await exchange(call);
  } catch (const GatewayException&) {
    co_return std::nullopt;
  }
  const auto bootstrap = parseBootstrap(response.body());
  if (!bootstrap) co_return std::nullopt;
  useBootstrap(*bootstrap, true);
  Json stored = Json::object();
  // The exact body is stored with its key id and signature, because doLoad verifies the signature
  // over these bytes again.
  stored["body"] = encodeBase64Url(response.body());
  if (auto k = response.header("x-tw-key-id")) stored["key_id"] = *k;
  if (auto s = response.header("x-tw-signature")) stored["signature"] = *s;
  co_await writeQuietly("tw_gw_bootstrap", stored.dump());
  co_return bootstrap;
}

async::Future<std::optional<GatewayRelease>> GatewayClient::fetchRelease(
    std::optional<std::string> abi, std::string platform) {
  GatewayCall call;
  call.path = "/v1/release";
  call.query.emplace_back("platform", platform);
  call.query.emplace_back("channel", "stable");
  if (abi) call.query.emplace_back("abi", *abi);
  call.validator = [abi, platform](const GatewayResponse& r) {
    const auto json = decodeJson(r.body());
    return json && GatewayRelease::tryParse(*json, abi, platform).has_value();
  };
  try {
    const GatewayResponse response = co_await exchange(call);
    co_return GatewayRelease::tryParse(decodeObject(response.body()), abi, platform);
  } catch (const GatewayApiException& e) {
    if (e.code() != GatewayErrorCode::notFound) throw;
  }
  co_return std::nullopt;
}

}  // namespace tw::gateway
