// About's "Check for updates" against the loopback gateway's release feed, through the shell's
// updater: up to date shows the alert, a newer release the prompt, and a check still running
// can't be started twice.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include "../views_gate/isolated_desk.h"
#include "../views_gate/standin_process.h"
#include "actions/action_ports.h"
#include "base/app_path.h"
#include "gateway/gateway_deployment.h"
#include "gateway/io_gateway_transport.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/gateway/gateway_providers.h"
#include "providers/global_state.h"
#include "providers/state/update/app_updater.h"
#include "shell/neighbour_bindings.h"
#include "support/view_fixture.h"

#include "views/view_plugins.h"
// Links in the static plugin of the Tarnwick.Ui module. Nothing else in this file refers to the
// plugin by symbol, so without this line the linker may drop it and the import in kAboutHost would
// not resolve.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// PopupLayer is declared after the Navigator because QML draws later siblings on top.
constexpr char kAboutHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.Preferences\n"
    "Item {\n"
    "  Navigator { anchors.fill: parent; initialPage: Component { AboutView {} } }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

class AboutReleaseE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    views::test::isolateDesk(dir.path());
    standin = std::make_unique<views::test::StandinProcess>(dir.path());

    GatewayClientSetup setup;
    setup.userAgent = "Tarnwick/v1.0.0 e2e Platform/macos";
    setup.appVersion = "1.0.0";
    const std::string folder = dir.path().toStdString() + "/desk";
    std::filesystem::create_directories(folder);
    // Captures folder by value, since the callback outlives this function's local.
    setup.supportDirectory = [folder] { return folder; };
    std::vector<state::Override> overrides{
        gatewayClientProvider.overrideWithValue(makeGatewayClient(setup)),
        actionPortsProvider.overrideWith([this](state::Ref& ref) {
          auto ports = std::make_shared<ActionPorts>();
          // Keeps the container's address, not ref, which is only this callback's parameter. The
          // check runs later, on a click.
          state::Container* c = &ref.container();
          ports->desktop.checkUpdateByUser = [this, c] { return updaterOn(*c).checkByUser(); };
          return std::shared_ptr<const ActionPorts>(std::move(ports));
        })};
    f = std::make_unique<ViewFixture>(std::move(overrides), QSize(900, 700));
    ASSERT_TRUE(f->load(kAboutHost));
    f->advance(600ms);

    gateway::IoGatewayTransportOptions t;
    t.userAgent = setup.userAgent;
    t.extraCaCertificates = gateway::GatewayDeployment::fromEnvironment().extraCaCertificates();
    transport = std::make_shared<gateway::IoGatewayTransport>(t);
  }
  void TearDown() override {
    if (f) f->unload();
    f.reset();
    updater.reset();
    standin.reset();
  }

  // Built on the first check, because the container exists only once the ViewFixture does. Later
  // calls return the same updater whatever container they pass.
  AppUpdater& updaterOn(state::Container& c) {
    if (!updater) {
      UpdaterShell shell;
      shell.showPrompt = [this](const UpdatePrompt& p) {
        prompts.push_back(p);
        return async::makeReadyFuture(false);  // "Later"
      };
      shell.showAlert = [this](const std::string& title, const std::string& text) {
        // Joined into one string so that a test compares title and text together.
        alerts.push_back(title + ": " + text);
      };
      updater = makeAppUpdater(c, std::move(shell));
    }
    return *updater;
  }
  // A control call to the stand-in: plain JSON over its own verified transport.
  gateway::Json control(const std::string& path, const gateway::Json& body) {
    gateway::GatewayRequest r;
    // Only "/log" is a GET, and the body passed for it is not sent.
    r.method = path == "/log" ? "GET" : "POST";
    r.url = standin->info()["base_url"].get<std::string>() + "/_control" + path;
    r.headers = {{"X-Control-Token", standin->info()["control_token"].get<std::string>()},
                 {"Content-Type", "application/json"}};
    if (r.method != "GET") r.body = body.dump();
    auto sent = transport->send(r);
    EXPECT_TRUE(pump([&] { return sent.isReady(); }));
    const gateway::GatewayResponse answer = sent.value();
    // Integer division keeps just the status class: 204 / 100 is 2 and passes, 404 / 100 is 4 and
    // throws.
    if (answer.status() / 100 != 2)
      throw std::runtime_error("control " + path + ": HTTP " + std::to_string(answer.status()));
    // A reply that does not decode becomes a null Json, which suits the callers that ignore the
    // result.
    return gateway::decodeJson(answer.body()).value_or(gateway::Json());
  }
  // Counts the log entries whose path contains "/release"; an entry without a path counts as an
  // empty one and is skipped.
  int releaseRequests() {
    int n = 0;
    const gateway::Json log = control("/log", gateway::Json::object());
    for (const auto& e : log["entries"])
      if (e.value("path", "").find("/release") != std::string::npos) ++n;
    return n;
  }
  template <class Pred>
  bool pump(Pred done) {
    return f->pumpUntil(done, 30s, 48ms, 2ms);
  }
  QQuickItem* button() { return f->find("aboutCheckUpdate"); }

  // Declared first, so it is destroyed last and the folder outlasts the members that work in it.
  QTemporaryDir dir;
  std::unique_ptr<views::test::StandinProcess> standin;
  std::unique_ptr<ViewFixture> f;
  std::unique_ptr<AppUpdater> updater;
  std::shared_ptr<gateway::IoGatewayTransport> transport;
  std::vector<std::string> alerts;
  std::vector<UpdatePrompt> prompts;
};

TEST_F(AboutReleaseE2e, TheCheckSaysUpToDateOrOffersTheNewerReleaseAndRunsOnceAtATime) {
  ASSERT_TRUE(button());
  ASSERT_TRUE(button()->isVisible());
  f->screenshot("about-check");
  f->setDark(true);
  f->advance(300ms);
  f->screenshot("about-check");
  f->setDark(false);
  f->resize({420, 800});
  f->advance(300ms);
  f->screenshot("about-check-compact");
  f->resize({900, 700});
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  f->container().notifier(loadedLocaleProvider).setValue(std::string("ar"));
  f->setRightToLeft(true);
  f->advance(300ms);
  f->screenshot("about-check");
  // English must be back before the first click, since the alert and prompt are matched against
  // English text. The catalog, the locale provider and the direction are separate settings, so
  // each is restored.
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  f->container().notifier(loadedLocaleProvider).setValue(std::string("en"));
  f->setRightToLeft(false);
  f->advance(300ms);

  // The feed's default release is older than this build.
  f->click(button());
  ASSERT_TRUE(pump([&] { return !alerts.empty(); }));
  EXPECT_EQ(alerts, (std::vector<std::string>{"Check for updates: The app is already up to date"}));
  EXPECT_TRUE(prompts.empty());

  control("/settings", {{"release",
                         {{"type", "release"},
                          {"channel", "stable"},
                          {"version", "9.1.0"},
                          {"url", "https://downloads.example.test/tarnwick-9.1.0.dmg"},
                          {"sha256", std::string(64, 'a')},
                          {"size", 1000},
                          {"rollout_percent", 100},
                          {"notes", "Faster lines"}}}});
  // Held back, so the check is seen running.
  control("/faults", {{"path", "/v1/release"}, {"delay_ms", 1500}});
  // Cleared after the first check, so releaseRequests() sees only what the second one sends.
  control("/log/clear", gateway::Json::object());
  f->click(button());
  // The button going disabled is the sign that the check has started; the delay above leaves time
  // for the next click to fall inside it.
  ASSERT_TRUE(pump([&] { return !button()->isEnabled(); }));
  f->click(button());  // disabled while the check runs: starts nothing
  ASSERT_TRUE(pump([&] { return !prompts.empty(); }));
  ASSERT_EQ(prompts.size(), 1u);
  // rfind with position 0 matches only at the start, so this asks whether the text begins with
  // "v9.1.0".
  EXPECT_EQ(prompts[0].text.rfind("v9.1.0", 0), 0u);
  EXPECT_NE(prompts[0].text.find("Faster lines"), std::string::npos);
  // Two clicks but one request: the click on the disabled button sent nothing.
  EXPECT_EQ(releaseRequests(), 1);
  ASSERT_TRUE(pump([&] { return button()->isEnabled(); }));
}

}  // namespace
}  // namespace tw::test
