// GatewayClient: the one object that talks to the gateway: exchange, session, device key,
// bootstrap, endpoints.
#pragma once

#include "gateway/device_key.h"
#include "gateway/exit_ip.h"
#include "gateway/gateway_account_records.h"
#include "gateway/gateway_call.h"
#include "gateway/gateway_content_records.h"
#include "gateway/gateway_deployment.h"
#include "gateway/gateway_exceptions.h"
#include "gateway/gateway_release.h"
#include "gateway/gateway_store.h"
#include "gateway/shop_records.h"

#include <functional>
#include <memory>
#include <optional>

namespace tw::gateway {

// Hosts, keys and clock have working defaults. The store, the transport and delay have none, so
// whoever builds the options supplies them.
struct GatewayClientOptions {
  std::string clientHeader;
  std::vector<std::string> hosts = builtInGatewayHosts();
  std::shared_ptr<GatewayStore> store;
  std::shared_ptr<GatewayTransport> transport;
  std::vector<GatewayPublicKey> keys = builtInGatewayKeys();
  // UTC now; tests give one that follows virtual time.
  std::function<UtcTime()> clock = systemUtcNow;
  // Waits between store read retries.
  std::function<async::Future<void>(Millis)> delay;
};

// Everything runs on one scheduler; no lock is taken. The client must outlive its calls
// (the App keeps one for the whole process).
class GatewayClient {
 public:
  explicit GatewayClient(GatewayClientOptions options);

  // --- state
  UtcTime gatewayNow() const { return options_.clock() + clockSkew_; }
  // The reference lives only as long as the present list. Copy it before waiting on a future,
  // since the list may be replaced meanwhile.
  const std::vector<std::string>& hosts() const { return *hostList_; }
  // An index into hosts(), to be read together with it and not kept across a change of the list.
  std::size_t preferredHostIndex() const { return preferred_; }
  // What gatewayNow adds to the local clock: with the clock at 12:00:00 and a skew of -5 s it
  // answers 11:59:55.
  std::chrono::microseconds clockSkew() const { return clockSkew_; }
  const std::optional<GatewayBootstrap>& bootstrap() const { return bootstrap_; }
  const std::optional<GatewayTokens>& tokens() const { return tokens_; }
  const std::optional<GatewayAccount>& account() const { return account_; }
  // Goes by tokens_ alone, which start empty, so a new client answers false whatever its store
  // holds. isLoaded helps to tell the two cases apart.
  bool isSignedIn() const { return tokens_.has_value(); }
  bool isLoaded() const { return loaded_; }
  // There is one slot: a second listener replaces the first, and an empty function removes it.
  void setSignOutListener(std::function<void(SignOutReason)> listener) {
    signOutListener_ = std::move(listener);
  }
  // Called whenever the tokens or the device key's seed may have changed, so whoever masks
  // the client's secrets by value reads them (secrets()) again.
  void setSecretsListener(std::function<void()> listener) {
    // Runs inside the client's own call through secretsChanged, not on a later turn, so the
    // listener should return quickly.
    secretsListener_ = std::move(listener);
  }

  // --- exchange
  async::Future<GatewayResponse> exchange(GatewayCall call);
  // exchange with one retry after a clock correction.
  async::Future<GatewayResponse> signedExchange(GatewayCall call);
  // Hands the error back as a value and, being const, changes no session state; acting on it is
  // left to the caller.
  std::optional<GatewayApiException> apiError(const GatewayResponse& response) const;

  // --- session, tokens, device key
  async::Future<void> load();
  async::Future<DeviceKey> deviceKey();
  async::Future<DeviceKey> rotateDeviceKey();
  async::Future<GatewayResponse> authorized(GatewayCall call, bool mayRefresh = true);
  async::Future<void> refresh();
  async::Future<void> signOut();
  async::Future<void> startSession(LoginResult result);
  async::Future<void> endSession(SignOutReason reason);
  async::Future<LoginResult> login(DeviceRegistration registration, std::string identifier,
                                   std::string password,
                                   std::optional<std::string> replaceDeviceId = std::nullopt);
  // Code, identifier, invite code and password are all strings or optional strings. A swapped pair
  // still compiles, so check the order at each call.
  async::Future<LoginResult> registerAccount(
      std::optional<std::string> code, DeviceRegistration registration, std::string identifier,
      std::optional<std::string> inviteCode, std::string password,
      std::optional<std::string> replaceDeviceId = std::nullopt);
  async::Future<LoginResult> activate(std::string code, DeviceRegistration registration,
                                      std::optional<std::string> replaceDeviceId = std::nullopt);
  async::Future<LoginResult> resume();
  async::Future<std::optional<std::string>> resumableAccount();
  // The result is a copy of the values at that moment. Whoever masks by it must ask again when the
  // secrets listener fires.
  async::Future<std::vector<std::string>> secrets();

  // --- bootstrap and release
  async::Future<std::optional<GatewayBootstrap>> refreshBootstrap();
  // Being const, it only reads the text. Putting the result to use is the separate step
  // useBootstrap, so a document can be examined without touching hosts or clock.
  std::optional<GatewayBootstrap> parseBootstrap(std::string_view body) const;
  void useBootstrap(const GatewayBootstrap& bootstrap, bool setClock);
  async::Future<std::optional<GatewayRelease>> fetchRelease(std::optional<std::string> abi,
                                                            std::string platform);

  // --- endpoints
  async::Future<std::optional<ExitIp>> fetchExitIp(std::shared_ptr<GatewayTransport> transport);
  async::Future<int> sendSignupCode(std::string email, DeviceRegistration registration);
  async::Future<DeviceCodeGrant> startDeviceCode(DeviceRegistration registration);
  // Takes the device code, while approveDeviceCode takes the user code. Both are plain strings, so
  // the compiler does not catch a mix-up.
  async::Future<DeviceCodePoll> pollDeviceCode(std::string deviceCode);
  async::Future<GatewayDevice> approveDeviceCode(
      std::string userCode, std::optional<std::string> replaceDeviceId = std::nullopt);
  // A not-modified answer comes back as a ProfileDownload with no bytes, so callers must test for
  // them before writing a profile.
  async::Future<ProfileDownload> fetchProfile(bool useStoredTag);
  async::Future<AccountOverview> fetchAccount();
  async::Future<DeviceList> fetchDevices();
  async::Future<UnbindResult> unbind(std::string deviceId);
  async::Future<LineList> fetchLines();
  async::Future<ServiceCheckList> fetchServiceChecks();
  async::Future<InviteSummary> fetchInvite();
  async::Future<PlanList> fetchPlans();
  async::Future<GatewayPage<GatewayOrder>> fetchOrders();
  async::Future<GatewayPage<GatewayNotice>> fetchNotices();
  async::Future<GatewayNotice> fetchNotice(std::string id);
  async::Future<ShopInfo> fetchShop();
  // Takes the same ShopRequest as createShopOrder, so the request that was quoted can be passed on
  // unchanged to the order.
  async::Future<ShopQuote> quoteShop(ShopRequest request);
  async::Future<ShopOrder> createShopOrder(ShopRequest request);
  async::Future<ShopOrder> fetchShopOrder(std::string tradeNo);
  async::Future<ShopPayment> checkoutShopOrder(std::string tradeNo, std::string method);
  async::Future<ShopOrder> cancelShopOrder(std::string tradeNo);
  // The link is meant for one use. Write WebLink::toString to a log, not the url field.
  async::Future<WebLink> createWebLink();
  async::Future<GatewayPage<GatewayTicket>> fetchTickets();
  async::Future<GatewayTicket> fetchTicket(std::string id);
  // Message comes before subject, and both are strings, so the reverse order compiles too.
  async::Future<GatewayTicket> createTicket(std::optional<Json> diagnostic, std::string message,
                                            std::string subject);
  async::Future<GatewayTicket> replyTicket(std::string id, std::string message);
  async::Future<GatewayTicket> closeTicket(std::string id);

  // --- store access (shared with the session's helpers)
  async::Future<std::optional<std::string>> readRetrying(std::string key);
  async::Future<std::optional<std::string>> readQuietly(std::string key);
  async::Future<void> writeQuietly(std::string key, std::optional<std::string> value);
  async::Future<std::optional<Json>> readJson(std::string key);

 private:
  // The call is taken by reference, unlike in the public methods, so the caller must keep it alive
  // until the future is done.
  async::Future<GatewayRequest> buildRequest(const GatewayCall& call, std::string scheme,
                                             std::string host, std::optional<Bytes> body);
  void sawGatewayTime(UtcTime t);
  void setGatewayTime(UtcTime t);
  async::Future<bool> doLoad();
  async::Future<DeviceKey> loadKey();
  async::Future<void> doRefresh();
  async::Future<std::optional<GatewayBootstrap>> doRefreshBootstrap();
  async::Future<LoginResult> registerWith(std::string path, Json body,
                                          DeviceRegistration registration);
  async::Future<bool> storeWorks();
  async::Future<Json> authorizedObject(GatewayCall call);
  void endSessionIfRevoked(const std::exception_ptr& error);

  GatewayClientOptions options_;
  // Members are initialised in the order they are declared, so standing after options_ lets this
  // be built from the options.
  ResponseVerifier verifier_;
  // The list is const behind a shared pointer: a change swaps the whole list, and a call that
  // holds the old pointer goes on with a stable one.
  std::shared_ptr<const std::vector<std::string>> hostList_;
  // Must stay below the size of hostList_; a new list can be shorter than the last.
  std::size_t preferred_ = 0;
  // Gateway time minus the local clock. Zero until it is set, so gatewayNow starts out equal to
  // the clock.
  std::chrono::microseconds clockSkew_{0};
  std::optional<UtcTime> latestGatewayTime_;
  std::optional<GatewayBootstrap> bootstrap_;
  // Its presence is the signed-in state, so setting or clearing it changes isSignedIn at once.
  std::optional<GatewayTokens> tokens_;
  std::optional<GatewayAccount> account_;
  std::function<void(SignOutReason)> signOutListener_;
  std::function<void()> secretsListener_;
  void secretsChanged() {
    // Calling an empty std::function throws, and having no listener is allowed.
    if (secretsListener_) secretsListener_();
  }

  bool loaded_ = false;
  // This future and the three others below have the result types of doLoad, doRefresh, loadKey and
  // doRefreshBootstrap. Held as members, they let a second caller wait for work already under way.
  // No lock guards them, which is why everything must stay on one scheduler.
  async::Future<bool> loadFuture_;
  async::Future<void> refreshFuture_;
  async::Future<DeviceKey> keyFuture_;
  std::optional<DeviceKey> key_;
  async::Future<std::optional<GatewayBootstrap>> bootstrapFuture_;
};

// One header value with the names joined by commas and no spaces.
inline constexpr char kCapsHeaderValue[] = "vless-reality,vless-vision,hysteria2,trojan";

}  // namespace tw::gateway
