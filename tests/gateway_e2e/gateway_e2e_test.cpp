// The gateway client and the loopback gateway process, end to end: sign-in, account, refresh,
// profile with its entity tag, and a device-code login approved from the signed-in device.
#include "gateway/gateway_client.h"
#include "gateway/gateway_deployment.h"
#include "gateway/gateway_store.h"
#include "gateway/io_gateway_transport.h"
#include "gateway/json_read.h"

#include "platform/async/qt_scheduler.h"
#include "platform/secure_storage/fake_secure_storage.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace tw::gateway {
namespace {

// Starts a real gateway process for each test and talks to it with real clients over HTTPS on
// loopback. Standin launches the process and waits until it has announced itself in gateway.json.
// The fixture exports the variables of gateway.env, reads the deployment from them and builds one
// verified transport, which the clients and the control calls share. The tests then check both
// ends: what the client reports, and what the gateway logged or holds in its state.
int argc = 1;
// QCoreApplication keeps references to argc and argv, so they live at file scope and outlast it.
char arg0[] = "test_gateway_e2e";
char* argv[] = {arg0, nullptr};

// Runs the event loop until `done` holds or the deadline passes.
template <class Pred>
bool runUntil(Pred done, std::chrono::milliseconds limit) {
  QDeadlineTimer deadline(limit);
  // Replies and process events arrive through the event loop, so the thread has to keep processing
  // events; plain sleeping would let no future become ready.
  QEventLoop loop;
  while (!done() && !deadline.hasExpired()) loop.processEvents(QEventLoop::WaitForMoreEvents, 20);
  // Asked once more, so a condition that came true just at the deadline still counts.
  return done();
}

// A timeout is thrown as logic_error, which sets it apart from an error of the call itself,
// rethrown by value().
template <class T>
T wait(async::Future<T> f) {
  if (!runUntil([&] { return f.isReady(); }, std::chrono::seconds(30)))
    throw std::logic_error("no answer from the loopback gateway");
  if constexpr (std::is_void_v<T>)
    f.value();
  else
    return f.value();
}

// The stand-in process on a private state folder, stopped at the end.
class Standin {
 public:
  // Returns only when the gateway can be used. If it throws, ~Standin does not run, but the
  // QProcess member is still destroyed, and that kills the child.
  Standin() {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    state_ = dir_.path() + "/gateway";
    process_.setProgram(QStringLiteral(TW_BIN_DIR "/tarnwick_gateway_standin"));
    // Port 0 lets the system pick a free port, so parallel runs do not collide; the real address
    // comes back in gateway.json.
    process_.setArguments(
        {QStringLiteral("--state-dir"), state_, QStringLiteral("--port"), QStringLiteral("0")});
    process_.setStandardOutputFile(dir_.path() + "/stdout.txt");
    process_.setStandardErrorFile(dir_.path() + "/stderr.txt");
    process_.start();
    if (!process_.waitForStarted(10000))
      throw std::runtime_error("the gateway stand-in did not start");
    // gateway.json is written last: once it parses, the gateway listens and gateway.env is there.
    const bool announced = runUntil(
        [&] {
          QFile f(state_ + "/gateway.json");
          // While the file is missing the answer is false and the wait goes on. A process that has
          // exited gives true, which ends the wait early instead of using up the ten seconds.
          if (process_.state() == QProcess::NotRunning || !f.open(QIODevice::ReadOnly))
            return process_.state() == QProcess::NotRunning;
          auto parsed = decodeJson(f.readAll().toStdString());
          // A file caught half-written does not parse and leaves info_ as it was, so the next turn
          // reads it again.
          if (parsed && parsed->is_object()) info_ = *parsed;
          return info_.is_object();
        },
        std::chrono::seconds(10));
    // An early exit also ends the wait with true, so info_ has to be checked as well.
    if (!announced || !info_.is_object())
      throw std::runtime_error("the gateway stand-in did not announce itself");
  }

  // Asks the process to stop, gives it five seconds, and only then kills it, so a hung gateway
  // cannot block the test run.
  ~Standin() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(2000);
    }
  }

  const Json& info() const { return info_; }
  QString state() const { return state_; }

  // Puts the variables of gateway.env into this process's environment, as the run script does.
  void exportEnvironment() const {
    QFile f(state_ + "/gateway.env");
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("no gateway.env");
    for (const QByteArray& line : f.readAll().split('\n')) {
      const auto eq = line.indexOf('=');
      // Splits at the first '=', so a value may contain more of them: A=b=c sets A to "b=c". Blank
      // lines and lines without a name are skipped. Existing variables are overwritten, which
      // matters because each test brings a new gateway with its own values.
      if (eq > 0) ::setenv(line.left(eq).constData(), line.mid(eq + 1).trimmed().constData(), 1);
    }
  }

 private:
  // Declared before process_ and so destroyed after it: the folder is removed once nothing writes
  // to it.
  QTemporaryDir dir_;
  QString state_;
  QProcess process_;
  Json info_;
};

class GatewayEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A process can have just one application object, so it is created on first need and kept
    // until exit.
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }

  // The order matters: the gateway writes its environment file, the export makes it visible,
  // fromEnvironment() reads it, and the transport needs the CA certificates found there.
  void SetUp() override {
    standin = std::make_unique<Standin>();
    standin->exportEnvironment();
    deployment = GatewayDeployment::fromEnvironment();
    IoGatewayTransportOptions t;
    t.userAgent = "Tarnwick/v1.0.0 e2e Platform/macos";
    t.extraCaCertificates = deployment.extraCaCertificates();
    transport = std::make_shared<IoGatewayTransport>(t);
  }

  // Each client gets a keychain and a folder of its own, so two clients in one test are two
  // separate devices. The transport is shared.
  std::unique_ptr<GatewayClient> makeClient() {
    GatewayClientOptions o;
    o.clientHeader = gatewayClientHeader("1.0.0");
    o.hosts = deployment.hosts;
    o.keys = deployment.keys;
    o.transport = transport;
    auto keychain = std::make_shared<secure::FakeSecureStorage>();
    const std::string support =
        (supportDir.path() + "/" + QString::number(++clients)).toStdString();
    // `support` is captured by value, because the store may ask for the folder after this function
    // has returned.
    o.store = std::make_shared<SecureGatewayStore>(keychain, [support] { return support; });
    return std::make_unique<GatewayClient>(o);
  }

  // A control call; plain JSON, unsigned, over the same verified transport.
  Json control(const std::string& method, const std::string& path,
               const Json& body = Json::object()) {
    // Goes around GatewayClient: the request carries the control token in place of a session and a
    // signature.
    GatewayRequest r;
    r.method = method;
    r.url = info()["base_url"].get<std::string>() + "/_control" + path;
    r.headers = {{"X-Control-Token", info()["control_token"].get<std::string>()},
                 {"Content-Type", "application/json"}};
    if (method != "GET") r.body = body.dump();
    const GatewayResponse answer = wait(transport->send(r));
    if (answer.status() != 200)
      throw std::runtime_error("control " + path + ": HTTP " + std::to_string(answer.status()));
    // An answer that is not JSON becomes a null value, not an error.
    return decodeJson(answer.body()).value_or(Json());
  }

  const Json& info() const { return standin->info(); }

  // Declared first, so it is destroyed after the transport and the gateway process.
  async::QtScheduler scheduler;
  QTemporaryDir supportDir;
  int clients = 0;
  std::unique_ptr<Standin> standin;
  GatewayDeployment deployment;
  std::shared_ptr<IoGatewayTransport> transport;
};

TEST_F(GatewayEndToEnd, TheDeploymentComesFromTheGatewayEnvironment) {
  // Compares two independent accounts of one gateway: the deployment read from the environment and
  // the values announced in gateway.json.
  ASSERT_EQ(deployment.hosts, std::vector<std::string>{info()["host"].get<std::string>()});
  ASSERT_EQ(deployment.keys.size(), 1u);
  EXPECT_EQ(deployment.keys[0].keyId, info()["key_id"].get<std::string>());
  ASSERT_EQ(deployment.extraCaPemFiles,
            std::vector<std::string>{info()["ca_cert"].get<std::string>()});
  EXPECT_EQ(deployment.extraCaCertificates().size(), 1);
}

TEST_F(GatewayEndToEnd, SignInAccountRefreshAndProfileWithEntityTag) {
  auto client = makeClient();
  const Json& demo = info()["demo"];
  const LoginResult login =
      wait(client->login(DeviceRegistration{}, demo["identifier"].get<std::string>(),
                         demo["password"].get<std::string>()));
  ASSERT_TRUE(client->isSignedIn());
  EXPECT_TRUE(login.tokens.isComplete());
  EXPECT_EQ(login.account.username, std::optional<std::string>("demo"));

  const AccountOverview overview = wait(client->fetchAccount());
  EXPECT_EQ(overview.account.id, login.account.id);

  // A copy, since refresh() replaces the client's tokens and the old pair is needed for
  // comparison.
  const GatewayTokens before = *client->tokens();
  wait(client->refresh());
  ASSERT_TRUE(client->tokens());
  EXPECT_NE(client->tokens()->accessToken, before.accessToken);
  EXPECT_NE(client->tokens()->refreshToken, before.refreshToken);
  // A refresh renews both tokens but stays on the same device.
  EXPECT_EQ(client->tokens()->deviceId, before.deviceId);
  // The new pair works.
  EXPECT_EQ(wait(client->fetchAccount()).account.id, login.account.id);

  // Empties the gateway's log, so the entries read below come from the two profile downloads.
  control("POST", "/log/clear");
  const ProfileDownload first = wait(client->fetchProfile(true));
  ASSERT_TRUE(first.bytes);
  EXPECT_NE(first.bytes->find("proxies"), std::string::npos);
  EXPECT_TRUE(first.updateInterval);

  const ProfileDownload second = wait(client->fetchProfile(true));
  EXPECT_FALSE(second.bytes);  // not modified

  const Json entries = control("GET", "/log")["entries"];
  std::vector<Json> profile;
  // Filtered by path, as the log may hold other requests too.
  for (const auto& e : entries)
    if (e["path"] == "/v1/profile") profile.push_back(e);
  ASSERT_EQ(profile.size(), 2u) << entries.dump();
  EXPECT_EQ(profile[0]["status"], 200);
  EXPECT_EQ(profile[1]["status"], 304);
  // is_string() comes first because get<std::string>() throws on a null value, as when the header
  // was not sent.
  EXPECT_TRUE(profile[1]["if_none_match"].is_string() &&
              !profile[1]["if_none_match"].get<std::string>().empty());
  EXPECT_EQ(profile[1]["bearer"], true) << profile[1].dump();
}

TEST_F(GatewayEndToEnd, DeviceCodeLoginApprovedFromTheSignedInDevice) {
  // Two separate devices: the phone signs in with a password, while the tv has no session until
  // its code is approved.
  auto phone = makeClient();
  auto tv = makeClient();
  const Json& demo = info()["demo"];
  wait(phone->login(DeviceRegistration{}, demo["identifier"].get<std::string>(),
                    demo["password"].get<std::string>()));

  DeviceRegistration tvRegistration;
  tvRegistration.category = DeviceCategory::tv;
  const DeviceCodeGrant grant = wait(tv->startDeviceCode(tvRegistration));
  ASSERT_FALSE(grant.deviceCode.empty());
  ASSERT_FALSE(grant.userCode.empty());
  // The address already contains the user code, so opening it spares typing the code.
  EXPECT_NE(grant.verificationUri.find(grant.userCode), std::string::npos);
  // Waiting for approval is an ordinary result of a poll, not an exception.
  EXPECT_TRUE(
      std::holds_alternative<DeviceCodePending>(wait(tv->pollDeviceCode(grant.deviceCode))));

  // The grant is known to the gateway, still pending.
  const Json state = control("GET", "/state");
  bool listed = false;
  for (const auto& g : state["grants"])
    listed = listed || (g["user_code"] == grant.userCode && g["status"] == "pending");
  EXPECT_TRUE(listed) << grant.userCode << " " << state["grants"].dump();

  // The phone approves by the short user code, while the tv polls with the device code, which the
  // phone never gets to see.
  const GatewayDevice approvedDevice = wait(phone->approveDeviceCode(grant.userCode));
  EXPECT_FALSE(approvedDevice.id.empty());

  std::optional<DeviceCodeApproved> approved;
  // Polls at most five times and stops at the first approval, so a finished grant is not polled
  // again.
  for (int attempt = 0; attempt < 5 && !approved; ++attempt) {
    const DeviceCodePoll poll = wait(tv->pollDeviceCode(grant.deviceCode));
    // Copied out, because `a` points into `poll`, which ends with this turn of the loop.
    if (const auto* a = std::get_if<DeviceCodeApproved>(&poll)) approved = *a;
  }
  ASSERT_TRUE(approved);
  // The approved poll itself signs the client in; no separate login call follows.
  ASSERT_TRUE(tv->isSignedIn());
  // The device the phone was told about is the one the tv became, distinct from the phone but on
  // the same account.
  EXPECT_EQ(tv->tokens()->deviceId, approvedDevice.id);
  EXPECT_NE(tv->tokens()->deviceId, phone->tokens()->deviceId);
  EXPECT_EQ(approved->result.account.id, phone->account()->id);
  // Shows that the tv's own tokens are accepted by the gateway.
  EXPECT_TRUE(wait(tv->fetchProfile(false)).bytes);
}

}  // namespace
}  // namespace tw::gateway
