// Every gateway operation: its request, how it is sent and what it makes of the answer.
#include "gateway/gateway_client.h"

#include "gateway/gateway_format_exception.h"

#include <QUrl>

namespace tw::gateway {
namespace {

GatewayCall get(std::string path, QueryList query = {}) {
  GatewayCall c;
  c.path = std::move(path);
  c.query = std::move(query);
  return c;
}

// nonceBound makes exchange accept a success only if its body repeats the request's nonce.
// buildRequest creates that nonce for signed calls only, so a nonce-bound call has to be signed as
// well.
GatewayCall post(std::string path, std::optional<Json> body, bool nonceBound) {
  GatewayCall c;
  c.method = "POST";
  c.path = std::move(path);
  c.body = std::move(body);
  c.nonceBound = nonceBound;
  return c;
}

// The paged lists ask for page 1 with 20 entries and follow no further pages.
const QueryList kPage{{"page", "1"}, {"page_size", "20"}};

std::string trimmed(const std::string& s) {
  return QString::fromStdString(s).trimmed().toStdString();
}

std::string id(const std::string& s) { return encodeUriComponent(s); }

Json field(const char* key, Json value) {
  Json j = Json::object();
  j[key] = std::move(value);
  return j;
}

}  // namespace

// Goes through authorized, so the stored session is loaded first and a call without tokens throws
// before anything is sent.
async::Future<Json> GatewayClient::authorizedObject(GatewayCall call) {
  const GatewayResponse response = co_await authorized(std::move(call));
  co_return decodeObject(response.body());
}

// Only the identifier is trimmed. The password goes out as typed, since spaces at its ends may
// belong to it. The device object is left to registerWith, because the public key in it changes
// when the key is rotated for a second try.
async::Future<LoginResult> GatewayClient::login(DeviceRegistration registration,
                                                std::string identifier, std::string password,
                                                std::optional<std::string> replaceDeviceId) {
  Json body = Json::object();
  body["identifier"] = trimmed(identifier);
  body["password"] = password;
  if (replaceDeviceId) body["replace_device_id"] = *replaceDeviceId;
  return registerWith("/v1/auth/login", body, registration);
}

async::Future<LoginResult> GatewayClient::registerAccount(
    std::optional<std::string> code, DeviceRegistration registration, std::string identifier,
    std::optional<std::string> inviteCode, std::string password,
    std::optional<std::string> replaceDeviceId) {
  Json body = Json::object();
  body["identifier"] = trimmed(identifier);
  body["password"] = password;
  if (code) body["code"] = *code;
  if (inviteCode) body["invite_code"] = *inviteCode;
  if (replaceDeviceId) body["replace_device_id"] = *replaceDeviceId;
  return registerWith("/v1/auth/register", body, registration);
}

async::Future<LoginResult> GatewayClient::activate(std::string code,
                                                   DeviceRegistration registration,
                                                   std::optional<std::string> replaceDeviceId) {
  Json body = Json::object();
  body["code"] = code;
  if (replaceDeviceId) body["replace_device_id"] = *replaceDeviceId;
  return registerWith("/v1/auth/activate", body, registration);
}

// Works without a session: the request is signed with the device key but does not pass through
// authorized. The result is the answer's resend_after in seconds, or 60 when that is not an
// integer or truncatedInt gives no value, so 30 yields 30 and the string "30" yields 60.
async::Future<int> GatewayClient::sendSignupCode(std::string email,
                                                 DeviceRegistration registration) {
  const DeviceKey key = co_await deviceKey();
  Json body = Json::object();
  body["email"] = trimmed(email);
  body["device"] = registration.toJson(key.publicKeyBase64());
  GatewayCall call = post("/v1/auth/signup-code", body, true);
  call.isSigned = true;
  const Json answer = decodeObject((co_await signedExchange(call)).body());
  const Json& resend = read::at(answer, "resend_after");
  if (resend.is_number_integer() || resend.is_number_unsigned())
    co_return static_cast<int>(read::truncatedInt(resend).value_or(60));
  co_return 60;
}

// The body carries the public key of the same key that signs the request: deviceKey keeps the
// loaded key, so the later call in buildRequest gets this one again.
async::Future<DeviceCodeGrant> GatewayClient::startDeviceCode(DeviceRegistration registration) {
  const DeviceKey key = co_await deviceKey();
  GatewayCall call = post("/v1/auth/device-code",
                          field("device", registration.toJson(key.publicKeyBase64())), true);
  call.isSigned = true;
  co_return DeviceCodeGrant::fromJson(decodeObject((co_await signedExchange(call)).body()));
}

// An approved answer holds a whole login, so the session is started before the result is returned
// and the caller can make authorized calls at once. Any other status in a success answer is
// reported as pending, while an API error is thrown by the exchange.
async::Future<DeviceCodePoll> GatewayClient::pollDeviceCode(std::string deviceCode) {
  GatewayCall call = post("/v1/auth/device-code/poll", field("device_code", deviceCode), true);
  call.isSigned = true;
  const Json answer = decodeObject((co_await signedExchange(call)).body());
  if (read::at(answer, "status") == Json("approved")) {
    const LoginResult result = LoginResult::fromJson(answer, options_.clock());
    co_await startSession(result);
    co_return DeviceCodePoll(DeviceCodeApproved{result});
  }
  const Json& interval = read::at(answer, "interval");
  const bool whole = interval.is_number_integer() || interval.is_number_unsigned();
  // An interval below 1 or one that is not an integer becomes 5 seconds, so a caller that waits
  // this long between polls never spins. 3 stays 3, while 0 and the string "3" both give 5.
  const auto seconds = whole ? read::truncatedInt(interval).value_or(0) : 0;
  co_return DeviceCodePoll(DeviceCodePending{Seconds(seconds >= 1 ? seconds : 5)});
}

// Needs a session on this device, unlike startDeviceCode and pollDeviceCode, which the device
// waiting for approval runs without one.
async::Future<GatewayDevice> GatewayClient::approveDeviceCode(
    std::string userCode, std::optional<std::string> replaceDeviceId) {
  Json body = Json::object();
  body["user_code"] = userCode;
  if (replaceDeviceId) body["replace_device_id"] = *replaceDeviceId;
  const Json answer = co_await authorizedObject(post("/v1/auth/device-code/approve", body, true));
  co_return GatewayDevice::fromJson(read::map(answer, "device"));
}

// An empty result means that no bootstrap is held or that it names no exit IP address to ask; no
// bootstrap is fetched for it. With a null transport, exchange falls back to the configured one.
async::Future<std::optional<ExitIp>> GatewayClient::fetchExitIp(
    std::shared_ptr<GatewayTransport> transport) {
  co_await load();
  if (!bootstrap_ || !bootstrap_->exitIpUrl) co_return std::nullopt;
  const QUrl url(QString::fromStdString(*bootstrap_->exitIpUrl));
  // The path is set apart from the url because exchange takes only scheme, host and port from
  // call.url, and buildRequest appends call.path. For host h, port 8443 and path /ip, the request
  // goes to h:8443 with /ip, and the signature of a signed call covers that path.
  GatewayCall call =
      get(url.path(QUrl::FullyEncoded).isEmpty() ? "/v1/net/exit-ip"
                                                 : url.path(QUrl::FullyEncoded).toStdString());
  call.url = *bootstrap_->exitIpUrl;
  call.transport = std::move(transport);
  if (tokens_) {
    bool fallback = false;
    try {
      // With mayRefresh false, a refused token is not followed by a refresh and a second
      // authorized try, and it does not end the session over this lookup. The plain exchange below
      // takes over instead.
      const GatewayResponse response = co_await authorized(call, false);
      co_return ExitIp::fromJson(decodeObject(response.body()));
    } catch (const GatewayApiException& e) {
      if (e.code() != GatewayErrorCode::tokenExpired && e.code() != GatewayErrorCode::authFailed)
        throw;
      fallback = true;
    }
    (void)fallback;
  }
  // Reached without tokens or after they were refused. authorized worked on its own copy, so this
  // call still carries none of the session settings made there.
  const GatewayResponse response = co_await exchange(call);
  co_return ExitIp::fromJson(decodeObject(response.body()));
}

// With useStoredTag the request is conditional, and an unchanged profile comes back as 304 and a
// default ProfileDownload. The caller must then still hold the earlier bytes; one that has lost
// them has to pass false to get the whole profile.
async::Future<ProfileDownload> GatewayClient::fetchProfile(bool useStoredTag) {
  co_await load();
  std::optional<std::string> tag;
  if (useStoredTag) tag = co_await readQuietly("tw_gw_profile_etag");
  GatewayCall call = get("/v1/profile");
  call.headers.emplace_back("X-TW-Caps", kCapsHeaderValue);
  // This header is also what lets a 304 through: exchange passes over a host that sends one to a
  // request without it.
  if (tag) call.headers.emplace_back("If-None-Match", *tag);
  const GatewayResponse response = co_await authorized(call);
  if (response.status() == 304) co_return ProfileDownload{};
  ProfileDownload download;
  download.bytes = response.body();
  download.subscriptionUserInfo = response.header("subscription-userinfo");
  if (const auto interval = response.header("profile-update-interval")) {
    try {
      std::size_t used = 0;
      // The header counts whole hours, so "12" becomes 43200 seconds. "12h" is refused because
      // stoll stops before the end, "0" because it is below 1, and text without digits or out of
      // range makes stoll throw. In all these cases the interval keeps its default and the
      // download still succeeds.
      const long long hours = std::stoll(*interval, &used, 10);
      if (used == interval->size() && hours >= 1)
        download.updateInterval = std::chrono::duration_cast<Seconds>(std::chrono::hours(hours));
    } catch (const std::exception&) {
    }
  }
  // The write also runs when the answer has no etag, passing nullopt, so the tag of an earlier
  // profile is not kept for these newer bytes.
  co_await writeQuietly("tw_gw_profile_etag", response.header("etag"));
  co_return download;
}

// Refreshes both copies of the account: account_ in memory and the stored one that doLoad reads at
// the next start. A failed write only leaves the stored copy behind.
async::Future<AccountOverview> GatewayClient::fetchAccount() {
  const AccountOverview overview =
      AccountOverview::fromJson(co_await authorizedObject(get("/v1/account")));
  account_ = overview.account;
  co_await writeQuietly("tw_gw_account", overview.account.toJson().dump());
  co_return overview;
}

async::Future<DeviceList> GatewayClient::fetchDevices() {
  co_return DeviceList::fromJson(co_await authorizedObject(get("/v1/devices")));
}

async::Future<UnbindResult> GatewayClient::unbind(std::string deviceId) {
  const UnbindResult result = UnbindResult::fromJson(co_await authorizedObject(
      post("/v1/devices/" + id(deviceId) + "/unbind", std::nullopt, true)));
  // When the answer says that the unbound device is this one, its tokens are of no more use, so
  // the local session ends before the result is returned.
  if (result.self) co_await endSession(SignOutReason::user);
  co_return result;
}

async::Future<LineList> GatewayClient::fetchLines() {
  GatewayCall call = get("/v1/lines");
  call.headers.emplace_back("X-TW-Caps", kCapsHeaderValue);
  co_return LineList::fromJson(co_await authorizedObject(call));
}

async::Future<ServiceCheckList> GatewayClient::fetchServiceChecks() {
  co_return ServiceCheckList::fromJson(co_await authorizedObject(get("/v1/service-checks")));
}

async::Future<InviteSummary> GatewayClient::fetchInvite() {
  co_return InviteSummary::fromJson(co_await authorizedObject(get("/v1/invite")));
}

async::Future<PlanList> GatewayClient::fetchPlans() {
  co_return PlanList::fromJson(co_await authorizedObject(get("/v1/plans", kPage)),
                               PlanOffer::fromJson);
}

async::Future<GatewayPage<GatewayOrder>> GatewayClient::fetchOrders() {
  co_return GatewayPage<GatewayOrder>::fromJson(co_await authorizedObject(get("/v1/orders", kPage)),
                                                GatewayOrder::fromJson);
}

async::Future<GatewayPage<GatewayNotice>> GatewayClient::fetchNotices() {
  co_return GatewayPage<GatewayNotice>::fromJson(
      co_await authorizedObject(get("/v1/notices", kPage)), GatewayNotice::fromJson);
}

async::Future<GatewayNotice> GatewayClient::fetchNotice(std::string noticeId) {
  co_return GatewayNotice::fromJson(
      member(co_await authorizedObject(get("/v1/notices/" + id(noticeId))), "notice"));
}

async::Future<ShopInfo> GatewayClient::fetchShop() {
  const Json answer = co_await authorizedObject(get("/v1/shop"));
  // member is called for its effect alone and its result is dropped: ShopInfo is parsed from the
  // whole answer, not from the inner object. The order and payment calls below follow the same
  // pattern.
  member(answer, "shop");
  co_return ShopInfo::fromJson(answer);
}

// Sent with nonceBound false, whereas creating, paying and cancelling an order demand the nonce
// back, so that an older signed answer cannot pass for the result of a new action.
async::Future<ShopQuote> GatewayClient::quoteShop(ShopRequest request) {
  co_return ShopQuote::fromJson(member(
      co_await authorizedObject(post("/v1/shop/quote", shopRequestJson(request), false)), "quote"));
}

async::Future<ShopOrder> GatewayClient::createShopOrder(ShopRequest request) {
  const Json answer =
      co_await authorizedObject(post("/v1/shop/orders", shopRequestJson(request), true));
  member(answer, "order");
  co_return ShopOrder::fromJson(answer);
}

async::Future<ShopOrder> GatewayClient::fetchShopOrder(std::string tradeNo) {
  const Json answer = co_await authorizedObject(get("/v1/shop/orders/" + id(tradeNo)));
  member(answer, "order");
  co_return ShopOrder::fromJson(answer);
}

async::Future<ShopPayment> GatewayClient::checkoutShopOrder(std::string tradeNo,
                                                            std::string method) {
  const Json answer = co_await authorizedObject(
      post("/v1/shop/orders/" + id(tradeNo) + "/checkout", field("method", method), true));
  member(answer, "payment");
  co_return ShopPayment::fromJson(answer);
}

async::Future<ShopOrder> GatewayClient::cancelShopOrder(std::string tradeNo) {
  const Json answer = co_await authorizedObject(
      post("/v1/shop/orders/" + id(tradeNo) + "/cancel", std::nullopt, true));
  member(answer, "order");
  co_return ShopOrder::fromJson(answer);
}

async::Future<WebLink> GatewayClient::createWebLink() {
  const Json answer =
      co_await authorizedObject(post("/v1/account/web-link", field("target", "renew"), true));
  const Json& url = read::at(answer, "url");
  // is_string has to be tested first, because get_ref to a string throws a type_error on any other
  // JSON type. A url that httpsUrlOf does not accept ends in a FormatException, so no such link
  // reaches the caller.
  if (!url.is_string() || !read::httpsUrlOf(url.get_ref<const std::string&>()))
    throw FormatException("web link without an https url");
  co_return WebLink{url.get<std::string>()};
}

async::Future<GatewayPage<GatewayTicket>> GatewayClient::fetchTickets() {
  co_return GatewayPage<GatewayTicket>::fromJson(
      co_await authorizedObject(get("/v1/tickets", kPage)), GatewayTicket::fromJson);
}

async::Future<GatewayTicket> GatewayClient::fetchTicket(std::string ticketId) {
  co_return GatewayTicket::fromJson(
      member(co_await authorizedObject(get("/v1/tickets/" + id(ticketId))), "ticket"));
}

// The subject is trimmed and the message is sent unchanged. Without a diagnostic the key is left
// out of the body altogether instead of being sent as null.
async::Future<GatewayTicket> GatewayClient::createTicket(std::optional<Json> diagnostic,
                                                         std::string message, std::string subject) {
  Json body = Json::object();
  body["subject"] = trimmed(subject);
  body["level"] = "medium";
  body["message"] = message;
  if (diagnostic) body["diagnostic"] = *diagnostic;
  co_return GatewayTicket::fromJson(
      member(co_await authorizedObject(post("/v1/tickets", body, true)), "ticket"));
}

async::Future<GatewayTicket> GatewayClient::replyTicket(std::string ticketId, std::string message) {
  co_return GatewayTicket::fromJson(
      member(co_await authorizedObject(
                 post("/v1/tickets/" + id(ticketId) + "/replies", field("message", message), true)),
             "ticket"));
}

async::Future<GatewayTicket> GatewayClient::closeTicket(std::string ticketId) {
  co_return GatewayTicket::fromJson(member(
      co_await authorizedObject(post("/v1/tickets/" + id(ticketId) + "/close", std::nullopt, true)),
      "ticket"));
}

}  // namespace tw::gateway
