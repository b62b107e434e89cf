// The gateway session over the real client, store and HTTPS transport against the loopback gateway
// process: the three sign-in roads, the gateway profile with its entity tag, an unreachable
// gateway, and sign-out.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "base/app_path.h"
#include "gateway/gateway_exceptions.h"
#include "gateway/io_gateway_transport.h"
#include "gateway/json_read.h"
#include "l10n/app_localizations.h"
#include "models/app/profile_update.h"
#include "platform/async/qt_scheduler.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/gateway/gateway_providers.h"
#include "providers/gateway/gateway_session.h"
#include "providers/global_state.h"
#include "session_e2e_fixture.h"

namespace tw {
namespace {

using e2e::argc;
using e2e::argv;
using e2e::Device;
using e2e::runUntil;
using e2e::Standin;
using e2e::wait;
using gateway::Json;

// Plays a client installation, and in one test two of them, through its session against a gateway
// process that SetUp starts for each test, and checks the published session state, the installed
// profile and the gateway's request log. SetUp first points the process-wide environment, data
// path and locale into a temporary folder, and only then starts the gateway, which adds variables
// of its own. Devices made under the same name share one folder, which is how a restart is played.
// Each session is started before it signs in, and pending work gets its turn while wait() or
// runUntil() spins the Qt event loop.
class GatewaySessionEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Qt allows one application object per process, so it is made once and left alive for any
    // suite that follows.
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
    // unusable folder.
    ASSERT_TRUE(dir.isValid());
    // The desktop's secret service is not asked here: the store falls back to its owner-only
    // files below this folder.
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("XDG_RUNTIME_DIR", (dir.path() + "/run").toUtf8().constData(), 1);
    ::setenv("XDG_DATA_HOME", (dir.path() + "/share").toUtf8().constData(), 1);
    // AppPath is process-wide: the phone and the TV write their profile files below this one
    // folder, while their support folders stay separate.
    AppPath::instance() = AppPath(std::filesystem::path(dir.path().toStdString()) / "data");
    AppLocalizations::load(l10n::Locale{"en", {}, {}});
    globalState().packageInfo = PackageInfo{"Tarnwick", "tarnwick", "1.0.0", "1"};
    // Started last, since the child process inherits the environment as it stands at this point.
    standin = std::make_unique<Standin>(dir.path());
  }

  // No notice callback is passed, so the fall back to files goes unreported in these tests.
  std::unique_ptr<Device> device(const std::string& name) {
    return std::make_unique<Device>(dir.path().toStdString() + "/" + name);
  }

  // Uses a transport of its own, so a control call never touches a device's session. An answer
  // other than 200 throws and ends the test; a 200 whose body is not JSON comes back as null.
  Json control(const std::string& method, const std::string& path,
               const Json& body = Json::object()) {
    gateway::IoGatewayTransportOptions o;
    o.userAgent = "Tarnwick/v1.0.0 e2e Platform/macos";
    // Read again on each call, because a Standin sets these variables from gateway.env when it
    // starts.
    o.extraCaCertificates = gateway::GatewayDeployment::fromEnvironment().extraCaCertificates();
    gateway::IoGatewayTransport transport(o);
    gateway::GatewayRequest r;
    r.method = method;
    r.url = info()["base_url"].get<std::string>() + "/_control" + path;
    r.headers = {{"X-Control-Token", info()["control_token"].get<std::string>()},
                 {"Content-Type", "application/json"}};
    // A body passed along with GET is ignored.
    if (method != "GET") r.body = body.dump();
    const gateway::GatewayResponse answer = wait(transport.send(r));
    if (answer.status() != 200) throw std::runtime_error("control " + path + " failed");
    return gateway::decodeJson(answer.body()).value_or(Json());
  }

  // Statuses come in log order and from all devices of the test; control calls have other paths
  // and are not counted.
  std::vector<int> profileStatuses() {
    std::vector<int> out;
    const Json log = control("GET", "/log");
    for (const auto& e : log["entries"])
      if (e["path"] == "/v1/profile") out.push_back(e["status"].get<int>());
    return out;
  }

  const Json& info() const { return standin->info(); }
  std::string identifier() const { return info()["demo"]["identifier"].get<std::string>(); }
  std::string password() const { return info()["demo"]["password"].get<std::string>(); }

  // Members are destroyed in reverse order: the gateway stops before its folder is deleted, and
  // the scheduler goes last.
  async::QtScheduler scheduler;
  QTemporaryDir dir;
  std::unique_ptr<Standin> standin;
};

TEST_F(GatewaySessionEndToEnd, PasswordSignInInstallsTheProfileRefreshUsesItsTagSignOutRemovesIt) {
  auto phone = device("phone");
  wait(phone->session().start());
  ASSERT_TRUE(phone->state().ready);
  EXPECT_FALSE(phone->state().signedIn);

  // Cleared after start() and before the login, so that the log read below begins with the
  // sign-in.
  control("POST", "/log/clear");
  wait(phone->session().login(identifier(), password()));
  ASSERT_TRUE(phone->state().signedIn);
  EXPECT_EQ(phone->state().account->username, std::optional<std::string>("demo"));
  ASSERT_TRUE(phone->profile());
  // Device sets no current profile itself, so this id can only come from the sign-in.
  EXPECT_EQ(phone->container->read(currentProfileIdProvider), phone->profile()->id);
  EXPECT_NE(phone->profileText().find("proxies"), std::string::npos);
  const auto firstUpdate = phone->profile()->lastUpdateDate;

  wait(phone->session().refresh());
  // The sign-in's fetch gives the 200 and the refresh the 304. A second 200 would mean the tag was
  // not sent or not kept, a third entry that something fetched once more.
  EXPECT_EQ(profileStatuses(), (std::vector<int>{200, 304}));
  EXPECT_NE(phone->profileText().find("proxies"), std::string::npos) << "304 keeps the file";
  EXPECT_TRUE(phone->profile()->lastUpdateDate);
  // "Not earlier" is all that is asked, so the test does not depend on the clock moving between
  // the two updates.
  EXPECT_GE(phone->profile()->lastUpdateDate->micros, firstUpdate->micros);

  // A restart over the same store signs in by itself and keeps the profile as it is.
  auto again = std::make_unique<Device>(dir.path().toStdString() + "/phone");
  // The new Device begins with an empty profile list, so what signs it in is the content of the
  // shared folder.
  wait(again->session().start());
  EXPECT_TRUE(again->state().signedIn);
  // The first device is alive all this time; the second goes away before the sign-out, which acts
  // on the first.
  again.reset();

  wait(phone->session().signOut());
  // The profile may leave the list after signOut() has finished. The result is dropped here
  // because the last check reports a timeout.
  runUntil([&] { return !phone->profile(); }, std::chrono::seconds(5));
  EXPECT_FALSE(phone->state().signedIn);
  EXPECT_EQ(phone->state().reason, gateway::SignOutReason::user);
  EXPECT_FALSE(phone->profile());
}

TEST_F(GatewaySessionEndToEnd, AnActivationCodeSignsIn) {
  auto phone = device("phone");
  wait(phone->session().start());
  const std::string code = info()["demo"]["activation_codes"][0].get<std::string>();
  wait(phone->session().activate(code));
  EXPECT_TRUE(phone->state().signedIn);
  EXPECT_TRUE(phone->profile());
}

TEST_F(GatewaySessionEndToEnd, ATvSignsInByDeviceCodeApprovedFromThePhone) {
  auto phone = device("phone");
  auto tv = device("tv");
  wait(phone->session().start());
  wait(tv->session().start());
  wait(phone->session().login(identifier(), password()));

  auto flow = tv->session().tvLoginFlow();
  bool approved = false;
  // Kept outside the callback so that the future outlives the call that made it. Being set also
  // marks the approval as sent, so a waiting state reported twice does not approve twice.
  std::optional<async::Future<gateway::GatewayDevice>> approval;
  // Runs while wait() below spins the loop, so it only starts the approval; waiting for it here
  // would nest a second loop.
  auto running = flow->run([&](const gateway::TvLoginState& s) {
    if (const auto* waiting = std::get_if<gateway::TvLoginWaiting>(&s))
      if (!approval) approval = phone->session().approveTv(waiting->grant.userCode);
    if (std::holds_alternative<gateway::TvLoginApproved>(s)) approved = true;
    return true;
  });
  wait(running);
  ASSERT_TRUE(approved);
  // Nothing waits for the phone's call: once the TV is approved it must already have ended, and
  // with a value.
  ASSERT_TRUE(approval && approval->hasValue());
  wait(tv->session().afterSignIn());
  EXPECT_TRUE(tv->state().signedIn);
  EXPECT_TRUE(tv->profile());
}

TEST_F(GatewaySessionEndToEnd, AFailingGatewayIsRetriedAndAnUnreachableOneStillMakesItReady) {
  auto phone = device("phone");
  wait(phone->session().start());
  wait(phone->session().login(identifier(), password()));
  // One answer that is no gateway answer: the client counts the gateway unreachable.
  control("POST", "/faults",
          Json{{"path", "/v1/lines"}, {"status", 502}, {"raw_body", "bad gateway"}, {"times", 1}});
  // Held to the end of the test, so the provider keeps a listener between the polls.
  auto watching = phone->container->listen(gatewayLinesProvider, [](const auto*, const auto&) {});
  runUntil([&] { return phone->container->read(gatewayLinesProvider).hasError(); },
           std::chrono::seconds(10));
  EXPECT_TRUE(phone->container->read(gatewayLinesProvider).isLoading()) << "a retry waits";
  runUntil(
      [&] {
        // kind() is asked because an error and a waiting retry can be held at once, as just
        // checked. The fault was set for one request, so the retry gets the real lines.
        return phone->container->read(gatewayLinesProvider).kind() ==
               state::AsyncValue<std::optional<gateway::LineList>>::Kind::data;
      },
      std::chrono::seconds(10));
  const auto& lines = phone->container->read(gatewayLinesProvider);
  // Two layers can be empty, the AsyncValue and the optional inside it; both are dereferenced
  // below.
  ASSERT_TRUE(lines.valueOrNull() && *lines.valueOrNull());
  EXPECT_FALSE((*lines.valueOrNull())->lines.empty());

  // The gateway gone for good: a new start is still ready, and signed in as stored.
  standin.reset();
  auto restarted = std::make_unique<Device>(dir.path().toStdString() + "/phone");
  // With the process gone, start() must still end within the 40 seconds that wait() allows.
  wait(restarted->session().start());
  EXPECT_TRUE(restarted->state().ready);
  EXPECT_TRUE(restarted->state().signedIn);
  // Nothing may wait on the gateway's answer: the stored session is all a start needs.
  EXPECT_TRUE(restarted->state().account);
}

}  // namespace
}  // namespace tw
