#include <gtest/gtest.h>

#include "desktop/system_proxy_queue.h"
#include "log_capture.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/process/fake_process_runner.h"

using namespace tw;
using namespace tw::desktop;
using process::Argv;
using process::FakeProcessRunner;
using process::ProcessResult;

namespace {

const Argv kList{"/usr/sbin/networksetup", "-listallnetworkservices"};
const std::string kListOutput =
    "An asterisk (*) denotes that a network service is disabled.\n"
    "Wi-Fi\n"
    "*Bluetooth PAN\n"
    "  \n"
    "Thunderbolt Bridge\n";

Argv ns(std::vector<std::string> args) {
  Argv a{"/usr/sbin/networksetup"};
  a.insert(a.end(), args.begin(), args.end());
  return a;
}

std::vector<Argv> startLines(const std::string& s, const std::string& p,
                             std::vector<std::string> bypass) {
  Argv b = ns({"-setproxybypassdomains", s});
  if (bypass.empty()) b.push_back("Empty");
  b.insert(b.end(), bypass.begin(), bypass.end());
  return {ns({"-setwebproxy", s, "127.0.0.1", p}),
          ns({"-setsecurewebproxy", s, "127.0.0.1", p}),
          ns({"-setsocksfirewallproxy", s, "127.0.0.1", p}),
          b,
          ns({"-setwebproxystate", s, "on"}),
          ns({"-setsecurewebproxystate", s, "on"}),
          ns({"-setsocksfirewallproxystate", s, "on"})};
}

std::vector<Argv> stopLines(const std::string& s) {
  return {ns({"-setautoproxystate", s, "off"}), ns({"-setwebproxystate", s, "off"}),
          ns({"-setsecurewebproxystate", s, "off"}), ns({"-setsocksfirewallproxystate", s, "off"}),
          ns({"-setproxybypassdomains", s, "Empty"})};
}

struct MemoryAppliedStore : ProxyAppliedStore {
  bool value = false;
  int saves = 0;
  bool load() override { return value; }
  void save(bool applied) override { value = applied, ++saves; }
};

struct ProxyFixture : ::testing::Test {
  async::VirtualScheduler scheduler;
  std::shared_ptr<FakeProcessRunner> runner = std::make_shared<FakeProcessRunner>();
  LogCapture log;

  void answerAll(const std::vector<Argv>& lines) {
    for (const auto& l : lines) runner->answer(l, "");
  }
  std::vector<Argv> calls() const { return runner->argvs(); }
  std::vector<Argv> after(std::vector<Argv> head, const std::vector<Argv>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  }
};

}  // namespace

TEST(ProxyCommandsPure, ParseNetworkServicesDropsHeaderDisabledAndBlank) {
  EXPECT_EQ(MacosProxyCommands::parseNetworkServices(kListOutput),
            (std::vector<std::string>{"Wi-Fi", "Thunderbolt Bridge"}));
  EXPECT_TRUE(MacosProxyCommands::parseNetworkServices("").empty());
}

TEST(ProxyCommandsPure, EnvCommand) {
  EXPECT_EQ(proxyEnvCommand(7890), "export all_proxy=http://127.0.0.1:7890");
}

TEST(ProxyCommandsPure, GnomeIgnoreHostsQuotesEveryElement) {
  EXPECT_EQ(GnomeProxyCommands::stringArrayLiteral({}), "[]");
  EXPECT_EQ(GnomeProxyCommands::stringArrayLiteral({"localhost", "*.lan"}),
            "['localhost', '*.lan']");
  // A domain cannot close its string and add elements of its own.
  EXPECT_EQ(GnomeProxyCommands::stringArrayLiteral({"a', 'b\\"}), "['a\\', \\'b\\\\']");
}

TEST_F(ProxyFixture, StartRunsEveryServiceInOrderWithTheBypassList) {
  runner->answer(kList, kListOutput);
  auto lines = after(startLines("Wi-Fi", "7890", {"localhost", "*.local"}),
                     startLines("Thunderbolt Bridge", "7890", {"localhost", "*.local"}));
  answerAll(lines);
  desktop::Proxy proxy(runner, DesktopPlatform::macOS);
  auto f = proxy.startProxy(7890, {"localhost", "*.local"});
  scheduler.runUntilIdle();
  EXPECT_TRUE(f.value());
  EXPECT_EQ(calls(), after({kList}, lines));
}

TEST_F(ProxyFixture, StopSwitchesAutoProxyOffAndEmptiesTheBypass) {
  runner->answer(kList, "Wi-Fi\n");
  answerAll(stopLines("Wi-Fi"));
  desktop::Proxy proxy(runner, DesktopPlatform::macOS);
  auto f = proxy.stopProxy();
  scheduler.runUntilIdle();
  EXPECT_TRUE(f.value());
  EXPECT_EQ(calls(), after({kList}, stopLines("Wi-Fi")));
}

TEST_F(ProxyFixture, AFailedCommandEndsTheRun) {
  runner->answer(kList, "A\nB\n");
  auto a = startLines("A", "7890", {});
  runner->answer(a[0], "");
  runner->answer(a[1], ProcessResult{1, "", "no", false});
  desktop::Proxy proxy(runner, DesktopPlatform::macOS);
  auto f = proxy.startProxy(7890, {});
  scheduler.runUntilIdle();
  EXPECT_FALSE(f.value());
  EXPECT_EQ(calls(), (std::vector<Argv>{kList, a[0], a[1]}));
}

TEST_F(ProxyFixture, UnreadableOrEmptyServiceListGivesFalse) {
  for (bool startFails : {false, true}) {
    runner = std::make_shared<FakeProcessRunner>();
    if (startFails)
      runner->failToStart(kList);
    else
      runner->answer(kList, ProcessResult{1, "", "", false});
    desktop::Proxy proxy(runner, DesktopPlatform::macOS);
    auto f = proxy.stopProxy();
    scheduler.runUntilIdle();
    EXPECT_FALSE(f.value());
  }
}

TEST_F(ProxyFixture, PortOutOfRangeRunsNothing) {
  desktop::Proxy proxy(runner, DesktopPlatform::macOS);
  for (int port : {0, 65536, -1}) {
    auto f = proxy.startProxy(port, {});
    scheduler.runUntilIdle();
    EXPECT_FALSE(f.value());
  }
  EXPECT_TRUE(runner->calls().empty());
}

TEST_F(ProxyFixture, LinuxUsesGsettingsWhenPresent) {
  runner->answer({"which", "gsettings"}, "/usr/bin/gsettings\n");
  auto set = [](std::string schema, std::string key, std::string value) {
    return Argv{"gsettings", "set", schema, key, value};
  };
  std::vector<Argv> start{set("org.gnome.system.proxy.http", "host", "127.0.0.1"),
                          set("org.gnome.system.proxy.http", "port", "7890"),
                          set("org.gnome.system.proxy.https", "host", "127.0.0.1"),
                          set("org.gnome.system.proxy.https", "port", "7890"),
                          set("org.gnome.system.proxy.socks", "host", "127.0.0.1"),
                          set("org.gnome.system.proxy.socks", "port", "7890"),
                          set("org.gnome.system.proxy", "ignore-hosts", "['localhost']"),
                          set("org.gnome.system.proxy", "mode", "manual")};
  answerAll(start);
  runner->answer(set("org.gnome.system.proxy", "mode", "none"), "");
  desktop::Proxy proxy(runner, DesktopPlatform::linux);
  auto a = proxy.startProxy(7890, {"localhost"});
  auto b = proxy.stopProxy();
  scheduler.runUntilIdle();
  EXPECT_TRUE(a.value());
  EXPECT_TRUE(b.value());
  auto expected = after({{"which", "gsettings"}}, start);
  expected.push_back({"which", "gsettings"});
  expected.push_back(set("org.gnome.system.proxy", "mode", "none"));
  EXPECT_EQ(calls(), expected);
}

TEST_F(ProxyFixture, LinuxWithoutGsettingsFailsWithAReason) {
  runner->answer({"which", "gsettings"}, ProcessResult{1, "", "", false});
  desktop::Proxy proxy(runner, DesktopPlatform::linux);
  auto f = proxy.startProxy(7890, {});
  scheduler.runUntilIdle();
  EXPECT_FALSE(f.value());
  EXPECT_TRUE(log.has("gsettings (GNOME's proxy settings) is not installed"));
}

TEST_F(ProxyFixture, QueueStoppedStateBeforeAnyStartRunsNothing) {
  SystemProxyQueue q(std::make_shared<desktop::Proxy>(runner, DesktopPlatform::macOS));
  auto f = q.apply(ProxyState{false, true, {}, 7890});
  scheduler.runUntilIdle();
  EXPECT_TRUE(f.hasValue());
  EXPECT_TRUE(runner->calls().empty());
}

TEST_F(ProxyFixture, QueueRunsInOrderAndCloseWins) {
  runner->answer(kList, "Wi-Fi\n");
  answerAll(startLines("Wi-Fi", "7890", {}));
  answerAll(stopLines("Wi-Fi"));
  auto store = std::make_shared<MemoryAppliedStore>();
  SystemProxyQueue q(std::make_shared<desktop::Proxy>(runner, DesktopPlatform::macOS), store);
  q.apply(ProxyState{true, true, {}, 7890});
  scheduler.runUntilIdle();
  EXPECT_TRUE(store->value);
  // Closing marks the queue at once: a start queued after it, or still waiting, does nothing.
  q.apply(ProxyState{true, true, {"x"}, 7890});
  q.close();
  auto last = q.apply(ProxyState{true, true, {}, 7890});
  scheduler.runUntilIdle();
  EXPECT_TRUE(last.hasValue());
  EXPECT_EQ(calls(), after(after({kList}, startLines("Wi-Fi", "7890", {})),
                           after({kList}, stopLines("Wi-Fi"))));
  EXPECT_FALSE(q.applied());
  EXPECT_FALSE(store->value);
}

TEST_F(ProxyFixture, QueueBypassChangeRunsTheFullStartAgain) {
  runner->answer(kList, "Wi-Fi\n");
  answerAll(startLines("Wi-Fi", "7890", {"a"}));
  answerAll(startLines("Wi-Fi", "7890", {"a", "b"}));
  SystemProxyQueue q(std::make_shared<desktop::Proxy>(runner, DesktopPlatform::macOS));
  q.apply(ProxyState{true, true, {"a"}, 7890});
  q.apply(ProxyState{true, true, {"a", "b"}, 7890});
  scheduler.runUntilIdle();
  EXPECT_EQ(calls(), after(after({kList}, startLines("Wi-Fi", "7890", {"a"})),
                           after({kList}, startLines("Wi-Fi", "7890", {"a", "b"}))));
}

TEST_F(ProxyFixture, QueueBadPortLogsAndAFailedStopRetriesLater) {
  runner->answer(kList, ProcessResult{1, "", "", false});
  runner->answer(kList, "Wi-Fi\n");
  answerAll(stopLines("Wi-Fi"));
  SystemProxyQueue q(std::make_shared<desktop::Proxy>(runner, DesktopPlatform::macOS));
  // 2^32 + 1 would be port 1 if it were cut to an int.
  for (int64_t port : {int64_t{0}, int64_t{4294967297}}) {
    log.lines.clear();
    q.apply(ProxyState{true, true, {}, port});
    scheduler.runUntilIdle();
    EXPECT_TRUE(log.has("update system proxy failed")) << port;
    EXPECT_TRUE(q.applied());
    EXPECT_TRUE(runner->calls().empty()) << port;
  }
  q.apply(ProxyState{false, true, {}, 0});
  scheduler.runUntilIdle();
  EXPECT_TRUE(q.applied());
  q.apply(ProxyState{false, true, {}, 0});
  scheduler.runUntilIdle();
  EXPECT_FALSE(q.applied());
}

TEST_F(ProxyFixture, AProxyLeftByACrashedRunIsClearedAtTheFirstStop) {
  runner->answer(kList, "Wi-Fi\n");
  answerAll(stopLines("Wi-Fi"));
  auto store = std::make_shared<MemoryAppliedStore>();
  store->value = true;
  SystemProxyQueue q(std::make_shared<desktop::Proxy>(runner, DesktopPlatform::macOS), store);
  q.apply(ProxyState{false, false, {}, 7890});
  scheduler.runUntilIdle();
  EXPECT_EQ(calls(), after({kList}, stopLines("Wi-Fi")));
  EXPECT_FALSE(store->value);
}

TEST_F(ProxyFixture, AThrowingStepIsLoggedAndTheChainGoesOn) {
  runner->fail(kList, std::runtime_error("boom"));
  SystemProxyQueue q(std::make_shared<desktop::Proxy>(runner, DesktopPlatform::macOS));
  q.apply(ProxyState{true, true, {}, 7890});
  auto f = q.apply(ProxyState{false, true, {}, 7890});
  scheduler.runUntilIdle();
  EXPECT_TRUE(f.hasValue());
  EXPECT_TRUE(log.has("update system proxy failed: boom"));
}
