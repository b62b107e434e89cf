// GatewaySession: the user's standing with the gateway (the state every gateway-aware part
// watches), every sign-in road, sign-out, and the gateway profile in the profile library.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gateway/gateway_client.h"
#include "gateway/tv_login_flow.h"
#include "models/app/profile.h"
#include "models/app/profile_update.h"
#include "platform/async/single_flight.h"
#include "platform/state/notifier.h"

namespace tw {

struct GatewayProfileLibrary;

inline constexpr char kGatewayProfileLabel[] = "Tarnwick";
inline constexpr std::chrono::seconds kGatewayProfileInterval{43200};

// Every publication is a new value and notifies (no value equality on purpose).
struct GatewaySessionState {
  bool ready = false;  // the stored sign-in has been read
  bool signedIn = false;
  std::optional<gateway::GatewayAccount> account;
  gateway::SignOutReason reason = gateway::SignOutReason::none;
  // Plan expired, quota exhausted or client too old; always none when not signed in.
  std::optional<gateway::GatewayErrorCode> blockedBy;
  // A code that came by link and waits for the sign-in view; never stored.
  std::optional<std::string> pendingActivationCode;
  std::optional<gateway::GatewayBootstrap> bootstrap;
};

class GatewaySession : public state::Notifier<GatewaySessionState> {
 public:
  GatewaySessionState build(state::Ref& ref) override;

  // Start-up: reads the stored session, publishes ready, refreshes the bootstrap in the
  // background and refreshes (or installs) a signed-in user's gateway profile, since the lines it
  // names may have moved since the last run. Never fails.
  async::Future<void> start();
  // Done once the start-up refresh of the gateway profile has ended, however it ended; at once
  // when none runs. Never fails.
  async::Future<void> profileSettled() const;
  // The start-up refresh of the gateway profile failed and nothing has updated the profile
  // since: the lines it names may be the last run's.
  bool profileStale();
  async::Future<void> ready();

  async::Future<gateway::LoginResult> login(std::string identifier, std::string password,
                                            std::optional<std::string> replaceDeviceId = {});
  async::Future<gateway::LoginResult> registerAccount(
      std::optional<std::string> emailCode, std::string identifier,
      std::optional<std::string> inviteCode, std::string password,
      std::optional<std::string> replaceDeviceId = {});
  async::Future<gateway::LoginResult> activate(std::string code,
                                               std::optional<std::string> replaceDeviceId = {});
  async::Future<gateway::LoginResult> resume();
  // Seconds until another code may be requested.
  async::Future<int> sendSignupCode(std::string email);
  // Approves another device's device-code login from this signed-in device.
  async::Future<gateway::GatewayDevice> approveTv(std::string code,
                                                  std::optional<std::string> replaceDeviceId = {});
  // The device-code login of this device; on approval the caller runs afterSignIn.
  std::shared_ptr<gateway::TvLoginFlow> tvLoginFlow();
  async::Future<gateway::AccountOverview> fetchAccount();
  async::Future<gateway::DeviceList> fetchDevices();
  async::Future<gateway::UnbindResult> unbind(std::string deviceId);
  async::Future<void> signOut();
  async::Future<void> refresh();
  async::Future<std::optional<std::string>> resumableAccount();
  void offerActivationCode(std::string code);
  // The download step of the gateway profile for the profile update road. Downloads asked for
  // while one runs (the sign-in's install and the set-up it sets off) share its answer.
  ProfileFetch profileFetch(const Profile& profile);

  // Publishes the new session (reason none, block and pending code cleared) and installs the
  // gateway profile; the sign-in roads end here.
  async::Future<void> afterSignIn();

 private:
  template <class T>
  using Opt = std::optional<std::optional<T>>;  // none: keep; a value: set (also to none)

  std::shared_ptr<GatewaySession> self();
  gateway::GatewayClient& client();
  std::shared_ptr<const GatewayProfileLibrary> library();
  async::Future<gateway::DeviceRegistration> registration();
  void publish(std::optional<gateway::SignOutReason> reason = std::nullopt,
               Opt<gateway::GatewayErrorCode> blockedBy = std::nullopt,
               Opt<std::string> pendingActivationCode = std::nullopt);
  async::Future<gateway::LoginResult> signIn(
      std::function<async::Future<gateway::LoginResult>(gateway::DeviceRegistration)> send);
  // `quiet`: a failure is a notice, not an alert (the start-up refresh, offline included).
  // True once the profile is stored.
  async::Future<bool> installProfile(bool quiet = false);
  async::Future<void> removeProfile();
  void handleSignedOut(gateway::SignOutReason reason);
  std::optional<Profile> gatewayProfile();
  static async::Future<ProfileFetchResult> fetchGatewayProfile(std::weak_ptr<GatewaySession> weak,
                                                               std::int64_t id);

  std::shared_ptr<gateway::GatewayClient> client_;
  async::SingleFlight<ProfileFetchResult> profileFlight_;
  async::Future<void> startRefresh_;
  // The gateway profile's last update when the start-up refresh failed; none while it has not.
  std::optional<std::optional<Timestamp>> staleSince_;
};

// Kept for the life of the application.
extern const state::NotifierProvider<GatewaySession> gatewaySessionProvider;

// The first gateway profile of a library, if any.
std::optional<Profile> findGatewayProfile(const std::vector<Profile>& profiles);

}  // namespace tw
