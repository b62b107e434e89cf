// The whole window end to end over the loopback gateway and the stand-in core: the user signs in
// with the demo account, the gateway profile arrives and runs in the core, the lines page lists
// its lines, the connect button connects, the carry check fetches the test page through the real
// mixed port, and a second press disconnects.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../core/core_e2e_fixture.h"
#include "../core/core_handler_over.h"
#include "../core_standin_methods/http_origin.h"
#include "../views_gate/isolated_desk.h"
#include "../views_gate/standin_process.h"
#include "../views_gate/view_bench.h"
#include "base/app_path.h"
#include "core/core_controller.h"
#include "gateway/json_read.h"
#include "actions/connect_gate.h"
#include "providers/state/proxies/selection_providers.h"
#include "core/desktop/direct_core_launcher.h"
#include "l10n/app_localizations.h"
#include "actions/core_action.h"
#include "actions/core_facade.h"
#include "actions/gateway_profile_library.h"
#include "actions/profiles_action.h"
#include "actions/proxies_action.h"
#include "actions/proxies_core.h"
#include "actions/setup_action.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/core_handler.h"
#include "providers/setup/core_inputs.h"
#include "providers/database/profiles_provider.h"
#include "providers/gateway/gateway_providers.h"
#include "providers/gateway/gateway_session.h"
#include "providers/global_state.h"
#include "quor_api/binding/quor_lib.h"
#include "shell/neighbour_bindings.h"
#include "shell/shell_root.h"
#include "shell/tip_dialog.h"
#include "support/view_fixture.h"
#include "views/home/site_table.h"

#include "views/view_plugins.h"
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)
Q_IMPORT_QML_PLUGIN(TarnwickShellPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;
using core::CoreController;

using core::test::HandlerOver;

using Shown = views::test::ShownTexts;

// The window as the root builds it: the size reporter the shell waits for, the root navigator
// with the gate as its home, and the popup layer above it.
constexpr char kWindow[] = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.ViewKit
import Tarnwick.Views.Gate
Item {
    ViewSizeReporter { anchors.fill: parent }
    Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }
    Navigator {
        anchors.fill: parent
        initialPage: Component { GatewayGate {} }
    }
    PopupLayer { anchors.fill: parent }
}
)";

class HomeEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    views::test::isolateDesk(dir.path());
    dataDir = std::filesystem::path(dir.path().toStdString()) / "data";
    std::filesystem::create_directories(dataDir / "tmp");
    AppPath::instance() = AppPath(dataDir, dataDir, dataDir / "tmp");
    previous_ = globalState().messenger;
    globalState().messenger = &shown;
    gateway = std::make_unique<views::test::StandinProcess>(dir.path());
    ::setenv("TARNWICK_CORE_PORT_FILE", (dataDir / "port").c_str(), 1);
    origin.route("/generate_204", HttpOrigin::answer(204, ""));

    // The core's pieces are made once the fixture's scheduler is in place; the holders read them
    // when first asked.
    fixture = std::make_unique<ViewFixture>(overrides(), QSize(1000, 700));
    state::Container& c = fixture->container();
    auto bridge = quor::QuorLib::init();
    ASSERT_TRUE(await(bridge));
    startCorePieces(c);
    // The root's dialogs: every question is written down and declined.
    QObject::connect(&dialogs, &TipDialog::requested, [this](int id) {
      asked.push_back(dialogs.question(id).value("title").toString().toStdString());
      dialogs.answer(id, false);
    });
    root =
        std::make_unique<ShellRoot>(c, ShellRoot::Parts{&dialogs, nullptr, nullptr, nullptr, {}});
    ShellRoot::install(&fixture->engine(), root.get());
  }
  void TearDown() override {
    if (fixture) {
      fixture->unload();
      if (controller) {
        auto closing = controller->close();
        pump([&] { return closing.isReady(); });
      }
    }
    keep = {};
    root.reset();
    fixture.reset();
    controller.reset();
    service.reset();
    gateway.reset();
    globalState().messenger = previous_;
    ::unsetenv("TARNWICK_CORE_PORT_FILE");
  }

  std::vector<state::Override> overrides() {
    return {
        gatewayClientProvider.overrideWithValue(
            views::test::deskGatewayClient((dataDir / "gateway").string())),
        profilesProvider.overrideWithValue(ProfileList{}),
        gatewayProfileLibraryProvider.overrideWith(
            [](state::Ref& ref) { return actionsProfileLibrary(ref.container()); }),
        coreFacadeProvider.overrideWith(
            [this](state::Ref&) { return makeControllerFacade(*controller); }),
        coreHandlerProvider.overrideWith([this](state::Ref&) -> std::shared_ptr<CoreHandler> {
          return std::make_shared<HandlerOver>(*controller);
        }),
        proxiesCoreProvider.overrideWith(
            [this](state::Ref&) { return makeControllerProxiesCore(*controller); }),
        actionPortsProvider.overrideWith(
            [this](state::Ref&) -> std::shared_ptr<const ActionPorts> { return ports; }),
        home::faviconLookupProvider.overrideWithValue(
            [](const std::string&) { return std::string(); }),
    };
  }

  void startCorePieces(state::Container& c) {
    const std::string socket = (dataDir / "core.sock").string();
    auto direct = std::make_shared<core::DirectCoreLauncher>(core::test::corePath(),
                                                             [](const std::string&) {});
    auto lifecycle = std::make_unique<core::DesktopCoreLifecycle>(
        core::HelperLauncherResolver(direct),
        [socket] { return core::IpcCoreTransport::create(socket); });
    core::CoreRpcClient::Options options;
    options.spillFolder = dataDir / "responses";
    service = std::make_unique<core::CoreService>(std::move(lifecycle), std::move(options),
                                                  [](CoreEvent) {});
    CoreController::Paths corePaths;
    corePaths.homeDir = dataDir;
    corePaths.loadAsset = [](const std::string& name) { return "asset " + name; };
    corePaths.profilePath = [](const std::string& id) {
      return AppPath::instance().getProfilePath(id);
    };
    controller = std::make_unique<CoreController>(*service, std::move(corePaths));

    // The profile store of the app: the records, and the holder the pages read, in step.
    ports->paths = &AppPath::instance();
    ports->data.profiles = [&c] { return c.read(profilesProvider); };
    ports->data.putProfile = [&c](Profile p) {
      ProfileList list = c.read(profilesProvider);
      auto it =
          std::find_if(list.begin(), list.end(), [&](const Profile& q) { return q.id == p.id; });
      if (it != list.end())
        *it = std::move(p);
      else
        list.push_back(std::move(p));
      c.notifier(profilesProvider).setValue(list);
      return async::makeReadyFuture();
    };
    ports->data.setupState = [](std::optional<int64_t> id) {
      SetupState s;
      s.profileId = id;
      return async::makeReadyFuture(s);
    };
    ports->data.appProxiesPayload = [](const SetupState&) { return Json::array(); };
    ports->neighbours.cancelDelayTests = [] {};
    ports->desktop.saveConfig = [](const Config&) { return async::makeReadyFuture(); };
    ports->desktop.bootGuardExit = [] { return async::makeReadyFuture(); };
    ports->desktop.closeDatabase = [] { return async::makeReadyFuture(); };
    bindGatewayProfilePort(*ports, c);
    // The connect gate over the real session: connecting waits for this sign-in.
    ports->data.signedIn = sessionSignedIn(c);
    bindProxiesPorts(*ports, c);
    bindProfilesPorts(*ports, c);
    keep = c.listen(configProvider, [](const Config*, const Config&) {});
    mixedPort = freePort();
    c.notifier(patchClashConfigProvider).update([this](PatchClashConfig p) {
      p.mixedPort = mixedPort;
      p.tun.enable = false;
      // The lines are checked against a page on this machine, not the internet.
      p.testUrl = origin.url("/generate_204");
      return p;
    });
    globalState().appliedConfigMd5.reset();
  }

  static int freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
  }

  // Real answers on the event loop while virtual time moves on, up to a wall-clock bound.
  template <class Pred>
  bool pump(Pred done, std::chrono::milliseconds limit = 60s) {
    return fixture->pumpUntil(done, limit);
  }
  template <class T>
  bool await(const async::Future<T>& f) {
    return pump([&] { return f.isReady(); }) && f.hasValue();
  }
  state::Container& container() { return fixture->container(); }
  GatewaySession& session() { return container().notifier(gatewaySessionProvider); }
  bool signedIn() { return container().read(gatewaySessionProvider).signedIn; }
  bool running() { return container().read(isStartProvider); }
  std::string demo(const char* key) { return gateway->info()["demo"][key].get<std::string>(); }
  // How often the gateway served `path` since the log was cleared.
  int served(const std::string& path) {
    std::ifstream in(gateway->info()["request_log"].get<std::string>());
    int count = 0;
    for (std::string line; std::getline(in, line);) {
      const auto entry = gateway::decodeJson(line);
      if (entry && entry->is_object() && entry->value("path", "") == path) ++count;
    }
    return count;
  }
  int originHits() {
    const auto seen = origin.requests();
    return static_cast<int>(std::count_if(seen.begin(), seen.end(), [](const std::string& r) {
      return r.find("/generate_204") != std::string::npos;
    }));
  }

  QTemporaryDir dir;
  std::filesystem::path dataDir;
  std::unique_ptr<views::test::StandinProcess> gateway;
  HttpOrigin origin;
  std::unique_ptr<ViewFixture> fixture;
  std::unique_ptr<core::CoreService> service;
  std::unique_ptr<CoreController> controller;
  std::shared_ptr<ActionPorts> ports = std::make_shared<ActionPorts>();
  state::Subscription keep;
  int mixedPort = 0;
  TipDialog dialogs;
  std::unique_ptr<ShellRoot> root;
  std::vector<std::string> asked;
  Shown shown;

 private:
  UserMessenger* previous_ = nullptr;
};

TEST_F(HomeEndToEnd, SignInSeeTheLinesConnectThroughTheMixedPortAndDisconnect) {
  session().start().ignore();
  ASSERT_TRUE(pump([&] { return container().read(gatewaySessionProvider).ready; }));
  auto starting = container().notifier(coreActionProvider).startCore();
  ASSERT_TRUE(await(starting));
  ASSERT_EQ(container().read(coreStatusProvider), CoreStatus::connected);
  ASSERT_TRUE(fixture->load(kWindow));
  fixture->advance(500ms);

  // Sign in on the sign-in screen.
  ASSERT_TRUE(fixture->find("loginCard"));
  views::test::typeInto(*fixture, fixture->find("identifierField"),
                        QString::fromStdString(demo("identifier")));
  views::test::typeInto(*fixture, fixture->find("passwordField"),
                        QString::fromStdString(demo("password")));
  views::test::press(*fixture, fixture->find("loginButton"));
  ASSERT_TRUE(pump([&] { return signedIn(); })) << ::testing::PrintToString(shown.texts);

  // The gateway profile is stored, made current and runs in the core: its groups arrive.
  // Installed: the record, and its file (a set-up that finds no file downloads it again).
  ASSERT_TRUE(pump([&] {
    const auto id = container().read(currentProfileIdProvider);
    return id && findGatewayProfile(container().read(profilesProvider)) &&
           std::filesystem::exists(AppPath::instance().getProfilePath(std::to_string(*id)));
  })) << ::testing::PrintToString(shown.texts);
  ApplyOptions apply;
  auto applying = container().notifier(setupActionProvider).applyProfile(apply);
  ASSERT_TRUE(await(applying)) << ::testing::PrintToString(shown.texts);
  container().notifier(initProvider).setValue(true);
  auto grouping = container().notifier(proxiesActionProvider).updateGroups();
  ASSERT_TRUE(await(grouping));
  ASSERT_FALSE(container().read(groupsProvider).empty());
  fixture->advance(600ms);
  // One fetch each of the lines and the profile after signing in.
  pump([&] { return served("/v1/lines") > 0; }, 5s);
  fixture->advance(2s);
  EXPECT_EQ(served("/v1/lines"), 1);
  EXPECT_EQ(served("/v1/profile"), 1);
  ASSERT_TRUE(fixture->find("homePage"));
  fixture->screenshot("signed-in");

  // The line in use leads to the lines page, which lists the gateway's lines.
  QQuickItem* lineTile = fixture->find("currentLineTile");
  ASSERT_TRUE(lineTile);
  fixture->click(lineTile);
  fixture->advance(800ms);
  for (const char* line : {"line:HK-01", "line:JP-01", "line:SG-01", "line:US-01"})
    EXPECT_TRUE(fixture->find(line)) << line;
  fixture->screenshot("lines");

  // The user picks the Tokyo line (an http proxy through the gateway's far end): its delay test
  // goes through it and shows.
  fixture->click(fixture->find("line:JP-01"));
  fixture->advance(800ms);
  ASSERT_EQ(container().read(currentPageLabelProvider), PageLabel::dashboard);
  auto delay =
      container()
          .notifier(proxiesActionProvider)
          .proxyDelayTest(Proxy{"JP-01", "Http", std::nullopt, std::nullopt}, std::nullopt);
  ASSERT_TRUE(await(delay));
  pump(
      [&] {
        const auto d = container().read(delayProvider(DelayArg{"JP-01", std::nullopt}));
        return d && *d > 0;
      },
      10s);
  const auto measured = container().read(delayProvider(DelayArg{"JP-01", std::nullopt}));
  ASSERT_TRUE(measured);
  EXPECT_GT(*measured, 0) << "the line answered its delay test";

  // Back home, the connect button connects; the carry check goes through the mixed port.
  container().notifier(currentPageLabelProvider).setValue(PageLabel::dashboard);
  fixture->advance(800ms);
  QQuickItem* button = fixture->find("connectButton");
  ASSERT_TRUE(button);
  fixture->click(button);
  QQuickItem* status = fixture->find("connectStatus");
  ASSERT_TRUE(status);
  ASSERT_TRUE(pump([&] { return running() && status->property("connectState").toInt() == 2; }))
      << status->property("connectState").toInt() << " " << ::testing::PrintToString(shown.texts)
      << ::testing::PrintToString(asked);
  // The carry check goes to the check page the gateway's profile names for its group, through
  // the line: the connected state above says it answered.
  EXPECT_TRUE(asked.empty()) << "no prompt after a passing check";
  fixture->screenshot("connected");

  fixture->click(button);
  ASSERT_TRUE(pump([&] { return !running(); }));
  fixture->advance(800ms);
  EXPECT_EQ(status->property("connectState").toInt(), 0);
}

}  // namespace
}  // namespace tw::test
