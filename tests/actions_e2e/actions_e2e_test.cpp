// The actions against the real TarnwickCore: a file profile and a client-built one applied, a
// repeat apply that sends nothing, a runtime update, and the exit; checked against the core's frame
// trace.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../core/core_e2e_fixture.h"
#include "../core/core_handler_over.h"
#include "base/app_path.h"
#include "core/core_controller.h"
#include "core/desktop/direct_core_launcher.h"
#include "actions/core_action.h"
#include "actions/proxies_action.h"
#include "actions/setup_action.h"
#include "actions/system_action.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/core_handler.h"
#include "providers/global_state.h"
#include "yaml/yaml_json.h"
#include "yaml/yaml_reader.h"

namespace tw::core::test {
namespace {

// Returns the whole text of a file in the actions test data folder. A name that cannot be opened
// gives an empty string, not an error.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(TW_TEST_DATA_DIR) + "/actions/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets its own running core. SetUp builds from the core outwards (launcher, service,
// controller, ports, container), and TearDown takes the same chain apart. Tests add profiles,
// drive the actions, then read the trace or the written configuration.
class ActionsE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureBridge();
    ::setenv("TARNWICK_CORE_TRACE", (scratch.path() / "trace.jsonl").c_str(), 1);
    const std::string socket = (scratch.path() / "core.sock").string();
    auto direct = std::make_shared<DirectCoreLauncher>(corePath(), [](const std::string&) {});
    // The socket path is captured by value because the callback may run after SetUp has returned
    // and its locals are gone.
    auto lifecycle = std::make_unique<DesktopCoreLifecycle>(
        HelperLauncherResolver(direct), [socket] { return IpcCoreTransport::create(socket); });
    CoreRpcClient::Options options;
    options.spillFolder = scratch.path() / "responses";
    // Events from the core are dropped here, so a test sees only what the actions themselves put
    // into the container.
    service =
        std::make_unique<CoreService>(std::move(lifecycle), std::move(options), [](CoreEvent) {});
    paths = std::make_unique<AppPath>(scratch.path(), scratch.path(), scratch.path() / "tmp");
    CoreController::Paths corePaths;
    corePaths.homeDir = scratch.path();
    corePaths.loadAsset = [](const std::string& name) { return "asset " + name; };
    // The controller finds a profile through the same AppPath call that addProfile writes with, so
    // id 2 leads both to getProfilePath("2").
    corePaths.profilePath = [this](const std::string& id) { return paths->getProfilePath(id); };
    controller = std::make_unique<CoreController>(*service, std::move(corePaths));

    ports->paths = paths.get();
    // The list is read at each call, so profiles added after SetUp are seen.
    ports->data.profiles = [this] { return profiles; };
    // Stands in for the database. Only id 2 gets the custom type and a rule; id 1, or no id at
    // all, keeps the SetupState defaults, since an empty optional never equals 2.
    ports->data.setupState = [](std::optional<int64_t> id) {
      SetupState s;
      s.profileId = id;
      if (id == 2) {
        s.profileType = ProfileType::custom;
        s.rules.push_back(Rule::parse("DOMAIN,example.com,DIRECT"));
      }
      return async::makeReadyFuture(s);
    };
    ports->data.appProxiesPayload = [](const SetupState&) { return Json::array(); };
    // The neighbours this test does not exercise answer at once.
    ports->data.gatewayFetchFor = [](const Profile&) { return ProfileFetch(); };
    ports->neighbours.updateGroups = [] { return async::makeReadyFuture(); };
    ports->neighbours.cancelDelayTests = [] {};
    ports->desktop.saveConfig = [](const Config&) { return async::makeReadyFuture(); };
    ports->desktop.bootGuardExit = [] { return async::makeReadyFuture(); };
    ports->desktop.closeDatabase = [] { return async::makeReadyFuture(); };
    // A const view of the same object, not a copy. Changes made later through `ports`, by
    // bindProxiesPorts or by a test that replaces setupState, are therefore seen through the
    // provider too.
    std::shared_ptr<const ActionPorts> frozen = ports;
    std::shared_ptr<CoreHandler> handler = std::make_shared<HandlerOver>(*controller);
    container = std::make_unique<state::Container>(std::vector<state::Override>{
        coreFacadeProvider.overrideWithValue(makeControllerFacade(*controller)),
        coreHandlerProvider.overrideWithValue(handler),
        proxiesCoreProvider.overrideWithValue(makeControllerProxiesCore(*controller)),
        actionPortsProvider.overrideWithValue(frozen)});
    // Has to wait for the container it binds to, which in turn was given the ports before they
    // were complete.
    bindProxiesPorts(*ports, *container);
    // The callback does nothing; the subscription is what matters, as it keeps configProvider
    // listened to until TearDown drops it.
    keep = container->listen(configProvider, [](const Config*, const Config&) {});
    // A port of the system's choice: tests run side by side, and 7890 may be taken.
    container->notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
      p.mixedPort = 0;
      return p;
    });
    globalState().container = container.get();
    // This state is global to the process, so a digest left by an earlier test must not be taken
    // for a configuration this core has received.
    globalState().appliedConfigMd5.reset();

    await(container->notifier(coreActionProvider).startCore());
    ASSERT_EQ(container->read(coreStatusProvider), CoreStatus::connected);
  }
  // The core is closed while the container and the service still exist. The subscription goes
  // before the container it belongs to, and the global pointer is cleared so that it does not
  // outlive its target.
  void TearDown() override {
    await(controller->close());
    keep = {};
    container.reset();
    globalState().container = nullptr;
    ::unsetenv("TARNWICK_CORE_TRACE");
  }

  // Stores the profile in the list and its text on disk. Empty text still creates an empty file.
  // The temporary stream closes at the end of its statement, so the text is written out before an
  // apply can read it.
  void addProfile(int64_t id, ProfileType type, const std::string& yaml) {
    Profile p;
    p.id = id;
    p.type = type;
    profiles.push_back(p);
    const auto file = paths->getProfilePath(std::to_string(id));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << yaml;
  }
  SetupAction& setup() { return container->notifier(setupActionProvider); }
  bool apply() {
    ApplyOptions options;
    return await(setup().applyProfile(options));
  }
  // The methods the core received, in order, from its trace.
  std::vector<std::string> received() {
    // The trace is read from its start at each call, so the result covers the whole test so far,
    // not just the calls since the last look.
    std::ifstream in(scratch.path() / "trace.jsonl");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
      // Parsing without exceptions turns a malformed or half-written line into a value that is not
      // an object, which the next check skips, along with frames that carry no method.
      const Json frame = Json::parse(line, nullptr, false);
      if (frame.is_object() && frame.contains("method"))
        out.push_back(frame["method"].get<std::string>());
    }
    return out;
  }
  // Keeps order and repeats, so a caller can check both the sequence and the number of calls.
  std::vector<std::string> receivedOf(const std::set<std::string>& names) {
    std::vector<std::string> out;
    for (auto& m : received()) {
      if (names.contains(m)) out.push_back(m);
    }
    return out;
  }

  // Declared first and so destroyed last: the folder with the socket, trace and profiles outlasts
  // everything below that uses it.
  ScratchFolder scratch;
  std::unique_ptr<CoreService> service;
  std::unique_ptr<AppPath> paths;
  std::unique_ptr<CoreController> controller;
  std::shared_ptr<ActionPorts> ports = std::make_shared<ActionPorts>();
  std::vector<Profile> profiles;
  std::unique_ptr<state::Container> container;
  state::Subscription keep;
};

TEST_F(ActionsE2e, ApplySwitchUpdateAndExitReachTheCoreInOrder) {
  addProfile(1, ProfileType::url, fixture("subscription.yaml"));
  addProfile(2, ProfileType::custom, "");
  container->notifier(currentProfileIdProvider).setValue(1);

  ASSERT_TRUE(apply());
  // For a url profile the client writes no configuration file of its own.
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "config.yaml"));
  ASSERT_TRUE(apply());  // unchanged inputs: nothing is sent
  const std::set<std::string> watched{"getProfileBase", "setupConfig", "updateConfig"};
  // The repeat apply does ask for the profile's base again, which is the last entry, but no second
  // setupConfig follows it.
  EXPECT_EQ(receivedOf(watched),
            (std::vector<std::string>{"getProfileBase", "setupConfig", "getProfileBase"}));

  // A runtime-only change goes through updateConfig, without a set-up.
  container->notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.logLevel = LogLevel::debug;
    return p;
  });
  await(setup().updateConfig());

  // Switching to the client-built profile: a full set-up with the whole configuration written.
  container->notifier(initProvider).setValue(true);
  container->notifier(currentProfileIdProvider).setValue(2);
  ASSERT_TRUE(await(setup().fullSetup()));
  std::ifstream config(scratch.path() / "config.yaml");
  std::stringstream text;
  text << config.rdbuf();
  // The rule can only have come from the setupState port, because the file of profile 2 is empty.
  EXPECT_NE(text.str().find("DOMAIN,example.com,DIRECT"), std::string::npos);

  // The first three entries are the earlier ones, as the trace accumulates. The switch adds a
  // single setupConfig and no getProfileBase.
  EXPECT_EQ(receivedOf(watched),
            (std::vector<std::string>{"getProfileBase", "setupConfig", "getProfileBase",
                                      "updateConfig", "setupConfig"}));

  await(container->notifier(systemActionProvider).handleExit(false));
  EXPECT_TRUE(container->notifier(systemActionProvider).exitCoordinator()->started());
}

// What a custom profile's DNS, NTP and sniffer pages store reaches the configuration the core
// is set up with, and the core takes it.
TEST_F(ActionsE2e, ACustomProfilesDnsNtpAndSnifferEntriesReachTheCore) {
  addProfile(2, ProfileType::custom, "");
  ProfileOverrides o;
  // The key sets name the fields that are overridden, and the values are stored beside them, so
  // both have to be filled in.
  o.dnsOverrideKeys = {DnsOverrideKey::enhancedMode, DnsOverrideKey::fakeIpRange};
  o.dns.enhancedMode = DnsMode::fakeIp;
  o.dns.fakeIpRange = "198.18.0.1/15";
  o.ntpOverrideKeys = {NtpOverrideKey::enable, NtpOverrideKey::port};
  o.ntp.enable = true;
  o.ntp.port = 1230;
  o.snifferOverrideKeys = {SnifferOverrideKey::enable, SnifferOverrideKey::sniffHttp};
  o.sniffer.enable = true;
  // withSniff returns a changed copy, so its result is assigned back; the enable flag set just
  // before has to survive this.
  o.sniffer = o.sniffer.withSniff(SnifferOverrideKey::sniffHttp, {{"80", "8080-8880"}, false});
  // The profile as the database gives it to the set-up.
  profiles.back().overrides = o;
  // Replaces the port from SetUp for every id. The overrides are captured by value, so the
  // callback does not depend on this test's local.
  ports->data.setupState = [o](std::optional<int64_t> id) {
    SetupState s;
    s.profileId = id;
    s.profileType = ProfileType::custom;
    s.overrides = o;
    s.rules.push_back(Rule::parse("MATCH,DIRECT"));
    return async::makeReadyFuture(s);
  };
  container->notifier(initProvider).setValue(true);
  container->notifier(currentProfileIdProvider).setValue(2);
  ASSERT_TRUE(await(setup().fullSetup()));

  std::ifstream in(scratch.path() / "config.yaml");
  std::stringstream text;
  text << in.rdbuf();
  // Parsed rather than searched as text, so that nesting and types count: 1230 has to be a number
  // and true a boolean.
  const Json config = yamlToJson(loadYaml(text.str()));
  EXPECT_EQ(config["dns"]["enhanced-mode"], "fake-ip") << text.str();
  EXPECT_EQ(config["dns"]["fake-ip-range"], "198.18.0.1/15");
  EXPECT_EQ(config["ntp"]["enable"], true);
  EXPECT_EQ(config["ntp"]["port"], 1230);
  EXPECT_EQ(config["sniffer"]["enable"], true);
  const Json& http = config["sniffer"]["sniff"]["HTTP"];
  // The single port and the range both stay strings, in the order they were given.
  EXPECT_EQ(http["ports"], Json::array({"80", "8080-8880"})) << http.dump();
  EXPECT_EQ(http["override-destination"], false);
  EXPECT_EQ(receivedOf({"setupConfig"}).size(), 1u) << "the core took the set-up";
}

}  // namespace
}  // namespace tw::core::test
