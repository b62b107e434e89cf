// ProxyManager: every change of the proxy state reaches the system-proxy queue, in order, from the
// first value on.
#include <gtest/gtest.h>

#include "manager/proxy_manager.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/process/fake_process_runner.h"
#include "providers/app/value_holder.h"

namespace tw {
namespace {

using process::Argv;
using process::FakeProcessRunner;

TW_VALUE_HOLDER(TestProxyState, ProxyState, ProxyState{});
const state::NotifierProvider<TestProxyState> testProxyStateProvider("testProxyState",
                                                                     state::Lifetime::keepAlive);

// The runner's answers and call counts go by the complete argument list, so expected commands are
// built here, with the full path in front.
Argv ns(std::vector<std::string> args) {
  Argv a{"/usr/sbin/networksetup"};
  a.insert(a.end(), args.begin(), args.end());
  return a;
}

// The platform is fixed to macOS, so the networksetup commands are used on whatever system the
// tests run. The runner is declared before the queue because the queue's initialiser uses it.
struct ProxyManagerTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container c;
  std::shared_ptr<FakeProcessRunner> runner = std::make_shared<FakeProcessRunner>();
  desktop::SystemProxyQueue queue{
      std::make_shared<desktop::Proxy>(runner, desktop::DesktopPlatform::macOS)};

  void SetUp() override {
    // The answer has a heading line and then one service, which is why the commands below name
    // Wi-Fi alone.
    runner->answer(ns({"-listallnetworkservices"}),
                   "An asterisk (*) denotes that a network service is disabled.\nWi-Fi\n");
    for (const char* verb : {"-setwebproxy", "-setsecurewebproxy", "-setsocksfirewallproxy"})
      runner->answer(ns({verb, "Wi-Fi", "127.0.0.1", "7890"}), "");
    // "on" belongs to starting the proxy, "off" to stopping it.
    for (const char* verb :
         {"-setwebproxystate", "-setsecurewebproxystate", "-setsocksfirewallproxystate"}) {
      runner->answer(ns({verb, "Wi-Fi", "on"}), "");
      runner->answer(ns({verb, "Wi-Fi", "off"}), "");
    }
    runner->answer(ns({"-setautoproxystate", "Wi-Fi", "off"}), "");
    // "Empty" is the word networksetup takes for clearing the bypass list.
    runner->answer(ns({"-setproxybypassdomains", "Wi-Fi", "Empty"}), "");
    runner->answer(ns({"-setproxybypassdomains", "Wi-Fi", "localhost"}), "");
    runner->answer(ns({"-setproxybypassdomains", "Wi-Fi", "localhost", "*.lan"}), "");
  }
  // Runs until idle, so the commands for one state are through before the test looks or sets the
  // next.
  void set(ProxyState s) {
    c.notifier(testProxyStateProvider).setValue(std::move(s));
    scheduler.runUntilIdle();
  }
  // The bypass lines run so far: one per start and per stop.
  std::vector<Argv> bypassLines() const {
    std::vector<Argv> out;
    for (const auto& a : runner->argvs())
      if (a.size() > 1 && a[1] == "-setproxybypassdomains") out.push_back(a);
    return out;
  }
};

// The port has to be the 7890 of the answers in SetUp, because the commands contain it.
ProxyState running(std::vector<std::string> bypass) {
  return ProxyState{true, true, std::move(bypass), 7890};
}

TEST_F(ProxyManagerTest, EveryChangeReachesTheQueueInOrder) {
  // The manager gets a plain pointer to the fixture's queue. As a local it is destroyed before the
  // fixture.
  ProxyManager manager(ProxyManager::listenTo(c, testProxyStateProvider), &queue);
  manager.start();
  scheduler.runUntilIdle();
  EXPECT_TRUE(runner->calls().empty());  // the first, stopped state: nothing of ours to undo

  set(running({"localhost"}));
  EXPECT_TRUE(queue.applied());
  set(running({"localhost", "*.lan"}));  // only the bypass list changed: the whole start again
  auto s = running({"localhost", "*.lan"});
  // Just this one flag is cleared and the rest of the state still says running, which is enough to
  // take the proxy off.
  s.systemProxy = false;
  set(s);
  EXPECT_FALSE(queue.applied());
  // Three changes give three lines in the order they were made: start, start with the longer list,
  // stop.
  EXPECT_EQ(bypassLines(),
            (std::vector<Argv>{ns({"-setproxybypassdomains", "Wi-Fi", "localhost"}),
                               ns({"-setproxybypassdomains", "Wi-Fi", "localhost", "*.lan"}),
                               ns({"-setproxybypassdomains", "Wi-Fi", "Empty"})}));
  // One for each of the two starts. The stop uses the "off" commands and does not set an address.
  EXPECT_EQ(runner->callCount(ns({"-setwebproxy", "Wi-Fi", "127.0.0.1", "7890"})), 2u);
}

TEST_F(ProxyManagerTest, TheFirstValueIsAppliedAtOnceAndStopEndsTheWatch) {
  // Set before the manager exists, so no change follows start(): the proxy can be applied only if
  // the current value is handed over as well.
  c.notifier(testProxyStateProvider).setValue(running({}));
  ProxyManager manager(ProxyManager::listenTo(c, testProxyStateProvider), &queue);
  manager.start();
  scheduler.runUntilIdle();
  EXPECT_TRUE(queue.applied());
  // Stopping ends the watch but does not take the proxy off. The queue still reports it as
  // applied, and the stopped state set afterwards does not reach it.
  manager.stop();
  EXPECT_FALSE(manager.started());
  set(ProxyState{});
  EXPECT_TRUE(queue.applied());  // no longer watched
}

TEST_F(ProxyManagerTest, WithoutAQueueNothingRuns) {
  // A null queue is allowed: the manager still starts, and changes of the state run no command.
  ProxyManager manager(ProxyManager::listenTo(c, testProxyStateProvider), nullptr);
  manager.start();
  set(running({}));
  EXPECT_TRUE(runner->calls().empty());
}

}  // namespace
}  // namespace tw
