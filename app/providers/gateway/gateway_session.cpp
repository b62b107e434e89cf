/*
 * Joins the gateway client, the profile library and the published session state. Calls go out
 * through client(), which also hooks this object to the client's sign-out and secrets notices;
 * publish() then rebuilds the state from the client and carries over what the caller did not set.
 * The sign-in roads that finish here go through afterSignIn(), which publishes first and installs
 * the gateway profile second. Profile downloads come back in through profileFetch(), where they
 * share one flight and set or lift the block. Coroutines hold a strong reference to the session
 * across their awaits, while stored callbacks hold weak ones.
 */
#include "providers/gateway/gateway_session.h"

#include <filesystem>

#include "base/app_path.h"
#include "base/common_print.h"
#include "base/compact_error.h"
#include "base/message_exception.h"
#include "gateway/gateway_delay.h"
#include "gateway/gateway_exceptions.h"
#include "gateway/login_code.h"
#include "l10n/app_localizations_base.h"
#include "providers/config/settings_providers.h"
#include "providers/errors/user_facing_error.h"
#include "providers/gateway/gateway_providers.h"
#include "providers/gateway/gateway_secrets.h"
#include "providers/global_state.h"

namespace tw {

const state::NotifierProvider<GatewaySession> gatewaySessionProvider("gatewaySessionProvider",
                                                                     state::Lifetime::keepAlive);

namespace {

// Tells the gateway's own failures, which get a user-facing text, from anything else, which
// fetchGatewayProfile passes on unchanged.
bool isSessionGatewayFailure(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const gateway::GatewayException&) {
    return true;
  } catch (...) {
    return false;
  }
}

bool isBlockingCode(gateway::GatewayErrorCode code) {
  return code == gateway::GatewayErrorCode::planExpired ||
         code == gateway::GatewayErrorCode::quotaExhausted ||
         code == gateway::GatewayErrorCode::clientTooOld;
}

// The error_code overload does not throw on a file system error: it yields false, so an unreadable
// path counts as a missing file and leads to a full download.
bool profileFileExists(std::int64_t id) {
  std::error_code ec;
  return std::filesystem::exists(AppPath::instance().getProfilePath(std::to_string(id)), ec);
}

}  // namespace

std::optional<Profile> findGatewayProfile(const std::vector<Profile>& profiles) {
  for (const Profile& p : profiles)
    if (p.isGateway()) return p;
  return std::nullopt;
}

GatewaySessionState GatewaySession::build(state::Ref&) { return GatewaySessionState{}; }

// Shares ownership with the holder's existing pointer. A coroutine that keeps the result in its
// frame stays valid after a suspension, even if the container drops the session meanwhile.
std::shared_ptr<GatewaySession> GatewaySession::self() {
  return std::static_pointer_cast<GatewaySession>(shared());
}

gateway::GatewayClient& GatewaySession::client() {
  if (!client_) client_ = read(gatewayClientProvider);
  // Every end of a session reaches us, whoever made the call that ended it.
  std::weak_ptr<GatewaySession> weak = self();
  // The session owns the client and the client keeps this callback, so a strong capture would form
  // a cycle and neither would be freed. The listeners are set again on each call of client().
  client_->setSignOutListener([weak](gateway::SignOutReason reason) {
    if (auto s = weak.lock()) s->handleSignedOut(reason);
  });
  // The logs and the diagnostic mask the tokens and the seed by value, whatever their shape.
  client_->setSecretsListener([weak] {
    auto s = weak.lock();
    if (!s) return;
    // The secrets arrive later, so the session is locked a second time and must still be mounted
    // before its container is used.
    s->client_->secrets().onDone([weak](const async::Future<std::vector<std::string>>& done) {
      auto s = weak.lock();
      if (done.hasError()) {
        done.ignore();  // an unreadable store: the tokens' shape still masks them
        return;
      }
      if (s && s->mounted()) s->container().notifier(gatewaySecretsProvider).setValue(done.value());
    });
  });
  return *client_;
}

std::shared_ptr<const GatewayProfileLibrary> GatewaySession::library() {
  return read(gatewayProfileLibraryProvider);
}

async::Future<gateway::DeviceRegistration> GatewaySession::registration() {
  return read(gatewayDeviceRegistrationProvider);
}

std::optional<Profile> GatewaySession::gatewayProfile() {
  return findGatewayProfile(library()->profiles());
}

// Account, sign-in flag and bootstrap are read anew from the client; reason, block and pending
// code keep their previous value unless given. With a block of quotaExhausted, a bare publish()
// keeps it, while an engaged argument holding none clears it. Does nothing once unmounted.
void GatewaySession::publish(std::optional<gateway::SignOutReason> reason,
                             Opt<gateway::GatewayErrorCode> blockedBy,
                             Opt<std::string> pendingActivationCode) {
  if (!mounted()) return;
  const GatewaySessionState& previous = value();
  gateway::GatewayClient& c = client();
  GatewaySessionState next;
  next.ready = true;
  next.signedIn = c.isSignedIn();
  next.account = c.account();
  next.reason = reason.value_or(previous.reason);
  // Copied only while signed in: next starts with no block, so signing out drops an earlier one
  // without the caller having to clear it.
  if (next.signedIn) next.blockedBy = blockedBy ? *blockedBy : previous.blockedBy;
  next.pendingActivationCode =
      pendingActivationCode ? *pendingActivationCode : previous.pendingActivationCode;
  next.bootstrap = c.bootstrap();
  setValue(std::move(next));
}

async::Future<void> GatewaySession::ready() {
  auto keep = self();
  auto loading = client().load();
  try {
    co_await loading;
  } catch (...) {
    // An unreadable store leaves the user signed out, but the gate must not wait for ever.
    commonPrint().log("gateway session: " + compactError(std::current_exception()),
                      LogLevel::warning);
  }
  // Reached after success and after a failed load alike, so ready becomes true either way.
  publish();
}

async::Future<void> GatewaySession::start() {
  auto keep = self();
  auto reading = ready();
  co_await reading;
  std::weak_ptr<GatewaySession> weak = keep;
  // Not awaited: start() goes on with the bootstrap known so far, and a second publish brings in
  // the new one. The callback publishes after a failure too, which then shows whatever the client
  // still holds.
  client().refreshBootstrap().onDone(
      [weak](const async::Future<std::optional<gateway::GatewayBootstrap>>&) {
        if (auto s = weak.lock()) s->publish();
      });
  if (client().isSignedIn()) {
    // Every signed-in start asks again (a conditional request, answered "unchanged" when it
    // is): a stored profile naming the last run's lines would fail every connect.
    auto refreshing = installProfile(true);
    // Kept as a member so that profileSettled() can wait for it; start() itself finishes without
    // waiting for the download.
    startRefresh_ =
        refreshing
            .then([weak](const bool& stored) {
              auto s = weak.lock();
              if (!s) return;
              s->staleSince_.reset();
              if (stored) return;
              const std::optional<Profile> profile = s->gatewayProfile();
              // Two levels of optional: the outer one says the refresh failed, the inner one is
              // the update time at that moment, which may be none for a profile never updated.
              s->staleSince_ = profile ? profile->lastUpdateDate : std::nullopt;
            })
            .catchError([](std::exception_ptr error) {
              commonPrint().log("refreshing the gateway profile: " + compactError(error),
                                LogLevel::warning);
            });
  }
}

// Compares times instead of keeping a flag that others must clear. If the refresh failed with the
// profile last updated at 10:00, it is stale while that time stays 10:00; an update at 10:05 ends
// it. Without a gateway profile the answer is false.
bool GatewaySession::profileStale() {
  if (!staleSince_) return false;
  const std::optional<Profile> profile = gatewayProfile();
  // Every stored update, and every "unchanged" answer, moves the profile's update time.
  return profile && profile->lastUpdateDate == *staleSince_;
}

async::Future<void> GatewaySession::profileSettled() const {
  // The future is not valid until start() has found a signed-in user, so an earlier caller gets a
  // finished one.
  if (!startRefresh_.isValid()) return async::makeReadyFuture();
  return startRefresh_.catchError([](std::exception_ptr) {});
}

// The shared road of login, registration and activation: the device registration comes first
// because the request carries it, then the request, then afterSignIn(). If the registration or the
// request throws, afterSignIn() is skipped and the error reaches the caller. The result is handed
// over only after the profile install has ended.
async::Future<gateway::LoginResult> GatewaySession::signIn(
    std::function<async::Future<gateway::LoginResult>(gateway::DeviceRegistration)> send) {
  auto keep = self();
  auto device = registration();
  const gateway::DeviceRegistration registered = co_await device;
  auto sending = send(registered);
  const gateway::LoginResult result = co_await sending;
  auto after = afterSignIn();
  co_await after;
  co_return result;
}

async::Future<gateway::LoginResult> GatewaySession::login(
    std::string identifier, std::string password, std::optional<std::string> replaceDeviceId) {
  // The plain pointer stays valid: signIn() holds the session while it runs, and the session owns
  // the client.
  gateway::GatewayClient* c = &client();
  return signIn([c, identifier, password, replaceDeviceId](gateway::DeviceRegistration r) {
    return c->login(std::move(r), identifier, password, replaceDeviceId);
  });
}

async::Future<gateway::LoginResult> GatewaySession::registerAccount(
    std::optional<std::string> emailCode, std::string identifier,
    std::optional<std::string> inviteCode, std::string password,
    std::optional<std::string> replaceDeviceId) {
  gateway::GatewayClient* c = &client();
  return signIn([c, emailCode, identifier, inviteCode, password,
                 replaceDeviceId](gateway::DeviceRegistration r) {
    return c->registerAccount(emailCode, std::move(r), identifier, inviteCode, password,
                              replaceDeviceId);
  });
}

async::Future<gateway::LoginResult> GatewaySession::activate(
    std::string code, std::optional<std::string> replaceDeviceId) {
  gateway::GatewayClient* c = &client();
  return signIn([c, code, replaceDeviceId](gateway::DeviceRegistration r) {
    return c->activate(code, std::move(r), replaceDeviceId);
  });
}

// Needs no device registration, unlike signIn(), but ends in the same afterSignIn().
async::Future<gateway::LoginResult> GatewaySession::resume() {
  auto keep = self();
  auto resuming = client().resume();
  const gateway::LoginResult result = co_await resuming;
  auto after = afterSignIn();
  co_await after;
  co_return result;
}

async::Future<int> GatewaySession::sendSignupCode(std::string email) {
  auto keep = self();
  auto device = registration();
  const gateway::DeviceRegistration registered = co_await device;
  auto sending = client().sendSignupCode(email, registered);
  co_return co_await sending;
}

// The code is put through formatCode before it is sent; the session state is not published here.
async::Future<gateway::GatewayDevice> GatewaySession::approveTv(
    std::string code, std::optional<std::string> replaceDeviceId) {
  return client().approveDeviceCode(gateway::formatCode(code), std::move(replaceDeviceId));
}

// The steps own the client, so polling and key rotation work even if the session goes away first.
// Only the start step needs the session, for the registration, and it fails with a logic_error
// once that is gone.
std::shared_ptr<gateway::TvLoginFlow> GatewaySession::tvLoginFlow() {
  gateway::TvLoginFlow::Steps steps;
  // Called for its effect: it fills client_, which the next line copies.
  client();
  std::shared_ptr<gateway::GatewayClient> c = client_;
  std::weak_ptr<GatewaySession> weak = self();
  steps.start = [c, weak]() -> async::Future<gateway::DeviceCodeGrant> {
    auto s = weak.lock();
    if (!s) return async::makeFailedFuture<gateway::DeviceCodeGrant>(std::logic_error("gone"));
    return s->registration().then(
        [c](const gateway::DeviceRegistration& r) { return c->startDeviceCode(r); });
  };
  steps.poll = [c](const std::string& deviceCode) { return c->pollDeviceCode(deviceCode); };
  steps.rotate = [c] { return c->rotateDeviceKey().then([](const gateway::DeviceKey&) {}); };
  steps.clock = gateway::systemUtcNow;
  steps.delay = [](gateway::Millis d) { return gateway::delayFor(d); };
  steps.grantLimit = 3;
  return std::make_shared<gateway::TvLoginFlow>(std::move(steps));
}

async::Future<gateway::AccountOverview> GatewaySession::fetchAccount() {
  auto keep = self();
  auto fetching = client().fetchAccount();
  const gateway::AccountOverview overview = co_await fetching;
  // The client's account may have changed with the answer, so watchers get a new state. A failed
  // fetch throws before this and publishes nothing.
  publish();
  co_return overview;
}

async::Future<gateway::DeviceList> GatewaySession::fetchDevices() {
  return client().fetchDevices();
}

async::Future<gateway::UnbindResult> GatewaySession::unbind(std::string deviceId) {
  return client().unbind(std::move(deviceId));
}

// Changes no state here: the client's sign-out listener leads to handleSignedOut(), which
// publishes and removes the profile.
async::Future<void> GatewaySession::signOut() { return client().signOut(); }

// The account comes first; if that fetch throws, the profile is not touched.
async::Future<void> GatewaySession::refresh() {
  auto keep = self();
  auto fetching = fetchAccount();
  co_await fetching;
  auto installing = installProfile();
  co_await installing;
}

async::Future<std::optional<std::string>> GatewaySession::resumableAccount() {
  return client().resumableAccount();
}

void GatewaySession::offerActivationCode(std::string code) {
  publish(std::nullopt, std::nullopt, Opt<std::string>(std::in_place, std::move(code)));
}

async::Future<void> GatewaySession::afterSignIn() {
  auto keep = self();
  // in_place builds an engaged outer optional that holds none, which means clear. A bare nullopt
  // would leave the outer one empty and so keep the old block and code.
  publish(gateway::SignOutReason::none, Opt<gateway::GatewayErrorCode>(std::in_place, std::nullopt),
          Opt<std::string>(std::in_place, std::nullopt));
  // The bool is dropped, so an install that reports false does not turn a successful sign-in into
  // a failure.
  auto installing = installProfile();
  co_await installing;
}

// Captures the id and a weak session, not the profile, so the returned function may be kept for
// long and run repeatedly; each run checks the session again. Callers that join a running flight
// get the answer for the id that started it.
ProfileFetch GatewaySession::profileFetch(const Profile& profile) {
  std::weak_ptr<GatewaySession> weak = self();
  const std::int64_t id = profile.id;
  return [weak, id]() -> async::Future<ProfileFetchResult> {
    auto s = weak.lock();
    if (!s || !s->mounted())
      return async::makeFailedFuture<ProfileFetchResult>(
          std::logic_error("the gateway session is gone"));
    return s->profileFlight_.run([weak, id] { return fetchGatewayProfile(weak, id); });
  };
}

async::Future<ProfileFetchResult> GatewaySession::fetchGatewayProfile(
    std::weak_ptr<GatewaySession> weak, std::int64_t id) {
  auto s = weak.lock();
  if (!s || !s->mounted())
    return async::makeFailedFuture<ProfileFetchResult>(
        std::logic_error("the gateway session is gone"));
  // While blocked the full profile is asked for: a delivered one lifts the block.
  const bool mayBeUnchanged = !s->value().blockedBy && profileFileExists(id);
  return s->client()
      .fetchProfile(mayBeUnchanged)
      .then([weak](const gateway::ProfileDownload& download) {
        // No bytes means "unchanged", which publishes nothing; delivered bytes clear the block.
        if (download.bytes)
          if (auto s = weak.lock())
            s->publish(std::nullopt, Opt<gateway::GatewayErrorCode>(std::in_place, std::nullopt));
        ProfileFetchResult result;
        result.bytes = download.bytes;
        if (download.updateInterval)
          result.updateInterval =
              std::chrono::duration_cast<std::chrono::microseconds>(*download.updateInterval);
        result.userinfo = download.subscriptionUserInfo;
        return result;
      })
      .catchError([weak](std::exception_ptr error) -> ProfileFetchResult {
        if (!isSessionGatewayFailure(error)) std::rethrow_exception(error);
        const auto code = gateway::apiCodeOf(error);
        // Published before the error is replaced below, since the MessageException carries a text
        // and no longer the code.
        if (code && isBlockingCode(*code))
          if (auto s = weak.lock())
            s->publish(std::nullopt, Opt<gateway::GatewayErrorCode>(std::in_place, code));
        throw MessageException(userFacingErrorMessage(error, *currentAppLocalizations()));
      });
}

// Updates the gateway profile already in the library, or a newly made one when there is none, so a
// repeated install does not add a second. The interval of 43200 s is stored as 43200000000
// microseconds.
async::Future<bool> GatewaySession::installProfile(bool quiet) {
  if (!mounted()) co_return false;
  auto keep = self();
  std::shared_ptr<const GatewayProfileLibrary> lib = library();
  std::optional<Profile> found = findGatewayProfile(lib->profiles());
  Profile profile = found.value_or(Profile{});
  if (!found) {
    profile = Profile::normal(kGatewayProfileLabel, std::string(kGatewayProfileUrl));
    profile.autoUpdateDuration =
        std::chrono::duration_cast<std::chrono::microseconds>(kGatewayProfileInterval).count();
  }
  std::function<async::Future<void>()> task = [lib, profile] { return lib->update(profile); };
  SafeRunOptions alert;
  alert.silence = quiet;
  auto running = globalState().safeRunVoid(std::move(task), std::move(alert));
  const bool ok = co_await running;
  // Checked again because the session may have been unmounted during the update. The profile
  // becomes the current one only after it was stored, the quiet start-up refresh included.
  if (ok && mounted()) container().notifier(currentProfileIdProvider).setValue(profile.id);
  co_return ok;
}

// Finishes at once when unmounted or when there is no gateway profile; a failed removal is logged
// and does not reach the caller.
async::Future<void> GatewaySession::removeProfile() {
  if (!mounted()) return async::makeReadyFuture();
  const std::optional<Profile> profile = gatewayProfile();
  if (!profile) return async::makeReadyFuture();
  return library()->remove(profile->id).catchError([](std::exception_ptr error) {
    commonPrint().log("removing the gateway profile: " + compactError(error), LogLevel::warning);
  });
}

void GatewaySession::handleSignedOut(gateway::SignOutReason reason) {
  // Published before the removal, which runs in the background, so watchers see the signed-out
  // state without waiting for it.
  publish(reason);
  // An expired session keeps the profile: signing in again only refreshes it.
  if (reason != gateway::SignOutReason::expired) removeProfile().ignore();
}

}  // namespace tw
