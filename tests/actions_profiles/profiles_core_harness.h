// ProfilesCoreHarness: the actions over a real TarnwickCore, with downloads through the core's
// mixed port from a loopback origin, wired as the composition root wires them. Shared by the
// end-to-end tests and the benchmarks.
#pragma once

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../core/core_e2e_fixture.h"
#include "../core/core_handler_over.h"
#include "base/app_path.h"
#include "desktop/request.h"
#include "core/core_controller.h"
#include "core/desktop/direct_core_launcher.h"
#include "actions/core_action.h"
#include "actions/profile_downloader.h"
#include "actions/profiles_action.h"
#include "actions/proxies_action.h"
#include "actions/setup_action.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/core_handler.h"
#include "providers/global_state.h"
#include "subscription_origin.h"

namespace tw::core::test {

class ProfilesCoreHarness {
 public:
  // `wrap`, when given, puts its own proxy calls between the actions and the controller's.
  using ProxiesCoreWrap =
      std::function<std::shared_ptr<ProxiesCore>(std::shared_ptr<ProxiesCore> real)>;
  explicit ProfilesCoreHarness(const ProxiesCoreWrap& wrap = {}) {
    portFile = scratch.path() / "mixed-port";
    ::setenv("TARNWICK_CORE_PORT_FILE", portFile.c_str(), 1);
    const std::string socket = (scratch.path() / "core.sock").string();
    auto direct = std::make_shared<DirectCoreLauncher>(corePath(), [](const std::string&) {});
    auto lifecycle = std::make_unique<DesktopCoreLifecycle>(
        HelperLauncherResolver(direct), [socket] { return IpcCoreTransport::create(socket); });
    CoreRpcClient::Options options;
    options.spillFolder = scratch.path() / "responses";
    service =
        std::make_unique<CoreService>(std::move(lifecycle), std::move(options), [](CoreEvent) {});
    paths = std::make_unique<AppPath>(scratch.path(), scratch.path(), scratch.path() / "tmp");
    CoreController::Paths corePaths;
    corePaths.homeDir = scratch.path();
    corePaths.loadAsset = [](const std::string& name) { return "asset " + name; };
    corePaths.profilePath = [this](const std::string& id) { return paths->getProfilePath(id); };
    controller = std::make_unique<CoreController>(*service, std::move(corePaths));

    ports->paths = paths.get();
    ports->data.profiles = [this] { return profiles; };
    ports->data.putProfile = [this](Profile p) {
      bool found = false;
      for (auto& stored : profiles)
        if (stored.id == p.id) stored = p, found = true;
      if (!found) profiles.push_back(p);
      return async::makeReadyFuture();
    };
    ports->data.appProxiesPayload = [](const SetupState&) { return Json::array(); };
    ports->data.gatewayFetchFor = [](const Profile&) { return ProfileFetch(); };
    ports->data.downloadProfile = requestProfileDownloader(request);
    request.setUserAgent([] { return std::string("tarnwick-test/1"); });
    std::shared_ptr<const ActionPorts> frozen = ports;
    std::shared_ptr<CoreHandler> handler = std::make_shared<HandlerOver>(*controller);
    std::shared_ptr<ProxiesCore> proxiesCore = makeControllerProxiesCore(*controller);
    if (wrap) proxiesCore = wrap(std::move(proxiesCore));
    container = std::make_unique<state::Container>(std::vector<state::Override>{
        coreFacadeProvider.overrideWithValue(makeControllerFacade(*controller)),
        coreHandlerProvider.overrideWithValue(handler),
        proxiesCoreProvider.overrideWithValue(std::move(proxiesCore)),
        actionPortsProvider.overrideWithValue(frozen)});
    // As the composition root does: the ports of the actions reach the actions of this container.
    bindProxiesPorts(*ports, *container);
    bindProfilesPorts(*ports, *container);
    keep = container->listen(configProvider, [](const Config*, const Config&) {});
    // A port of the system's choice: tests run side by side, and 7890 may be taken.
    container->notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
      p.mixedPort = 0;
      return p;
    });
    globalState().container = container.get();
    globalState().appliedConfigMd5.reset();

    await(container->notifier(coreActionProvider).startCore());
  }
  ~ProfilesCoreHarness() {
    await(controller->close());
    keep = {};
    container.reset();
    globalState().container = nullptr;
    ::unsetenv("TARNWICK_CORE_PORT_FILE");
  }
  ProfilesCoreHarness(const ProfilesCoreHarness&) = delete;
  ProfilesCoreHarness& operator=(const ProfilesCoreHarness&) = delete;

  bool connected() const { return container->read(coreStatusProvider) == CoreStatus::connected; }

  void addProfile(int64_t id, ProfileType type, const std::string& yaml, std::string url = {}) {
    Profile p;
    p.id = id;
    p.type = type;
    p.url = std::move(url);
    profiles.push_back(p);
    if (yaml.empty()) return;
    const auto file = paths->getProfilePath(std::to_string(id));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << yaml;
  }
  // Applies profile 1 with this text and routes downloads through the mixed port the core bound;
  // false when the apply fails or the core reports no port.
  bool applyLocal(const std::string& yaml) {
    addProfile(1, ProfileType::file, yaml);
    container->notifier(currentProfileIdProvider).setValue(1);
    ApplyOptions options;
    if (!await(container->notifier(setupActionProvider).applyProfile(options))) return false;
    int port = 0;
    std::ifstream(portFile) >> port;
    if (port <= 0) return false;
    request.setReader([port] {
      return std::optional<desktop::CoreProxyContext>({true, false, port, false, {}, {}});
    });
    return true;
  }
  std::string url(const std::string& path) {
    // "localhost", not 127.0.0.1: the download client sends loopback addresses direct.
    return "http://localhost:" + std::to_string(origin.port()) + path;
  }
  ProfilesAction& profilesAction() { return container->notifier(profilesActionProvider); }
  ProxiesAction& proxiesAction() { return container->notifier(proxiesActionProvider); }

  // First: the origin's server needs the event loop when it is made, or it never accepts.
  struct BridgeFirst {
    BridgeFirst() { ensureBridge(); }
  } bridgeFirst;
  ScratchFolder scratch;
  std::filesystem::path portFile;
  std::unique_ptr<CoreService> service;
  std::unique_ptr<AppPath> paths;
  std::unique_ptr<CoreController> controller;
  desktop::Request request;
  SubscriptionOrigin origin;
  std::shared_ptr<ActionPorts> ports = std::make_shared<ActionPorts>();
  std::vector<Profile> profiles;
  std::unique_ptr<state::Container> container;
  state::Subscription keep;
};

}  // namespace tw::core::test
