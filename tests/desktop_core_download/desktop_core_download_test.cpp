// The App's download client through the real TarnwickCore's mixed port to a loopback server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "../core/core_e2e_fixture.h"
#include "base/common_print.h"
#include "desktop/request.h"
#include "core/core_controller.h"
#include "core/desktop/core_service.h"
#include "core/desktop/desktop_core_lifecycle.h"
#include "core/desktop/direct_core_launcher.h"
#include "holding_origin.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using core::test::await;
using core::test::spinUntil;

constexpr const char* kProfile = R"(mixed-port: 0
proxies:
  - {name: HK, type: ss, server: 192.0.2.1, port: 8388, cipher: aes-128-gcm, password: x}
proxy-groups:
  - {name: Proxy, type: select, proxies: [DIRECT, HK]}
rules:
  - DOMAIN,blocked.localhost,REJECT
  - DOMAIN,hk.localhost,HK
  - DOMAIN-SUFFIX,localhost,Proxy
  - MATCH,DIRECT
)";

class CoreDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    core::test::ensureBridge();
    commonPrint().setPrinter([](const std::string&) {});
    home = scratch.path() / "home";
    fs::create_directories(home / "responses");
    portFile = scratch.path() / "mixed-port";
    // The child inherits it: the core writes its bound port there.
    ::setenv("TARNWICK_CORE_PORT_FILE", portFile.c_str(), 1);
    auto launcher = std::make_shared<core::DirectCoreLauncher>(core::test::corePath(),
                                                               [](const std::string&) {});
    const auto socket = (scratch.path() / "core.sock").string();
    auto lifecycle = std::make_unique<core::DesktopCoreLifecycle>(
        core::HelperLauncherResolver(launcher),
        [socket] { return core::IpcCoreTransport::create(socket); });
    service = std::make_unique<core::CoreService>(
        std::move(lifecycle), core::CoreRpcClient::Options{home / "responses", [](CoreEvent) {}},
        [](CoreEvent) {});
    core::CoreController::Paths paths;
    paths.homeDir = home;
    paths.loadAsset = [](const std::string&) { return std::string(); };
    paths.profilePath = [this](const std::string& id) { return home / (id + ".yaml"); };
    controller = std::make_unique<core::CoreController>(*service, paths);
    await(controller->start());
    ASSERT_TRUE(await(controller->init(1)));
  }
  void TearDown() override {
    if (controller) await(controller->close());
    ::unsetenv("TARNWICK_CORE_PORT_FILE");
    commonPrint().setPrinter({});
  }

  // Loads the profile as the running config and returns the mixed port the core bound.
  int load(const std::string& yaml) {
    const auto path = home / "profile.yaml";
    std::ofstream(path) << yaml;
    SetupParams params;
    params.base = SetupBase{path.string(), ""};
    EXPECT_EQ(await(controller->setupConfig(params)), "");
    int port = 0;
    std::ifstream(portFile) >> port;
    return port;
  }

  static desktop::ProxyReader through(int port, bool auth = false, std::string user = {},
                                      std::string password = {}) {
    return [=] {
      return std::optional<desktop::CoreProxyContext>({true, false, port, auth, user, password});
    };
  }

  template <class T>
  static HttpClientException failureOf(const async::Future<T>& f) {
    spinUntil([&] { return f.isReady(); });
    try {
      f.value();
    } catch (const HttpClientException& e) {
      return e;
    }
    ADD_FAILURE() << "the download did not fail";
    return HttpClientException(HttpErrorKind::unknown, "none");
  }

  // The core's answer read as the client's records. Not CoreController::getConnections: it
  // hands trackerInfosOf the inner list, which that reader ignores, so it always yields none.
  std::vector<TrackerInfo> connections() {
    const auto result = await(service->invokeMethod(core::CoreMethod::getConnections));
    if (!result) return {};
    if (const auto* spilled = std::any_cast<std::vector<TrackerInfo>>(&result->model))
      return *spilled;
    return trackerInfosOf(result->value);
  }

  // Asks the core until its connections satisfy `done`; the cap only stops a broken test.
  std::vector<TrackerInfo> connectionsWhen(
      const std::function<bool(const std::vector<TrackerInfo>&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (;;) {
      auto list = connections();
      if (done(list)) return list;
      if (std::chrono::steady_clock::now() > deadline) {
        std::string shown;
        for (const auto& c : list)
          shown += " " + c.metadata.host + ":" + c.metadata.destinationPort + " up " +
                   std::to_string(c.upload) + " down " + std::to_string(c.download) + ";";
        throw std::runtime_error("the core never showed the expected connections; it showed" +
                                 shown);
      }
    }
  }

  core::test::ScratchFolder scratch;
  fs::path home;
  fs::path portFile;
  std::unique_ptr<core::CoreService> service;
  std::unique_ptr<core::CoreController> controller;
};

// The core tells the client to close once the answer is done: "Connection: close\r\n".
constexpr qint64 kCloseHeader = 19;

TEST_F(CoreDownload, FetchesThroughTheMixedPortAndShowsInTheCounters) {
  const int port = load(kProfile);
  ASSERT_GT(port, 0);
  HoldingOrigin origin;
  const std::string body(4096, 'p');
  origin.bodies["/sub.yaml"] = body;
  origin.holdAfter["/sub.yaml"] = 2048;
  desktop::Request request;
  request.setReader(through(port));
  // "localhost", not 127.0.0.1: the download client sends loopback addresses direct.
  const std::string url = "http://localhost:" + std::to_string(origin.port()) + "/sub.yaml";
  auto download = request.getTextResponseForUrl(url);
  spinUntil([&] { return origin.holding(); });

  // Half the answer has passed: the core lists the connection with what went through so far.
  const auto live = connectionsWhen([&](const auto& list) {
    return list.size() == 1 && list[0].upload == origin.bytesReceived() &&
           list[0].download == origin.bytesSent() + kCloseHeader;
  });
  const TrackerInfo& record = live[0];
  EXPECT_EQ(record.metadata.host, "localhost");
  EXPECT_EQ(record.metadata.destinationIP, "127.0.0.1");
  EXPECT_EQ(record.metadata.destinationPort, std::to_string(origin.port()));
  EXPECT_EQ(record.metadata.sourceIP, "127.0.0.1");
  EXPECT_EQ(record.metadata.network, "tcp");
  EXPECT_EQ(record.rule, "DOMAIN-SUFFIX");
  EXPECT_EQ(record.rulePayload, "localhost");
  ASSERT_FALSE(record.chains.empty());
  EXPECT_EQ(record.chains.front(), "DIRECT");
  EXPECT_FALSE(download.isReady());

  origin.release();
  const auto response = await(download);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body.toStdString(), body);
  EXPECT_EQ(origin.accepted(), 1);

  // Told to close, the client hangs up and the connection leaves the list; its bytes stay counted.
  connectionsWhen([](const auto& list) { return list.empty(); });
  const Traffic total = await(controller->getTotalTraffic(false));
  EXPECT_EQ(total.up, static_cast<double>(origin.bytesReceived()));
  EXPECT_EQ(total.down, static_cast<double>(origin.bytesSent() + kCloseHeader));
  EXPECT_EQ(await(controller->getTotalTraffic(true)), Traffic{});  // DIRECT is not proxied traffic
}

TEST_F(CoreDownload, ClosingTheCoresConnectionsCutsALiveDownload) {
  const int port = load(kProfile);
  HoldingOrigin origin;
  const std::string body(1000, 'b');
  origin.bodies["/big"] = body;
  // Part of the body goes first: a client may resend a request cut before any answer.
  origin.holdAfter["/big"] = 10;
  desktop::Request request;
  request.setReader(through(port));
  auto download =
      request.getFileResponseForUrl("http://localhost:" + std::to_string(origin.port()) + "/big");
  spinUntil([&] { return origin.holding(); });
  connectionsWhen([](const auto& list) { return list.size() == 1 && list[0].download > 0; });

  await(controller->closeConnections());
  spinUntil([&] { return download.isReady(); });
  // A body cut short is a connection error, never a short success.
  EXPECT_EQ(failureOf(download).kind(), HttpErrorKind::connectionError);
  connectionsWhen([](const auto& list) { return list.empty(); });
  spinUntil([&] { return origin.open() == 0; });
  EXPECT_EQ(origin.accepted(), 1);  // not resent
}

TEST_F(CoreDownload, RulesThatRefuseFailTheDownloadWithTheirStatus) {
  const int port = load(kProfile);
  HoldingOrigin origin;
  origin.bodies["/x"] = "never";
  const struct {
    const char* host;
    int status;
  } cases[] = {{"blocked.localhost", 403}, {"hk.localhost", 502}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.host);
    desktop::Request request;
    request.setReader(through(port));
    const auto e = failureOf(request.getFileResponseForUrl("http://" + std::string(tc.host) + ":" +
                                                           std::to_string(origin.port()) + "/x"));
    EXPECT_EQ(e.kind(), HttpErrorKind::badResponse);
    EXPECT_EQ(e.status(), tc.status);
  }
  EXPECT_EQ(origin.accepted(), 0);
  EXPECT_TRUE(connections().empty());
}

TEST_F(CoreDownload, TheCoresLoginIsSentByTheDownloadClient) {
  const int port = load(std::string(kProfile) + "authentication:\n  - \"tw:s3cret\"\n");
  HoldingOrigin origin;
  origin.bodies["/in"] = "welcome";
  {
    desktop::Request anonymous;
    anonymous.setReader(through(port));
    failureOf(anonymous.getFileResponseForUrl("http://localhost:" + std::to_string(origin.port()) +
                                              "/in"));
    EXPECT_EQ(origin.accepted(), 0);
  }
  desktop::Request request;
  request.setReader(through(port, true, "tw", "s3cret"));
  const auto response = await(
      request.getFileResponseForUrl("http://localhost:" + std::to_string(origin.port()) + "/in"));
  EXPECT_EQ(response.body.toStdString(), "welcome");
  EXPECT_EQ(origin.accepted(), 1);
}

}  // namespace
}  // namespace tw
