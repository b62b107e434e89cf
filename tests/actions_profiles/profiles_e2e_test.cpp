// Profiles and proxy groups against the real TarnwickCore: an applied profile's groups reach the
// groups holder, and a subscription is downloaded through the core's mixed port, checked by the
// core and stored; a server that is down or a broken profile leaves the good file in place.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../core/core_e2e_fixture.h"
#include "common/base/app_path.h"
#include "common/desktop/request.h"
#include "core/core_controller.h"
#include "core/desktop/direct_core_launcher.h"
#include "providers/actions/core_action.h"
#include "providers/actions/profile_downloader.h"
#include "providers/actions/profiles_action.h"
#include "providers/actions/proxies_action.h"
#include "providers/actions/setup_action.h"
#include "providers/app/runtime_providers.h"
#include "providers/app/updating_keys.h"
#include "providers/config/settings_providers.h"
#include "providers/core_handler.h"
#include "providers/global_state.h"
#include "providers/state/proxies/delay_holders.h"
#include "subscription_origin.h"

namespace tw::core::test {
namespace {

class HandlerOver : public CoreHandler {
 public:
  explicit HandlerOver(CoreController& c) : c_(c) {}
  async::Future<std::vector<ExternalProvider>> getExternalProviders() override {
    return c_.getExternalProviders();
  }

 private:
  CoreController& c_;
};

constexpr const char* kLocal = R"(mixed-port: 0
mode: rule
proxies:
  - {name: node, type: ss, server: 127.0.0.1, port: 9, cipher: aes-128-gcm, password: x}
proxy-groups:
  - {name: Proxy, type: select, proxies: [DIRECT, node]}
rules:
  - MATCH,DIRECT
)";

constexpr const char* kRemote = R"(proxies:
  - {name: far, type: ss, server: 192.0.2.7, port: 8388, cipher: aes-128-gcm, password: y}
proxy-groups:
  - {name: Remote, type: select, proxies: [far, DIRECT]}
rules:
  - MATCH,Remote
)";

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProfilesE2e : public ::testing::Test {
 protected:
  void SetUp() override {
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
    container = std::make_unique<state::Container>(std::vector<state::Override>{
        coreFacadeProvider.overrideWithValue(makeControllerFacade(*controller)),
        coreHandlerProvider.overrideWithValue(handler),
        proxiesCoreProvider.overrideWithValue(makeControllerProxiesCore(*controller)),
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
    ASSERT_EQ(container->read(coreStatusProvider), CoreStatus::connected);
  }
  void TearDown() override {
    await(controller->close());
    keep = {};
    container.reset();
    globalState().container = nullptr;
    ::unsetenv("TARNWICK_CORE_PORT_FILE");
  }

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
  // Applies the local profile and routes downloads through the mixed port the core bound.
  void applyLocal() {
    addProfile(1, ProfileType::file, kLocal);
    container->notifier(currentProfileIdProvider).setValue(1);
    ApplyOptions options;
    ASSERT_TRUE(await(container->notifier(setupActionProvider).applyProfile(options)));
    int port = 0;
    std::ifstream(portFile) >> port;
    ASSERT_GT(port, 0);
    request.setReader([port] {
      return std::optional<desktop::CoreProxyContext>({true, false, port, false, {}, {}});
    });
  }
  std::vector<std::string> groupNames() {
    std::vector<std::string> names;
    for (const auto& g : container->read(groupsProvider)) names.push_back(g.name);
    return names;
  }
  std::string url(const std::string& path) {
    // "localhost", not 127.0.0.1: the download client sends loopback addresses direct.
    return "http://localhost:" + std::to_string(origin.port()) + path;
  }
  ProfilesAction& profilesAction() { return container->notifier(profilesActionProvider); }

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

TEST_F(ProfilesE2e, AnAppliedProfileShowsItsGroups) {
  applyLocal();
  const std::vector<Group> groups = container->read(groupsProvider);
  ASSERT_EQ(groupNames(), (std::vector<std::string>{"Proxy", "GLOBAL"}));
  std::vector<std::string> members;
  for (const auto& m : groups[0].all) members.push_back(m.name);
  EXPECT_EQ(members, (std::vector<std::string>{"DIRECT", "node"}));

  // A switch reaches the core and the reloaded groups show it.
  auto& proxies = container->notifier(proxiesActionProvider);
  await(proxies.changeProxy("Proxy", "node"));
  await(proxies.updateGroups());
  EXPECT_EQ(container->read(groupsProvider)[0].now, std::optional<std::string>("node"));

  // A delay test through the core reaches the delay store at the next flush.
  origin.answers["/generate_204"] = {"", {}};
  const std::string testUrl = url("/generate_204");
  await(proxies.delayTest({groups[0].all[0]}, testUrl));
  spinUntil([&] { return !container->read(delayDataSourceProvider).empty(); });
  const auto& delays = container->read(delayDataSourceProvider);
  ASSERT_TRUE(delays.contains(testUrl));
  ASSERT_TRUE(delays.at(testUrl).contains("DIRECT"));
  EXPECT_TRUE(delays.at(testUrl).at("DIRECT").has_value());
}

TEST_F(ProfilesE2e, ASubscriptionIsDownloadedThroughTheCoreCheckedAndStored) {
  applyLocal();
  origin.answers["/sub"] = {kRemote,
                            {{"subscription-userinfo", "upload=5; download=6; total=100; expire=0"},
                             {"content-disposition", "attachment; filename=\"remote.yaml\""}}};
  addProfile(3, ProfileType::url, "", url("/sub"));
  await(profilesAction().updateProfile(profiles.back(), true));

  const Profile& stored = profiles.back();
  EXPECT_EQ(stored.label, "remote.yaml");
  ASSERT_TRUE(stored.subscriptionInfo.has_value());
  EXPECT_EQ(stored.subscriptionInfo->download, 6);
  EXPECT_TRUE(stored.lastUpdateDate.has_value());
  EXPECT_EQ(readText(paths->getProfilePath("3")), kRemote);
  ASSERT_EQ(origin.heads.size(), 1u);
  EXPECT_NE(origin.heads[0].find("tarnwick-test/1"), std::string::npos);

  // Made current and applied, its groups reach the holder.
  container->notifier(currentProfileIdProvider).setValue(3);
  ApplyOptions options;
  ASSERT_TRUE(await(container->notifier(setupActionProvider).applyProfile(options)));
  EXPECT_EQ(groupNames(), (std::vector<std::string>{"Remote", "GLOBAL"}));
}

TEST_F(ProfilesE2e, ABrokenProfileOrADownServerKeepsTheGoodFile) {
  applyLocal();
  addProfile(3, ProfileType::url, kRemote, url("/broken"));
  origin.answers["/broken"] = {"proxies: [\n  - {name: x\n", {}};
  auto broken = profilesAction().updateProfile(profiles.back(), true);
  spinUntil([&] { return broken.isReady(); });
  EXPECT_TRUE(broken.hasError());
  broken.ignore();
  EXPECT_EQ(readText(paths->getProfilePath("3")), kRemote);
  EXPECT_FALSE(profiles.back().lastUpdateDate.has_value());

  origin.close();
  auto down = profilesAction().updateProfile(profiles.back(), true);
  spinUntil([&] { return down.isReady(); });
  EXPECT_TRUE(down.hasError());
  down.ignore();
  EXPECT_EQ(readText(paths->getProfilePath("3")), kRemote);
  EXPECT_TRUE(container->read(updatingKeysProvider).empty());
}

}  // namespace
}  // namespace tw::core::test
