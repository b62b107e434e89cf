// CoreController over the lifecycle and RPC client with a fake core on virtual time: the method
// table's edges.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <deque>
#include <map>

#include "../core/fake_ipc_server.h"
#include "base/common_print.h"
#include "core/core_controller.h"
#include "fake_core_launcher.h"
#include "platform/async/virtual_scheduler.h"

namespace tw::core {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::FakeCoreLauncher;
using test::FakeIpcServer;

// Runs a CoreController on a CoreService, a DesktopCoreLifecycle and an IpcCoreTransport, with a
// fake process, a fake socket server and hand-moved time underneath. SetUp starts the controller;
// its requests then arrive as JSON frames at the newest server, and answer() replies to them from
// queued first and from answers second. The run and failureOf helpers call answer() before they
// read a future, so a test fills those two maps before using them. A method found in neither map
// gets no reply, which is how the tests reach time limits and defaults.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test programs apart, and the counter keeps the tests within
    // one program apart.
    home = fs::temp_directory_path() /
           ("tw_ctl_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(home / "responses");
    // Canonical needs an existing path, so it follows the creation. Tests compare the paths sent
    // to the core with home as text, and resolving symbolic links here gives home one spelling.
    home = fs::canonical(home);
    commonPrint().setPrinter([this](const std::string& line) { logs.push_back(line); });
    // Takes the newest server, so the transport factory must have run before the process is
    // launched. The exit hook holds that server by value: a process that ends disconnects its own
    // server, not one added later.
    launcher->onStart = [this](test::FakeProcess& p) {
      auto server = servers.back();
      p.onExit = [server] { server->disconnect(); };
      server->connect();
    };
    auto lifecycle =
        std::make_unique<DesktopCoreLifecycle>(HelperLauncherResolver(launcher), [this] {
          servers.push_back(std::make_shared<FakeIpcServer>());
          return IpcCoreTransport::create("/tmp/ctl.sock", test::bindTo(servers.back()));
        });
    service = std::make_unique<CoreService>(
        std::move(lifecycle), CoreRpcClient::Options{home / "responses", [](CoreEvent) {}},
        [this](CoreEvent e) { crashes.push_back(e); });
    CoreController::Paths paths;
    paths.homeDir = home;
    // The content is built from the asset's name, so a file's bytes tell which asset it was
    // written from.
    paths.loadAsset = [this](const std::string& name) {
      loaded.push_back(name);
      return "asset:" + name;
    };
    paths.profilePath = [this](const std::string& id) {
      return home / "profiles" / (id + ".yaml");
    };
    controller = std::make_unique<CoreController>(*service, paths);
    // Running until idle lets the launch and the connection finish, so that each test begins with
    // a server for answer() to read from.
    controller->start().ignore();
    scheduler.runUntilIdle();
  }
  void TearDown() override {
    controller->close().ignore();
    // Closing may wait on timers, so they are run out while the fixture's members still exist.
    scheduler.runAllTimers();
    // The printer was set through the shared commonPrint() and captures this fixture; left in
    // place it would write into a destroyed vector.
    commonPrint().setPrinter({});
    fs::remove_all(home);
  }

  // Answers every frame sent so far whose method has an answer; returns the frames.
  std::vector<Json> answer() {
    std::vector<Json> frames;
    // A reply can make the controller send its next request, as validateProfile does, so the loop
    // ends only when the scheduler is idle and no unread frame is left.
    for (;;) {
      scheduler.runUntilIdle();
      if (handled == servers.back()->sent.size()) break;
      const Json frame = Json::parse(servers.back()->sent[handled++]);
      frames.push_back(frame);
      const std::string method = frame["method"].get<std::string>();
      // An emptied queue falls through to the standing answer, so a method can reply differently
      // at first and then settle.
      if (auto q = queued.find(method); q != queued.end() && !q->second.empty()) {
        servers.back()->message(Json{{"id", frame["id"]}, {"result", q->second.front()}}.dump());
        q->second.pop_front();
        continue;
      }
      const auto it = answers.find(method);
      if (it != answers.end())
        servers.back()->message(Json{{"id", frame["id"]}, {"result", it->second}}.dump());
    }
    sent.insert(sent.end(), frames.begin(), frames.end());
    return frames;
  }
  template <class T>
  T run(const async::Future<T>& f) {
    answer();
    // ASSERT_TRUE returns without a value and so cannot be used in a function that returns T; the
    // void overload below can use it.
    EXPECT_TRUE(f.isReady());
    return f.value();
  }
  void run(const async::Future<void>& f) {
    answer();
    ASSERT_TRUE(f.isReady());
    f.value();
  }
  template <class F>
  CoreMethodException failureOf(const F& f) {
    // An exception of another type passes through to the test, and a call that succeeded ends in
    // the logic_error, so neither is mistaken for the expected failure.
    answer();
    try {
      f.value();
    } catch (const CoreMethodException& e) {
      return e;
    }
    throw std::logic_error("no CoreMethodException");
  }

  static inline int counter = 0;
  // Declared ahead of the service and the controller, so it is destroyed after them and outlives
  // the work they scheduled.
  async::VirtualScheduler scheduler;
  fs::path home;
  std::vector<std::string> logs;
  std::vector<std::string> loaded;
  std::shared_ptr<FakeCoreLauncher> launcher = std::make_shared<FakeCoreLauncher>();
  std::vector<std::shared_ptr<FakeIpcServer>> servers;
  // Must outlive the controller, which is built on a reference to it; the order of declaration
  // sees to that.
  std::unique_ptr<CoreService> service;
  std::unique_ptr<CoreController> controller;
  std::vector<CoreEvent> crashes;
  std::map<std::string, Json> answers;
  std::map<std::string, std::deque<Json>> queued;  // answered first, one per call
  std::vector<Json> sent;
  // Index of the first unread frame. It is kept between calls to answer(), so no frame is answered
  // twice.
  std::size_t handled = 0;
};

TEST_F(ControllerTest, EmptyListOperationsSendNothing) {
  EXPECT_TRUE(run(controller->validateProxies({})).empty());
  EXPECT_TRUE(run(controller->validateFilters({})).empty());
  EXPECT_TRUE(run(controller->encodeShareLinks({})).empty());
  EXPECT_TRUE(run(controller->decodeShareLinks({})).empty());
  // Each run() above also collected the frames sent, so a request for an empty list would show
  // here.
  EXPECT_TRUE(sent.empty());
}

TEST_F(ControllerTest, ListAnswersOfAnotherLengthAreNoResponse) {
  // One entry for two links is refused, while the same entry fits the single link asked for
  // afterwards.
  answers["decodeShareLinks"] = Json::array({Json::array({Json{{"name", "a"}}, 3})});
  const auto e = failureOf(controller->decodeShareLinks({"ss://a", "ss://b"}));
  EXPECT_EQ(e.code(), "no_response");
  EXPECT_EQ(e.message(), "Core did not answer decodeShareLinks");
  auto one = run(controller->decodeShareLinks({"ss://a"}));
  ASSERT_EQ(one.size(), 1u);
  // The entry also held the number 3, which is dropped; only the object remains.
  EXPECT_EQ(one[0], std::vector<Json>{(Json{{"name", "a"}})});
  // A null stands for no complaint and becomes an empty string, so the messages stay in step with
  // the proxies.
  answers["validateProxies"] = Json::array({nullptr, "bad port"});
  EXPECT_EQ(run(controller->validateProxies({Json::object(), Json::object()})),
            (std::vector<std::string>{"", "bad port"}));
}

TEST_F(ControllerTest, MissingAnswersYieldTheRowsDefaults) {
  auto traffic = controller->getTraffic(false);
  auto proxies = controller->getProxies();
  auto isInit = controller->isInit();
  auto providers = controller->getExternalProviders();
  auto delay = controller->getDelay("https://t", "a", 1s);
  auto message = controller->updateGeoData("GEOIP");
  answer();
  // Long enough to pass the limit of all six calls, which have been waiting together since the
  // same moment.
  scheduler.advance(181s);
  EXPECT_EQ(traffic.value(), (Traffic{0, 0}));
  EXPECT_TRUE(proxies.value().all.empty());
  EXPECT_FALSE(isInit.value());
  EXPECT_TRUE(providers.value().empty());
  EXPECT_FALSE(delay.value());
  // Unlike the five calls before it, this one has no default to fall back on and fails.
  EXPECT_EQ(failureOf(message).message(), "Core did not answer updateGeoData");
}

TEST_F(ControllerTest, ConfigMovesRuleToRulesAndProfileBaseDropsIt) {
  answers["getConfig"] = Json{{"mode", "rule"}};
  auto config = run(controller->getConfig(7));
  EXPECT_TRUE(config.contains("rules"));
  // The core's answer had no rule entry, yet the key rules is present and null.
  EXPECT_TRUE(config["rules"].is_null());
  EXPECT_EQ(sent.back()["arguments"], (home / "profiles" / "7.yaml").string());
  answers["getProfileBase"] =
      Json{{"config", {{"rule", {"MATCH,DIRECT"}}, {"mode", "rule"}}}, {"digest", "d"}};
  auto [base, path] = run(controller->getProfileBase(7));
  EXPECT_FALSE(base.config.contains("rule"));
  EXPECT_EQ(path, (home / "profiles" / "7.yaml").string());
  // An empty text counts as no profile, even though the core did reply.
  answers["buildProfile"] = "";
  EXPECT_EQ(failureOf(controller->buildProfile({"p", ""})).message(),
            "Core returned no built profile");
}

TEST_F(ControllerTest, DelayTimeoutIsSentInWholeMilliseconds) {
  answers["asyncTestDelay"] = Json{{"name", "a"}, {"url", "https://t"}, {"value", 120}};
  auto delay = run(controller->getDelay("https://t", "a", std::chrono::microseconds(2500)));
  // 2500 microseconds are 2.5 ms, and the fraction is cut off, not rounded up.
  EXPECT_EQ(sent.back()["arguments"]["timeout"], 2);
  EXPECT_EQ(delay->value, 120);
}

TEST_F(ControllerTest, BudgetedCallsTimeOutFromTheirParameters) {
  struct Case {
    const char* name;
    std::function<async::Future<void>()> call;
    async::Duration limit;
  };
  ServiceCheckParams check;
  check.timeout = 3000;
  OutboundIpParams ip;
  ip.timeout = 3000;
  const std::vector<Case> cases = {
      {"serviceCheck", [&] { return controller->serviceCheck(check).then([](const auto&) {}); },
       23s},
      {"outboundIp", [&] { return controller->outboundIp(ip).then([](const auto&) {}); }, 11s},
      {"checkRoutes", [&] { return controller->checkRoutes({}).then([](const auto&) {}); }, 25s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = c.call();
    // Sends the request so that its limit starts to run; with no answers set, nothing replies.
    answer();
    // Stopping 1 ms short and then adding it pins the limit exactly: 22.999 s is still waiting and
    // 23 s is done.
    scheduler.advance(c.limit - 1ms);
    EXPECT_FALSE(f.isReady());
    scheduler.advance(1ms);
    // Running out of time ends these calls with a value, not with an error.
    EXPECT_TRUE(f.hasValue());
  }
}

TEST_F(ControllerTest, CompileRuleSetChecksTheNames) {
  answers["compileRuleSet"] = Json{{"behavior", "domain"}, {"format", "mrs"}};
  EXPECT_EQ(run(controller->compileRuleSet("a.mrs")),
            std::make_pair(std::string("domain"), std::string("mrs")));
  EXPECT_EQ(sent.back()["arguments"], (Json{{"name", "a.mrs"}, {"url", ""}}));
  // Differs from the accepted answer only in the capital letter, so the names are matched by case.
  answers["compileRuleSet"] = Json{{"behavior", "Domain"}, {"format", "mrs"}};
  auto bad = controller->compileRuleSet("a.mrs");
  answer();
  EXPECT_TRUE(bad.hasError());
}

TEST_F(ControllerTest, InitCopiesMissingAndTornGeoFilesOnly) {
  const auto slurp = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // GEOIP.dat was updated by the core; GEOSITE.dat was cut short while written from its asset;
  // ASN.mmdb is empty, as a crash right after creating it leaves it.
  std::ofstream(home / "GEOIP.dat") << "mine";
  // The first 15 of the asset's 29 characters. A file that is only the beginning of its asset is
  // replaced, while the different text in GEOIP.dat is kept.
  std::ofstream(home / "GEOSITE.dat") << "asset:assets/da";
  std::ofstream(home / "ASN.mmdb") << "";
  answers["initClash"] = true;
  EXPECT_TRUE(run(controller->init(22)));
  EXPECT_EQ(slurp(home / "GEOIP.dat"), "mine");
  for (const char* name : {"GEOIP.metadb", "GEOSITE.dat", "ASN.mmdb"})
    EXPECT_EQ(slurp(home / name), std::string("asset:assets/data/") + name) << name;
  // Written through a temporary file, none of which is left.
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(home))
    if (entry.is_regular_file()) ++files;
  // The four geo files; the responses folder is not a regular file and is not counted.
  EXPECT_EQ(files, 4u);
  // A complete file is not written again.
  const auto written = fs::last_write_time(home / "GEOSITE.dat");
  EXPECT_TRUE(run(controller->init(22)));
  EXPECT_EQ(fs::last_write_time(home / "GEOSITE.dat"), written);
  EXPECT_EQ(sent.back()["arguments"], (Json{{"home-dir", home.string()}, {"version", 22}}));
}

TEST_F(ControllerTest, ValidateProfileRewritesAProxyListAsAConfiguration) {
  const auto file = home / "p.yaml";
  struct Case {
    const char* name;
    Json converted;
    std::string expected;
  };
  // The order matters: the second case leaves the converted file that is read after the loop.
  for (const Case& c :
       {Case{"not convertible", Json::array(), "bad config"},
        Case{"converted", Json::array({Json{{"name", "a"}, {"type", "ss"}}}), "second"}}) {
    SCOPED_TRACE(c.name);
    std::ofstream(file) << "ss://abc\n";
    // Assigned afresh in each round, because the first case never asks for a second validation and
    // leaves "second" in the queue.
    queued["validateConfig"] = {"bad config", "second"};
    answers["convertProxies"] = c.converted;
    EXPECT_EQ(run(controller->validateProfile(file.string(), "")), c.expected);
  }
  std::ifstream in(file);
  const Json rewritten = Json::parse(in);
  EXPECT_EQ(rewritten["proxies"][0]["name"], "a");
}

TEST_F(ControllerTest, ValidateProfileNeverRewritesARefusedWholeConfiguration) {
  const auto file = home / "full.yaml";
  const std::string full =
      "proxies:\n  - {name: a, type: ss}\nproxy-groups:\n  - {name: G, type: select, proxies: "
      "[a]}\nrules:\n  - MATCH,Missing\n";
  std::ofstream(file) << full;
  queued["validateConfig"] = {"bad config", "second"};
  // A usable conversion and a second verdict are both on offer, so the result stays "bad config"
  // only if the file is never converted.
  answers["convertProxies"] = Json::array({Json{{"name", "a"}, {"type", "ss"}}});
  EXPECT_EQ(run(controller->validateProfile(file.string(), "")), "bad config");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), full);
}

TEST_F(ControllerTest, AnEncryptedProfileNeedsItsKey) {
  const auto file = home / "enc.yaml";
  std::ofstream(file) << "-----BEGIN AGE ENCRYPTED FILE-----\nabc\n";
  auto f = controller->validateProfile(file.string(), "");
  answer();
  EXPECT_THROW(f.value(), AgeSecretKeyRequiredException);
  EXPECT_TRUE(sent.empty());
  queued["decryptConfig"] = {"mode: rule\n"};
  answers["validateConfig"] = "";
  EXPECT_EQ(run(controller->validateProfile(file.string(), "AGE-SECRET-KEY-1")), "");
  // The first frame of the whole test, since the attempt without a key failed before anything was
  // sent.
  EXPECT_EQ(sent[0]["arguments"],
            (Json{{"path", file.string()}, {"age-secret-key", "AGE-SECRET-KEY-1"}}));
  std::ifstream in(file);
  std::string first;
  std::getline(in, first);
  // The decrypted text has replaced the encrypted file on disk.
  EXPECT_EQ(first, "mode: rule");
}

TEST_F(ControllerTest, ALostCoreWithoutCauseIsACoreDoneCrash) {
  // The process ends without a stop request and the connection drops without a reason, so the
  // crash carries the fallback text.
  launcher->processes[0]->exited = true;
  servers.back()->disconnect();
  scheduler.runUntilIdle();
  ASSERT_EQ(crashes.size(), 1u);
  EXPECT_EQ(crashes[0].type, CoreEventType::crash);
  EXPECT_EQ(crashes[0].data, "core done");
}

TEST_F(ControllerTest, CloseTwiceClosesOnce) {
  auto first = controller->close();
  auto second = controller->close();
  scheduler.runAllTimers();
  EXPECT_TRUE(first.hasValue());
  EXPECT_TRUE(second.hasValue());
  // Both futures complete, but the process was signalled once.
  EXPECT_EQ(launcher->processes[0]->sigterms, 1);
  auto after = controller->isInit();
  scheduler.runUntilIdle();
  // After a close isInit fails, whereas an isInit that merely gets no reply yields false.
  EXPECT_EQ(failureOf(after).code(), "transport_disconnected");
}

}  // namespace
}  // namespace tw::core
