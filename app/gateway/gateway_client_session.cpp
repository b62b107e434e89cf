// Session state of the client: the stored session, tokens and their refresh, sign-in, sign-out, the
// device key.
#include "gateway/gateway_client.h"

#include "gateway/gateway_format_exception.h"

namespace tw::gateway {
namespace {

// The account, bootstrap and etag names also stand as literals in the endpoint and bootstrap code,
// so a change here has to be made there too.
constexpr char kSessionKey[] = "tw_gw_session";
constexpr char kAccountKey[] = "tw_gw_account";
constexpr char kBootstrapKey[] = "tw_gw_bootstrap";
constexpr char kSeedKey[] = "tw_gw_device_seed";
constexpr char kBindingKey[] = "tw_gw_last_binding";
constexpr char kEtagKey[] = "tw_gw_profile_etag";
constexpr char kProbeKey[] = "tw_gw_probe";

bool isSessionProgrammingError(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::logic_error&) {
    return true;
  } catch (...) {
    return false;
  }
}

bool isCode(const std::exception_ptr& e, GatewayErrorCode code) { return apiCodeOf(e) == code; }

// Both codes mean that the token was not accepted: authorized answers them with a refresh, and
// doRefresh ends the session.
bool isExpiry(const std::exception_ptr& e) {
  return isCode(e, GatewayErrorCode::tokenExpired) || isCode(e, GatewayErrorCode::authFailed);
}

bool isRevoked(const std::exception_ptr& e) { return isCode(e, GatewayErrorCode::deviceRevoked); }

// This record outlives a user's sign-out. resume sends its device_id, and resumableAccount returns
// its name.
Json bindingJson(const LoginResult& result) {
  Json j = Json::object();
  j["device_id"] = result.tokens.deviceId;
  j["name"] = result.account.displayName();
  return j;
}

Json refreshBody(const std::string& token) {
  Json j = Json::object();
  j["refresh_token"] = token;
  return j;
}

// Two waits for three attempts: readRetrying rethrows after the third, so its limit of 2 and the
// length of this array must change together.
constexpr Millis kReadWaits[] = {Millis(150), Millis(300)};

}  // namespace

// --- store access ------------------------------------------------------------------------

async::Future<std::optional<std::string>> GatewayClient::readRetrying(std::string key) {
  for (int attempt = 0;; ++attempt) {
    std::exception_ptr failure;
    try {
      co_return co_await options_.store->read(key);
    } catch (...) {
      // The failure is carried out of the handler because co_await is not allowed inside a catch
      // block; the same pattern recurs below.
      failure = std::current_exception();
    }
    if (isSessionProgrammingError(failure) || attempt == 2) std::rethrow_exception(failure);
    co_await options_.delay(kReadWaits[attempt]);
  }
}

async::Future<std::optional<std::string>> GatewayClient::readQuietly(std::string key) {
  try {
    co_return co_await options_.store->read(key);
  } catch (...) {
    co_return std::nullopt;
  }
}

async::Future<void> GatewayClient::writeQuietly(std::string key, std::optional<std::string> value) {
  try {
    co_await options_.store->write(key, value);
  } catch (...) {
    // Ignored by design: only the session and the seed must reach the store.
  }
}

async::Future<std::optional<Json>> GatewayClient::readJson(std::string key) {
  const auto text = co_await readQuietly(key);
  if (!text) co_return std::nullopt;
  auto json = decodeJson(*text);
  if (!json || !json->is_object()) co_return std::nullopt;
  co_return json;
}

async::Future<bool> GatewayClient::storeWorks() {
  try {
    // The value is random so that a probe left over from an earlier run cannot make a store that
    // drops writes look usable.
    const std::string value = encodeBase64Url(secureRandomBytes(8));
    co_await options_.store->write(kProbeKey, value);
    const auto read = co_await readRetrying(kProbeKey);
    co_await options_.store->write(kProbeKey, std::nullopt);
    co_return read == value;
  } catch (const std::logic_error&) {
    throw;
  } catch (...) {
    co_return false;
  }
}

// --- load --------------------------------------------------------------------------------

async::Future<void> GatewayClient::load() {
  // Concurrent callers share one doLoad, and the first to resume sets loaded_, so secretsChanged
  // runs once. After a failed load the future is cleared and load still returns normally with
  // loaded_ false, so the next call tries again.
  if (loaded_) co_return;
  if (!loadFuture_.isValid()) loadFuture_ = doLoad();
  auto running = loadFuture_;
  const bool ok = co_await running;
  if (ok && !loaded_) {
    loaded_ = true;
    secretsChanged();
  } else if (!ok && loadFuture_.isValid() && loadFuture_.isReady()) {
    loadFuture_ = {};
  }
}

// Returns false only when the session cannot be read, so that an unreadable store is not recorded
// as a signed-out state. Damaged or incomplete session data leaves the client without tokens, and
// a missing account or bootstrap is no failure.
async::Future<bool> GatewayClient::doLoad() {
  std::optional<std::string> session;
  try {
    session = co_await readRetrying(kSessionKey);
  } catch (const std::logic_error&) {
    throw;
  } catch (...) {
    co_return false;
  }
  if (session) {
    if (auto json = decodeJson(*session); json && json->is_object()) {
      auto tokens = GatewayTokens::fromJson(*json, options_.clock());
      if (tokens.isComplete()) tokens_ = tokens;
    }
  }
  if (auto account = co_await readJson(kAccountKey); account && tokens_)
    account_ = GatewayAccount::fromJson(*account);
  if (auto stored = co_await readJson(kBootstrapKey)) {
    const auto body = decodeBase64Url(read::string(*stored, "body"));
    // The stored bootstrap has to pass the signature check and parseBootstrap again, like a
    // fetched one. Its expiry is also held against the device clock, as there may be no gateway
    // time yet.
    if (body && verifier_.verify(*body, read::optionalString(*stored, "key_id"),
                                 read::optionalString(*stored, "signature"))) {
      const auto bootstrap = parseBootstrap(*body);
      if (bootstrap && bootstrap->expiresAt >= options_.clock()) useBootstrap(*bootstrap, false);
    }
  }
  co_return true;
}

// --- device key --------------------------------------------------------------------------

async::Future<DeviceKey> GatewayClient::deviceKey() {
  // All callers share one loadKey; otherwise two first calls could each generate a key and
  // overwrite the other's seed. If rotateDeviceKey sets key_ while the load is running, that key
  // wins over the loaded one.
  if (key_) co_return *key_;
  if (!keyFuture_.isValid()) keyFuture_ = loadKey();
  auto running = keyFuture_;
  std::exception_ptr failure;
  try {
    const DeviceKey key = co_await running;
    if (!key_) key_ = key;
    co_return *key_;
  } catch (...) {
    failure = std::current_exception();
  }
  if (keyFuture_.isValid() && keyFuture_.isReady() && keyFuture_.hasError()) keyFuture_ = {};
  std::rethrow_exception(failure);
}

async::Future<DeviceKey> GatewayClient::loadKey() {
  std::optional<std::string> seed;
  std::exception_ptr readFailure;
  try {
    seed = co_await readRetrying(kSeedKey);
  } catch (...) {
    readFailure = std::current_exception();
  }
  if (readFailure) {
    // An unreadable store only loses the key when it is otherwise usable and nobody is signed in.
    if (isSessionProgrammingError(readFailure) || tokens_) std::rethrow_exception(readFailure);
    // A new seed would replace one that may only be unreadable for now, so the store first has to
    // prove that it keeps what is written. If it does not, the read failure is reported.
    const bool works = co_await storeWorks();
    if (!works) std::rethrow_exception(readFailure);
    seed.reset();
  }
  // A seed that does not decode to exactly 32 bytes counts as absent and is replaced by a new key
  // below.
  if (seed)
    if (const auto raw = decodeBase64Url(*seed); raw && raw->size() == 32)
      co_return DeviceKey::fromSeed(*raw);
  const DeviceKey key = DeviceKey::generate();
  // This write may throw, and the key is then not handed out: one that was never stored would be
  // gone after a restart, along with whatever the gateway had bound to it.
  co_await options_.store->write(kSeedKey, encodeBase64Url(key.seed()));
  secretsChanged();
  co_return key;
}

async::Future<DeviceKey> GatewayClient::rotateDeviceKey() {
  if (tokens_) throw StateException("a signed-in device keeps its key");
  const DeviceKey key = DeviceKey::generate();
  // The seed is stored before key_ changes, so a failed write leaves the old key in use both in
  // memory and in later requests.
  co_await options_.store->write(kSeedKey, encodeBase64Url(key.seed()));
  key_ = key;
  secretsChanged();
  co_return key;
}

// --- authorized calls and refresh --------------------------------------------------------

async::Future<GatewayResponse> GatewayClient::authorized(GatewayCall call, bool mayRefresh) {
  co_await load();
  if (!tokens_) throw GatewaySignedOutException();
  call = call.authorized();
  // Refreshes a minute ahead, so a token that expires at 1000 is renewed from 940 on. This also
  // happens when mayRefresh is false, which governs only what follows a refusal.
  if (gatewayNow() >= tokens_->accessExpiresAt - Seconds(60)) co_await refresh();
  const GatewayTokens used = *tokens_;
  std::exception_ptr first;
  try {
    co_return co_await signedExchange(call);
  } catch (...) {
    first = std::current_exception();
  }
  if (mayRefresh && isExpiry(first)) {
    // If the tokens still equal those used, nobody has renewed them yet; if a refresh is running,
    // this call joins it. Otherwise another call has already brought new tokens, and repeating the
    // request is enough.
    if ((tokens_ && *tokens_ == used) || (refreshFuture_.isValid() && !refreshFuture_.isReady()))
      co_await refresh();
    std::exception_ptr second;
    try {
      co_return co_await signedExchange(call);
    } catch (...) {
      second = std::current_exception();
    }
    // Renewed tokens were refused as well, so the session is over. Other failures of the second
    // try leave it in place.
    if (isExpiry(second))
      co_await endSession(SignOutReason::expired);
    else if (isRevoked(second))
      co_await endSession(SignOutReason::revoked);
    std::rethrow_exception(second);
  }
  if (isRevoked(first)) co_await endSession(SignOutReason::revoked);
  std::rethrow_exception(first);
}

async::Future<void> GatewayClient::refresh() {
  // A settled refresh whose clean-up has not run yet counts as finished: start a new one.
  if (!refreshFuture_.isValid() || refreshFuture_.isReady()) {
    refreshFuture_ = doRefresh();
    // Cleared after it settles (continuations never run inline), so the next caller starts anew.
    refreshFuture_.onDone([this](const async::Future<void>&) {
      if (refreshFuture_.isValid() && refreshFuture_.isReady()) refreshFuture_ = {};
    });
  }
  // The local copy keeps the future usable while onDone may clear the member.
  auto running = refreshFuture_;
  co_await running;
}

async::Future<void> GatewayClient::doRefresh() {
  if (!tokens_) throw GatewaySignedOutException();
  GatewayCall call;
  call.method = "POST";
  call.path = "/v1/auth/refresh";
  call.body = refreshBody(tokens_->refreshToken);
  call.isSigned = call.device = call.nonceBound = true;
  std::exception_ptr failure;
  GatewayResponse response;
  try {
    // Sent through signedExchange and not authorized, which could call refresh again and wait for
    // this very future.
    response = co_await signedExchange(call);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (isExpiry(failure))
      co_await endSession(SignOutReason::expired);
    else if (isRevoked(failure))
      co_await endSession(SignOutReason::revoked);
    std::rethrow_exception(failure);
  }
  Json object = decodeObject(response.body());
  // An answer may leave out the device id; the current one is then kept, so that the new tokens
  // still name the device.
  if (!read::at(object, "device_id").is_string() && tokens_)
    object["device_id"] = tokens_->deviceId;
  const auto fresh = GatewayTokens::fromJson(object, options_.clock());
  if (!fresh.isComplete()) throw FormatException("refresh answer without tokens");
  // The tokens are set before the write, so if the store throws, the caller sees the failure but
  // the running client already holds the new pair.
  tokens_ = fresh;
  co_await options_.store->write(kSessionKey, fresh.toJson().dump());
  secretsChanged();
}

// --- session start and end ---------------------------------------------------------------

async::Future<void> GatewayClient::startSession(LoginResult result) {
  // Incomplete tokens are refused before any state changes, so an earlier session stays as it was.
  if (!result.tokens.isComplete()) throw FormatException("login answer without tokens");
  tokens_ = result.tokens;
  account_ = result.account;
  co_await writeQuietly(kBindingKey, bindingJson(result).dump());
  co_await options_.store->write(kSessionKey, result.tokens.toJson().dump());
  co_await writeQuietly(kAccountKey, result.account.toJson().dump());
  // The stored etag belongs to the profile of an earlier session. Left in place, it could turn the
  // next fetchProfile into a 304 with no profile for this account.
  co_await writeQuietly(kEtagKey, std::nullopt);
  secretsChanged();
}

// Clears tokens, account and etag for every reason, but the binding only when the device was
// revoked, so resume stays possible after a user's sign-out or an expiry. The device seed is kept.
// The listener runs last, when memory is already cleared, and not at all if there was no session
// to end.
async::Future<void> GatewayClient::endSession(SignOutReason reason) {
  const bool held = tokens_.has_value();
  if (reason == SignOutReason::revoked) co_await writeQuietly(kBindingKey, std::nullopt);
  tokens_.reset();
  account_.reset();
  co_await writeQuietly(kSessionKey, std::nullopt);
  co_await writeQuietly(kAccountKey, std::nullopt);
  co_await writeQuietly(kEtagKey, std::nullopt);
  secretsChanged();
  if (held && signOutListener_) signOutListener_(reason);
}

async::Future<void> GatewayClient::signOut() { return endSession(SignOutReason::user); }

void GatewayClient::endSessionIfRevoked(const std::exception_ptr& error) {
  if (isRevoked(error)) endSession(SignOutReason::revoked).ignore();
}

// --- sign-in -----------------------------------------------------------------------------

async::Future<LoginResult> GatewayClient::registerWith(std::string path, Json body,
                                                       DeviceRegistration registration) {
  co_await load();
  const auto send = [&](const DeviceKey& key) {
    GatewayCall call;
    call.method = "POST";
    call.path = path;
    Json full = body;
    // The device object is made anew for each key, so the public key in the body matches the one
    // that signs. rotateDeviceKey sets key_ before the second send, and buildRequest then signs
    // with the new key.
    full["device"] = registration.toJson(key.publicKeyBase64());
    call.body = full;
    call.isSigned = call.nonceBound = true;
    return signedExchange(call);
  };
  GatewayResponse response;
  std::exception_ptr failure;
  try {
    response = co_await send(co_await deviceKey());
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Only a key already in use is worth a second try, with a new key and just once. While signed
    // in, rotateDeviceKey would throw its own exception, so the gateway's error is passed on
    // instead.
    if (!isCode(failure, GatewayErrorCode::deviceKeyInUse) || tokens_)
      std::rethrow_exception(failure);
    response = co_await send(co_await rotateDeviceKey());
  }
  const LoginResult result = LoginResult::fromJson(decodeObject(response.body()), options_.clock());
  co_await startSession(result);
  co_return result;
}

// Signs in again without a password: the device id of the last binding and a signature with the
// device key stand in for it. The device header is added by hand, because buildRequest fills it
// only from tokens_.
async::Future<LoginResult> GatewayClient::resume() {
  co_await load();
  const auto binding = co_await readJson(kBindingKey);
  const auto deviceId = binding ? read::optionalString(*binding, "device_id") : std::nullopt;
  if (!deviceId) throw GatewaySignedOutException();
  GatewayCall call;
  call.method = "POST";
  call.path = "/v1/auth/resume";
  call.body = Json::object();
  call.headers.emplace_back("X-TW-Device", *deviceId);
  call.isSigned = call.nonceBound = true;
  GatewayResponse response;
  std::exception_ptr failure;
  try {
    response = co_await signedExchange(call);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // The binding is dropped only when the gateway refuses it. After an unreachable gateway or
    // another error it stays, and resume can be tried again.
    if (isRevoked(failure) || isCode(failure, GatewayErrorCode::authFailed))
      co_await writeQuietly(kBindingKey, std::nullopt);
    std::rethrow_exception(failure);
  }
  const LoginResult result = LoginResult::fromJson(decodeObject(response.body()), options_.clock());
  co_await startSession(result);
  co_return result;
}

// Gives the name to offer for resume, and nothing while signed in or when the binding lacks the
// device_id that resume needs.
async::Future<std::optional<std::string>> GatewayClient::resumableAccount() {
  co_await load();
  if (tokens_) co_return std::nullopt;
  const auto binding = co_await readJson(kBindingKey);
  if (!binding || !read::optionalString(*binding, "device_id")) co_return std::nullopt;
  co_return read::optionalString(*binding, "name");
}

// Lists the values that secretsChanged announces: the seed in its stored text form and, while
// signed in, both tokens. A seed that cannot be read is left out without an error.
async::Future<std::vector<std::string>> GatewayClient::secrets() {
  co_await load();
  std::vector<std::string> out;
  if (auto seed = co_await readQuietly(kSeedKey)) out.push_back(*seed);
  if (tokens_) {
    out.push_back(tokens_->accessToken);
    out.push_back(tokens_->refreshToken);
  }
  co_return out;
}

}  // namespace tw::gateway
