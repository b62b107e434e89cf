// The application-wide gateway holders: the one client, this device's registration and the
// profile library the session installs the gateway profile into.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gateway/gateway_client.h"
#include "models/app/profile.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace tw {

// How the client is composed (transport, store, hosts, header); tests give their own pieces.
struct GatewayClientSetup {
  std::string userAgent;   // the application's HTTP user agent
  std::string appVersion;  // for the client header
  gateway::GatewayDeployment deployment = gateway::GatewayDeployment::fromEnvironment();
  // The application-support folder of the store's file fallback.
  std::function<std::string()> supportDirectory;
  // Sends wait for it: the process-wide roots are final once it completes.
  std::optional<async::Future<void>> trustReady;
  // Runs once when the desktop's keyring refuses the secrets and they go to the owner-only file.
  std::function<void()> onSecretsInFile;
};

// The notice for onSecretsInFile: "gatewaySecretsInFile" through the user messenger.
void showSecretsInFileNotice();

// The setup of the default client: the global package information and the data folder.
GatewayClientSetup defaultGatewayClientSetup();

// The client over the HTTPS transport (15 s), the secret store of the desktop under the gateway's
// service name (with its file fallback in the support folder, and bound to that folder so a wiped
// one starts signed out) and the deployment's hosts.
std::shared_ptr<gateway::GatewayClient> makeGatewayClient(const GatewayClientSetup& setup);

// Kept for the process; the default composes the client from the global package information and
// the data folder.
extern const state::Provider<std::shared_ptr<gateway::GatewayClient>> gatewayClientProvider;
// Computed once per run and shared by every sign-in road.
extern const state::Provider<async::Future<gateway::DeviceRegistration>>
    gatewayDeviceRegistrationProvider;

// The profile library as the session uses it; the operations are actions of a higher level,
// bound by the application.
struct GatewayProfileLibrary {
  // The library in its order.
  std::function<std::vector<Profile>()> profiles;
  // Stores the profile, downloads its content (loading mark shown) and re-applies it when it is
  // current.
  std::function<async::Future<void>(Profile)> update;
  // Deletes it; selects another profile or stops the proxy when it was current.
  std::function<async::Future<void>(std::int64_t)> remove;
};

// Unbound, the profiles come from profilesProvider and update and remove fail loudly.
extern const state::Provider<std::shared_ptr<const GatewayProfileLibrary>>
    gatewayProfileLibraryProvider;

}  // namespace tw
