// The exchange loop: request building, host rotation, answer checks, error answers and the clock.
#include "gateway/gateway_client.h"

#include "gateway/gateway_delay.h"
#include "gateway/gateway_format_exception.h"

#include <QUrl>

#include <charconv>

namespace tw::gateway {
namespace {

// The "request_nonce" of a body, none on any decoding failure.
std::optional<std::string> boundNonce(std::string_view body) {
  const auto json = decodeJson(body);
  if (!json || !json->is_object()) return std::nullopt;
  const Json& v = read::at(*json, "request_nonce");
  return v.is_string() ? std::optional(v.get<std::string>()) : std::nullopt;
}

// Tells std::logic_error and its subclasses from other failures. exchange rethrows the former at
// once, since another host would not help, and counts the latter against one host only.
bool isProgrammingError(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::logic_error&) {
    return true;
  } catch (...) {
    return false;
  }
}

std::string describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace

// The later initializers read options_ and not the parameter, which has been moved from by then,
// so options_ must stay declared before verifier_ and hostList_ in the class.
GatewayClient::GatewayClient(GatewayClientOptions options)
    : options_(std::move(options)),
      verifier_(options_.keys),
      hostList_(std::make_shared<const std::vector<std::string>>(options_.hosts)) {
  if (!options_.delay) options_.delay = [](Millis d) { return delayFor(d); };
}

// Runs anew for each host, so every signed attempt gets its own nonce and timestamp. Header values
// from the call are set before those taken from the session and the signature.
async::Future<GatewayRequest> GatewayClient::buildRequest(const GatewayCall& call,
                                                          std::string scheme, std::string host,
                                                          std::optional<Bytes> body) {
  const std::string query = buildQueryString(call.query);
  std::string url = scheme + "://" + host + call.path;
  if (!query.empty()) url += "?" + query;
  if (!QUrl(QString::fromStdString(url), QUrl::StrictMode).isValid())
    throw FormatException("invalid gateway url " + url);
  GatewayRequest request;
  request.method = call.method;
  request.url = url;
  request.setHeader("Accept", "application/json");
  request.setHeader("X-TW-Client", options_.clientHeader);
  for (const auto& [name, value] : call.headers) request.setHeader(name, value);
  if (body) request.setHeader("Content-Type", "application/json");
  if (call.device && tokens_) request.setHeader("X-TW-Device", tokens_->deviceId);
  if (call.bearer && tokens_) request.setHeader("Authorization", "Bearer " + tokens_->accessToken);
  if (call.isSigned) {
    const DeviceKey key = co_await deviceKey();
    const std::string timestamp = std::to_string(toUnixSeconds(gatewayNow()));
    const std::string nonce = encodeBase64Url(secureRandomBytes(16));
    // The signature covers the body, method, nonce, path, query and timestamp. Query and body are
    // the very strings that are sent; building either a second time could yield other bytes and
    // break the signature.
    const std::string signature = key.sign(
        canonicalRequest(body.value_or(Bytes()), call.method, nonce, call.path, query, timestamp));
    request.setHeader("X-TW-Ts", timestamp);
    request.setHeader("X-TW-Nonce", nonce);
    request.setHeader("X-TW-Sig", signature);
  }
  request.body = std::move(body);
  co_return request;
}

// Tries the hosts in turn from the preferred one and wraps round: with three hosts and index 2
// preferred, the order is 2, 0, 1. An answer that fails a check costs only that host and is noted
// in attempts. The first accepted answer is returned, and an accepted API error is thrown without
// asking further hosts. An empty or exhausted list ends in GatewayUnreachableException.
async::Future<GatewayResponse> GatewayClient::exchange(GatewayCall call) {
  std::optional<Bytes> body;
  if (call.body) body = call.body->dump();
  const std::shared_ptr<GatewayTransport> transport =
      call.transport ? call.transport : options_.transport;
  std::shared_ptr<const std::vector<std::string>> hosts;
  std::string scheme = "https";
  std::size_t start = 0;
  if (call.url) {
    const QUrl url(QString::fromStdString(*call.url), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
      throw FormatException("invalid gateway url " + *call.url);
    std::string authority = url.host(QUrl::FullyEncoded).toStdString();
    // An IPv6 literal keeps its brackets, or its colons read as a port.
    if (authority.find(':') != std::string::npos) authority = "[" + authority + "]";
    if (url.port() != -1) authority += ":" + std::to_string(url.port());
    hosts = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{authority});
    scheme = url.scheme().toStdString();
  } else {
    // The local pointer keeps this list alive and unchanged while useBootstrap may replace
    // hostList_ during an await.
    hosts = hostList_;
    start = preferred_;
  }
  std::vector<GatewayAttempt> attempts;
  const std::size_t count = hosts->size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t index = (start + i) % count;
    const std::string& host = (*hosts)[index];
    GatewayRequest request = co_await buildRequest(call, scheme, host, body);
    const bool conditional = request.header("If-None-Match").has_value();
    const std::optional<std::string> nonce = request.header("X-TW-Nonce");

    GatewayResponse response;
    std::exception_ptr sendFailure;
    try {
      response = co_await transport->send(request);
    } catch (...) {
      sendFailure = std::current_exception();
    }
    if (sendFailure) {
      if (isProgrammingError(sendFailure)) std::rethrow_exception(sendFailure);
      attempts.emplace_back(host + ": " + describe(sendFailure));
      continue;
    }
    const int status = response.status();
    if (status == 304 && !conditional) {
      attempts.emplace_back(host + ": 304 to an unconditional request");
      continue;
    }
    if (status != 304 && !verifier_.verify(response.body(), response.header("x-tw-key-id"),
                                           response.header("x-tw-signature"))) {
      attempts.emplace_back(GatewaySignatureException(host, response.header("x-tw-key-id")));
      continue;
    }
    const bool success = status >= 200 && status <= 299;
    // Both sides are optional, so a body without a nonce never equals the one sent. The match ties
    // the answer to this very request, and an older signed answer is passed over.
    if (success && call.nonceBound && (!nonce || boundNonce(response.body()) != nonce)) {
      attempts.emplace_back(GatewayReplayException(host, "success"));
      continue;
    }
    if (success || status == 304) {
      if (call.validator && !call.validator(response)) {
        attempts.emplace_back(host + ": unexpected document");
        continue;
      }
      // The index is remembered only while hostList_ is still the list it was counted in; in a
      // replaced list it could point to another host.
      if (!call.url && hostList_ == hosts) preferred_ = index;
      co_return response;
    }
    auto error = apiError(response);
    if (!error) {
      attempts.emplace_back(host + ": HTTP " + std::to_string(status));
      continue;
    }
    const auto errorNonce = read::optionalString(error->body(), "request_nonce");
    // An error answer to a signed call counts only if it repeats this request's nonce; otherwise
    // the next host is tried. Unsigned calls sent no nonce to compare.
    if (!call.isSigned || (errorNonce && errorNonce == nonce)) {
      if (auto t = error->serverTime()) sawGatewayTime(*t);
      if (!call.url && hostList_ == hosts) preferred_ = index;
      throw *error;
    }
    attempts.emplace_back(GatewayReplayException(host, error->rawCode()));
  }
  throw GatewayUnreachableException(std::move(attempts));
}

std::optional<GatewayApiException> GatewayClient::apiError(const GatewayResponse& response) const {
  const auto json = decodeJson(response.body());
  if (!json || !json->is_object()) return std::nullopt;
  const Json& code = read::at(*json, "code");
  if (!code.is_string()) return std::nullopt;
  std::optional<Seconds> retryAfter;
  if (const auto header = response.header("retry-after")) {
    long long value = 0;
    const char* first = header->data();
    const char* last = first + header->size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole header must be a number, limited to 0 to 60 seconds: "7" gives 7, "120" gives 60
    // and "-5" gives 0. A number too large for long long goes to the limit on its side, while "7s"
    // or a date leaves the value empty.
    if (ec == std::errc() && ptr == last)
      retryAfter = Seconds(std::clamp<long long>(value, 0, 60));
    else if (ec == std::errc::result_out_of_range && ptr == last)
      retryAfter = Seconds(header->front() == '-' ? 0 : 60);
  }
  const std::string raw = code.get<std::string>();
  return GatewayApiException(response.status(), parseGatewayErrorCode(raw), raw,
                             read::string(*json, "message"), *json, retryAfter);
}

void GatewayClient::sawGatewayTime(UtcTime t) {
  if (!latestGatewayTime_ || t > *latestGatewayTime_) latestGatewayTime_ = t;
}

void GatewayClient::setGatewayTime(UtcTime t) {
  // The corrected clock never falls behind the newest gateway time seen. With 200 seen, t at 150
  // and the device clock at 190, the skew becomes 10 and not -40.
  const UtcTime chosen = latestGatewayTime_ && t < *latestGatewayTime_ ? *latestGatewayTime_ : t;
  clockSkew_ = chosen - options_.clock();
  sawGatewayTime(t);
}

// Repeats a call once, and only after a clock skew error; a second one reaches the caller. The
// clock is set from the error's server time or, without one, by a fresh bootstrap, which goes
// through exchange directly and so cannot come back here. The repeat builds a new request with a
// new timestamp and nonce.
async::Future<GatewayResponse> GatewayClient::signedExchange(GatewayCall call) {
  std::optional<GatewayApiException> skew;
  try {
    co_return co_await exchange(call);
  } catch (const GatewayApiException& e) {
    if (!e.isClockSkew()) throw;
    skew = e;
  }
  if (auto t = skew->serverTime())
    setGatewayTime(*t);
  else
    co_await refreshBootstrap();
  co_return co_await exchange(call);
}

}  // namespace tw::gateway
