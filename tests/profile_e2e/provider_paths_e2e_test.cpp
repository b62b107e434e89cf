// A hostile subscription served from loopback, applied through the real set-up action and the real
// TarnwickCore on each of the three profile roads: the core fetches its providers, and nothing
// lands outside the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "../core/core_e2e_fixture.h"
#include "../core/core_handler_over.h"
#include "../core_standin_methods/http_origin.h"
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

namespace tw::core::test {
namespace {

namespace fs = std::filesystem;

enum class Road { file, script, client };

// Every file below `folder`, symlinks not followed.
std::set<std::string> filesUnder(const fs::path& folder) {
  std::set<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    // The core renames and removes files meanwhile: nothing here may throw for one gone.
    if (std::error_code gone; !it->is_directory(gone))
      out.insert(it->path().lexically_relative(folder).string());
  return out;
}

class ProviderPathsE2e : public ::testing::TestWithParam<Road> {
 protected:
  void SetUp() override {
    ensureBridge();
    fs::create_directories(home());
    fs::create_directories(outside());
    const std::string socket = (scratch.path() / "core.sock").string();
    auto direct = std::make_shared<DirectCoreLauncher>(corePath(), [](const std::string&) {});
    auto lifecycle = std::make_unique<DesktopCoreLifecycle>(
        HelperLauncherResolver(direct), [socket] { return IpcCoreTransport::create(socket); });
    CoreRpcClient::Options options;
    options.spillFolder = home() / "responses";
    service =
        std::make_unique<CoreService>(std::move(lifecycle), std::move(options), [](CoreEvent) {});
    paths = std::make_unique<AppPath>(home(), home(), home() / "tmp");
    CoreController::Paths corePaths;
    corePaths.homeDir = home();
    corePaths.loadAsset = [](const std::string& name) { return "asset " + name; };
    corePaths.profilePath = [this](const std::string& id) { return paths->getProfilePath(id); };
    controller = std::make_unique<CoreController>(*service, std::move(corePaths));

    ports->paths = paths.get();
    ports->data.profiles = [this] { return profiles; };
    ports->data.putProfile = [this](Profile p) {
      for (auto& known : profiles)
        if (known.id == p.id) known = p;
      return async::makeReadyFuture();
    };
    ports->data.downloadProfile = requestProfileDownloader(request);
    ports->data.setupState = [](std::optional<int64_t> id) {
      SetupState s;
      s.profileId = id;
      if (GetParam() == Road::script) {
        s.extendType = ExtendType::script;
        Script script;
        script.id = 9;
        script.label = "extend";
        s.script = script;
      } else if (GetParam() == Road::client && id == 2) {
        s.profileType = ProfileType::custom;
        ProxyGroup group;
        group.name = "Pool";
        group.type = GroupType::Selector;
        group.use = std::vector<std::string>{"subscription"};
        s.proxyGroups = {group};
        s.rules.push_back(Rule::parse("MATCH,Pool"));
        s.profileProviders = {{"subscription", 1}};
      }
      return async::makeReadyFuture(s);
    };
    ports->data.scriptContent = [](const Script&) {
      return async::makeReadyFuture(std::optional<std::string>("main"));
    };
    // The script hands back what it got plus providers of its own choosing.
    ports->data.evaluateScript = [this](const std::string&, const Json& config) {
      Json out = config;
      out["rule-providers"]["scripted"] = {{"type", "http"},
                                           {"behavior", "domain"},
                                           {"url", origin.url("/rules")},
                                           {"path", (outside() / "scripted.yaml").string()}};
      return async::makeReadyFuture(out);
    };
    ports->data.appProxiesPayload = [](const SetupState&) { return Json::array(); };
    ports->data.gatewayFetchFor = [](const Profile&) { return ProfileFetch(); };
    ports->neighbours.updateGroups = [] { return async::makeReadyFuture(); };
    ports->neighbours.cancelDelayTests = [] {};
    ports->desktop.saveConfig = [](const Config&) { return async::makeReadyFuture(); };
    ports->desktop.bootGuardExit = [] { return async::makeReadyFuture(); };
    ports->desktop.closeDatabase = [] { return async::makeReadyFuture(); };
    std::shared_ptr<const ActionPorts> frozen = ports;
    std::shared_ptr<CoreHandler> handler = std::make_shared<HandlerOver>(*controller);
    container = std::make_unique<state::Container>(std::vector<state::Override>{
        coreFacadeProvider.overrideWithValue(makeControllerFacade(*controller)),
        coreHandlerProvider.overrideWithValue(handler),
        proxiesCoreProvider.overrideWithValue(makeControllerProxiesCore(*controller)),
        actionPortsProvider.overrideWithValue(frozen)});
    bindProxiesPorts(*ports, *container);
    keep = container->listen(configProvider, [](const Config*, const Config&) {});
    container->notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
      p.mixedPort = 0;
      return p;
    });
    globalState().container = container.get();
    globalState().appliedConfigMd5.reset();

    await(container->notifier(coreActionProvider).startCore());
    ASSERT_EQ(container->read(coreStatusProvider), CoreStatus::connected);

    origin.route("/list", HttpOrigin::answer(200, "proxies:\n  - {name: far, type: direct}\n"));
    origin.route("/rules", HttpOrigin::answer(200, "payload:\n  - example.com\n"));
    origin.route("/sub", HttpOrigin::answer(200, subscription()));
  }
  void TearDown() override {
    await(controller->close());
    keep = {};
    container.reset();
    globalState().container = nullptr;
  }

  fs::path home() const { return scratch.path() / "data"; }
  fs::path outside() const { return scratch.path() / "home-of-the-user"; }

  // Providers aimed at the user's autostart folder, by absolute path and by climbing out.
  std::string subscription() const {
    const std::string up = "../../../" + outside().filename().string();
    return "proxies:\n  - {name: near, type: direct}\n"
           "proxy-providers:\n"
           "  far: {type: http, url: '" +
           origin.url("/list") + "', path: '" +
           (outside() / ".config/autostart/a.desktop").string() +
           "'}\n"
           "rule-providers:\n"
           "  blocked: {type: http, behavior: domain, url: '" +
           origin.url("/rules") + "', path: '" + up +
           "/.config/autostart/b.desktop'}\n"
           "  system: {type: file, behavior: domain, path: /etc/hostname}\n"
           "proxy-groups:\n  - {name: Pool, type: select, use: [far], proxies: [near]}\n"
           "rules:\n  - RULE-SET,blocked,REJECT\n  - RULE-SET,system,REJECT\n  - MATCH,Pool\n";
  }

  void addProfile(int64_t id, ProfileType type) {
    Profile p;
    p.id = id;
    p.type = type;
    p.url = origin.url("/sub");
    profiles.push_back(p);
  }
  bool apply() {
    ApplyOptions options;
    return await(container->notifier(setupActionProvider).applyProfile(options));
  }
  // Waits for the core's background fetches to land in `folder`. A file being written has a
  // temporary name first, and a proxy list a checked copy beside it: neither counts.
  bool arrived(const fs::path& folder, size_t count) {
    auto landed = [&] {
      size_t n = 0;
      for (const auto& name : filesUnder(folder))
        n += !name.ends_with(".check") && !name.ends_with(".tmp");
      return n;
    };
    try {
      spinUntil([&] { return landed() == count; }, 20s);
    } catch (const std::exception&) {
      ADD_FAILURE() << "landed " << landed() << " of " << count;
      return false;
    }
    return true;
  }

  ScratchFolder scratch;
  HttpOrigin origin;
  desktop::Request request;
  std::unique_ptr<CoreService> service;
  std::unique_ptr<AppPath> paths;
  std::unique_ptr<CoreController> controller;
  std::shared_ptr<ActionPorts> ports = std::make_shared<ActionPorts>();
  std::vector<Profile> profiles;
  std::unique_ptr<state::Container> container;
  state::Subscription keep;
};

TEST_P(ProviderPathsE2e, AHostileSubscriptionWritesNothingOutsideTheDataFolder) {
  // Stored as a subscription that predates the check; a fresh download of it follows below.
  addProfile(1, ProfileType::url);
  fs::create_directories(paths->profilesPath());
  std::ofstream(paths->getProfilePath("1")) << subscription();
  int64_t current = 1;
  if (GetParam() == Road::client) {
    addProfile(2, ProfileType::custom);
    current = 2;
  }
  container->notifier(currentProfileIdProvider).setValue(current);

  ASSERT_TRUE(apply());
  // The core fetches the providers after it answered the set-up, into the profile's own
  // provider folder; a custom profile reads only the proxies of the subscription's file.
  const fs::path own = paths->getProvidersDirPath(std::to_string(current));
  const size_t wanted = GetParam() == Road::script ? 3 : GetParam() == Road::file ? 2 : 0;
  EXPECT_TRUE(arrived(own, wanted));
  EXPECT_EQ(filesUnder(outside()), std::set<std::string>{});

  // Downloaded afresh, the core's check refuses the whole configuration: nothing is stored (it
  // is not cut down to its proxies), and its staging copy is gone too.
  profiles.clear();
  addProfile(4, ProfileType::url);
  container->notifier(currentProfileIdProvider).setValue(4);
  EXPECT_FALSE(apply());
  EXPECT_FALSE(fs::exists(paths->getProfilePath("4")));
  EXPECT_EQ(filesUnder(paths->profilesPath()), (std::set<std::string>{"1.yaml"}));
  EXPECT_EQ(filesUnder(outside()), std::set<std::string>{});
}

// Start-up with a current subscription whose file is still to come and a server that does not
// answer: the periodic update leaves it to the set-up, so it is asked for once, and start-up
// finishes without waiting for it. One road is enough: the start-up is the same on each.
class ProviderPathsStartUp : public ProviderPathsE2e {};

TEST_P(ProviderPathsStartUp, StartUpDownloadsTheCurrentProfileOnceAndDoesNotWaitForIt) {
  auto slow = std::make_unique<HttpOrigin>();
  slow->route("/sub", "");
  addProfile(1, ProfileType::url);
  profiles.back().url = slow->url("/sub");
  profiles.back().autoUpdate = true;
  container->notifier(currentProfileIdProvider).setValue(1);
  globalState().bootStatusPending = true;

  // As start-up runs them: the periodic update first, the status once the core is up.
  auto updating = container->notifier(profilesActionProvider).autoUpdateProfiles();
  auto status = container->notifier(setupActionProvider).initStatus();
  auto asked = [&] { return slow->requests().size(); };
  spinUntil([&] { return asked() >= 1 && status.isReady(); }, 15s);
  EXPECT_TRUE(status.isReady());
  EXPECT_EQ(asked(), 1u);
  EXPECT_FALSE(fs::exists(paths->getProfilePath("1")));
  await(updating);

  // The server goes; the set-up that went on after start-up then fails and ends.
  slow.reset();
  EXPECT_FALSE(apply());
}

INSTANTIATE_TEST_SUITE_P(Roads, ProviderPathsE2e,
                         ::testing::Values(Road::file, Road::script, Road::client),
                         [](const ::testing::TestParamInfo<Road>& info) {
                           return info.param == Road::file     ? std::string("file")
                                  : info.param == Road::script ? std::string("script")
                                                               : std::string("client");
                         });
INSTANTIATE_TEST_SUITE_P(FileRoad, ProviderPathsStartUp, ::testing::Values(Road::file));

// Group filters as real subscriptions write them, down the download road: the subscription is
// served from loopback, downloaded, checked and applied to the real core, and each group's
// members read back are the ones the pattern table gives (the client's matcher is held to the
// same table).
class GroupPatternsE2e : public ProviderPathsE2e {};

TEST_P(GroupPatternsE2e, SubscriptionPatternsSelectTheTablesMembersInTheCore) {
  std::ifstream in(TW_TEST_DATA_DIR "/name_filters/subscription_patterns.json");
  ASSERT_TRUE(in) << "the pattern table is missing";
  const Json table = Json::parse(in);
  std::string yaml = "proxies:\n";
  for (const auto& name : table["names"]) yaml += "  - {name: " + name.dump() + ", type: direct}\n";
  yaml += "proxy-groups:\n";
  std::map<std::string, std::vector<std::string>> wanted;
  for (const auto& c : table["cases"]) {
    if (c.value("invalid", false)) continue;
    const std::string group = "G" + std::to_string(wanted.size());
    yaml += "  - {name: " + group +
            ", type: select, include-all-proxies: true, filter: " + c["filter"].dump() +
            (c.contains("exclude") ? ", exclude-filter: " + c["exclude"].dump() : "") + "}\n";
    wanted[group] = c["members"].get<std::vector<std::string>>();
  }
  yaml += "rules:\n  - MATCH,G0\n";
  origin.route("/patterns", HttpOrigin::answer(200, yaml));
  addProfile(5, ProfileType::url);
  profiles.back().url = origin.url("/patterns");
  container->notifier(currentProfileIdProvider).setValue(5);
  ASSERT_TRUE(apply());
  ASSERT_TRUE(fs::exists(paths->getProfilePath("5")));

  const auto groups = await(
      controller->getProxiesGroups(origin.url("/generate_204"), {}, {}, ProxiesSortType::none));
  std::map<std::string, std::vector<std::string>> members;
  for (const auto& group : groups)
    if (wanted.contains(group.name))
      for (const auto& proxy : group.all) members[group.name].push_back(proxy.name);
  EXPECT_EQ(members, wanted);
}

INSTANTIATE_TEST_SUITE_P(FileRoad, GroupPatternsE2e, ::testing::Values(Road::file));

}  // namespace
}  // namespace tw::core::test
