/*
 * Composes the gateway client and provides the process-wide objects the session works with. The
 * default setup takes its texts from the global package information, and makeGatewayClient turns a
 * setup into transport, store and client. The device registration is computed on a worker thread
 * and shared as a future, while the profile library can list profiles but needs the application to
 * bind its update and remove operations.
 */
#include "providers/gateway/gateway_providers.h"

#include "base/app_path.h"
#include "base/not_available.h"
#include "gateway/folder_bound_store.h"
#include "gateway/gateway_delay.h"
#include "gateway/io_gateway_transport.h"
#include "platform/secure_storage/file_secure_storage.h"
#include "providers/database/profiles_provider.h"
#include "providers/gateway/device_registration.h"
#include "platform/async/worker_pool.h"
#include "l10n/app_localizations.h"
#include "providers/global_state.h"

namespace tw {

std::shared_ptr<gateway::GatewayClient> makeGatewayClient(const GatewayClientSetup& setup) {
  gateway::IoGatewayTransportOptions transport;
  transport.userAgent = setup.userAgent;
  transport.timeout = std::chrono::seconds(15);
  // The deployment is copied into the callback, because setup is only a reference and may be gone
  // when the transport reads the certificates.
  transport.readExtraCaCertificates = [deployment = setup.deployment] {
    return deployment.extraCaCertificates();
  };
  transport.trustReady = setup.trustReady;

  gateway::GatewayClientOptions o;
  o.clientHeader = gateway::gatewayClientHeader(setup.appVersion);
  o.hosts = setup.deployment.hosts;
  o.keys = setup.deployment.keys;
  o.transport = std::make_shared<gateway::IoGatewayTransport>(std::move(transport));
  auto keychain = std::make_shared<gateway::SecureGatewayStore>(
      secure::platformSecureStorage(gateway::kGatewayKeychainService, setup.onSecretsInFile),
      setup.supportDirectory);
  // Wraps the secret store built above, so the client reaches its secrets only through the folder
  // check. Both layers get the same supportDirectory and must agree on it, or the check would
  // watch another folder than the one the file fallback uses.
  o.store = std::make_shared<gateway::FolderBoundGatewayStore>(
      std::move(keychain), setup.supportDirectory, gateway::gatewayStoreKeys());
  o.delay = [](gateway::Millis d) { return gateway::delayFor(d); };
  return std::make_shared<gateway::GatewayClient>(std::move(o));
}

GatewayClientSetup defaultGatewayClientSetup() {
  GatewayClientSetup setup;
  setup.userAgent = globalState().packageInfo.ua();
  setup.appVersion = globalState().packageInfo.version;
  // The path is looked up when the store asks for it, not while the setup is being made.
  setup.supportDirectory = [] { return AppPath::instance().homeDirPath().string(); };
  setup.onSecretsInFile = showSecretsInFileNotice;
  return setup;
}

void showSecretsInFileNotice() {
  // Without a messenger the notice is dropped silently; storing the secrets does not depend on it.
  if (UserMessenger* messenger = globalState().messenger)
    messenger->showNotifier(currentAppLocalizations()->gatewaySecretsInFile().toStdString());
}

const state::Provider<std::shared_ptr<gateway::GatewayClient>> gatewayClientProvider(
    "gatewayClientProvider", state::Lifetime::keepAlive,
    [](state::Ref&) { return makeGatewayClient(defaultGatewayClientSetup()); });

const state::Provider<async::Future<gateway::DeviceRegistration>> gatewayDeviceRegistrationProvider(
    "gatewayDeviceRegistrationProvider", state::Lifetime::keepAlive, [](state::Ref&) {
      // A few small system files: read beside the UI, once.
      const std::string version = globalState().packageInfo.version;
      // The version is copied before the job starts, so the worker does not touch the global
      // state. The provider's value is the future itself: a reader that comes during the work
      // waits for the same result instead of starting a second read.
      return async::WorkerPool::shared().run(
          [version] { return currentDeviceRegistration(version, LinuxDeviceFacts::read()); });
    });

const state::Provider<std::shared_ptr<const GatewayProfileLibrary>> gatewayProfileLibraryProvider(
    "gatewayProfileLibraryProvider", state::Lifetime::keepAlive, [](state::Ref& ref) {
      auto library = std::make_shared<GatewayProfileLibrary>();
      // The callback outlives this build, so it holds the container and not ref. It reads
      // profilesProvider at each call and so returns the current list; it must not be called once
      // the container is gone.
      state::Container* c = &ref.container();
      library->profiles = [c] { return c->read(profilesProvider); };
      library->update = [](Profile) {
        return async::makeFailedFuture<void>(NotAvailableError("Installing the gateway profile"));
      };
      library->remove = [](std::int64_t) {
        return async::makeFailedFuture<void>(NotAvailableError("Removing the gateway profile"));
      };
      return std::shared_ptr<const GatewayProfileLibrary>(std::move(library));
    });

}  // namespace tw
