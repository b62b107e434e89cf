#include <gtest/gtest.h>

#include "desktop/system_dns.h"
#include "log_capture.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/prefs/preferences.h"
#include "platform/process/fake_process_runner.h"

using namespace tw;
using namespace tw::desktop;
using process::Argv;
using process::FakeProcessRunner;
using process::ProcessResult;

namespace {

const Argv kRoute{"route", "-n", "get", "default"};
const Argv kOrder{"networksetup", "-listnetworkserviceorder"};
const std::string kOrderOutput =
    "An asterisk (*) denotes that a network service is disabled.\n"
    "(1) USB 10/100 LAN\n"
    "(Hardware Port: USB 10/100 LAN, Device: en10)\n"
    "\n"
    "(2) Wi-Fi\n"
    "(Hardware Port: Wi-Fi, Device: en1)\n"
    "\n"
    "(3) Ethernet\n"
    "(Hardware Port: Ethernet, Device: en0)\n";

std::string routeVia(const std::string& device) {
  return "   route to: default\ndestination: default\n  gateway: 192.168.1.1\n  interface: " +
         device + "\n";
}
Argv get(const std::string& s) { return {"networksetup", "-getdnsservers", s}; }
Argv set(const std::string& s, std::vector<std::string> servers) {
  Argv a{"networksetup", "-setdnsservers", s};
  a.insert(a.end(), servers.begin(), servers.end());
  return a;
}
const std::string kNone = "There aren't any DNS Servers set on Wi-Fi.\n";

struct MemoryStore : SystemDnsStore {
  std::optional<SystemDnsRecord> value;
  std::vector<std::string> ops;
  std::optional<SystemDnsRecord> read() override { return value; }
  void write(const SystemDnsRecord& r) override { value = r, ops.push_back("write " + r.service); }
  void clear() override { value.reset(), ops.push_back("clear"); }
};

struct DnsFixture : ::testing::Test {
  async::VirtualScheduler scheduler;
  std::shared_ptr<FakeProcessRunner> runner = std::make_shared<FakeProcessRunner>();
  std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
  LogCapture log;
  SystemDnsCoordinator dns{std::make_shared<MacOS>(runner), store, "1.1.1.1"};

  void defaultRoute(const std::string& device) {
    runner->answer(kRoute, routeVia(device));
    runner->answer(kOrder, kOrderOutput);
  }
  void run() { scheduler.runUntilIdle(); }
};

}  // namespace

TEST(DnsParsers, DnsServers) {
  EXPECT_TRUE(MacOS::parseDnsServers(kNone).empty());
  EXPECT_EQ(MacOS::parseDnsServers("8.8.8.8\n9.9.9.9\n"),
            (std::vector<std::string>{"8.8.8.8", "9.9.9.9"}));
}

TEST(DnsParsers, DefaultInterface) {
  EXPECT_EQ(MacOS::parseDefaultInterface(routeVia("en0")), "en0");
  EXPECT_EQ(MacOS::parseDefaultInterface("route to: default\n"), std::nullopt);
  EXPECT_EQ(MacOS::parseDefaultInterface("  interface: en0 extra\n"), std::nullopt);
}

TEST(DnsParsers, ServiceNameMatchesTheWholeDevice) {
  EXPECT_EQ(MacOS::parseServiceName(kOrderOutput, "en1"), "Wi-Fi");
  EXPECT_EQ(MacOS::parseServiceName(kOrderOutput, "en10"), "USB 10/100 LAN");
  EXPECT_EQ(MacOS::parseServiceName(kOrderOutput, "en0"), "Ethernet");
  EXPECT_EQ(MacOS::parseServiceName(kOrderOutput, "en"), std::nullopt);
  EXPECT_EQ(MacOS::parseServiceName(kOrderOutput, "utun3"), std::nullopt);
}

TEST(DnsParsers, ResolvedOutputs) {
  EXPECT_EQ(ResolvedDns::parseDefaultRouteDevice(
                "default via 10.0.0.1 dev wlp2s0 proto dhcp metric 600\n"),
            "wlp2s0");
  EXPECT_EQ(ResolvedDns::parseDefaultRouteDevice(""), std::nullopt);
  EXPECT_EQ(ResolvedDns::parseResolvectlDns("Link 3 (wlp2s0): 10.0.0.1 fe80::1\n"),
            (std::vector<std::string>{"10.0.0.1", "fe80::1"}));
  EXPECT_TRUE(ResolvedDns::parseResolvectlDns("Link 3 (wlp2s0):\n").empty());
}

TEST(DnsRecord, JsonReadingRules) {
  using J = nlohmann::ordered_json;
  auto r = SystemDnsRecord::fromJson(
      J::parse(R"({"service":"Wi-Fi","servers":["8.8.8.8",5,"9.9.9.9"]})"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->servers, (std::vector<std::string>{"8.8.8.8", "9.9.9.9"}));
  EXPECT_FALSE(SystemDnsRecord::fromJson(J::parse(R"({"service":"","servers":[]})")));
  EXPECT_FALSE(SystemDnsRecord::fromJson(J::parse(R"({"service":"x","servers":"8.8.8.8"})")));
  EXPECT_FALSE(SystemDnsRecord::fromJson(J::parse(R"([1])")));
  EXPECT_EQ(SystemDnsRecord::fromJson(r->toJson()), r);
}

TEST(DnsRecord, PreferencesStoreRoundTrip) {
  auto dir =
      std::filesystem::temp_directory_path() / ("tw_dns_prefs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto prefs = Preferences::openIn(dir);
  PreferencesSystemDnsStore store(prefs);
  store.write({"Wi-Fi", {"8.8.8.8"}});
  EXPECT_EQ(PreferencesSystemDnsStore(Preferences::openIn(dir)).read(),
            (SystemDnsRecord{"Wi-Fi", {"8.8.8.8"}}));
  store.clear();
  EXPECT_FALSE(store.read());
  std::filesystem::remove_all(dir);
}

TEST_F(DnsFixture, NoManualServersThenRelease) {
  defaultRoute("en1");
  runner->answer(get("Wi-Fi"), kNone);
  runner->answer(set("Wi-Fi", {"1.1.1.1"}), "");
  runner->answer(set("Wi-Fi", {"Empty"}), "");
  dns.sync(true);
  run();
  EXPECT_EQ(runner->argvs(),
            (std::vector<Argv>{kRoute, kOrder, get("Wi-Fi"), set("Wi-Fi", {"1.1.1.1"})}));
  EXPECT_EQ(dns.record(), (SystemDnsRecord{"Wi-Fi", {}}));
  EXPECT_EQ(store->ops, (std::vector<std::string>{"write Wi-Fi"}));
  dns.sync(false);
  run();
  EXPECT_EQ(runner->argvs().back(), set("Wi-Fi", {"Empty"}));
  EXPECT_FALSE(dns.record());
  EXPECT_FALSE(store->value);
}

TEST_F(DnsFixture, ResolverAlreadyListedIsHeldWithoutWriting) {
  defaultRoute("en1");
  runner->answer(get("Wi-Fi"), "1.1.1.1\n8.8.8.8\n");
  runner->answer(set("Wi-Fi", {"1.1.1.1", "8.8.8.8"}), "");
  dns.sync(true);
  run();
  EXPECT_EQ(runner->argvs().size(), 3u);
  EXPECT_TRUE(dns.record());
  dns.shutdown();
  run();
  EXPECT_EQ(runner->argvs().back(), set("Wi-Fi", {"1.1.1.1", "8.8.8.8"}));
}

TEST_F(DnsFixture, DefaultRouteMovesToAnotherService) {
  defaultRoute("en1");
  runner->answer(kRoute, routeVia("en0"));
  runner->answer(get("Wi-Fi"), "8.8.8.8\n");
  runner->answer(set("Wi-Fi", {"8.8.8.8", "1.1.1.1"}), "");
  dns.sync(true);
  run();
  runner->answer(set("Wi-Fi", {"8.8.8.8"}), "");
  runner->answer(get("Ethernet"), "9.9.9.9\n");
  runner->answer(set("Ethernet", {"9.9.9.9", "1.1.1.1"}), "");
  std::size_t before = runner->argvs().size();
  dns.resync();
  run();
  auto all = runner->argvs();
  std::vector<Argv> tail(all.begin() + static_cast<long>(before), all.end());
  EXPECT_EQ(tail, (std::vector<Argv>{kRoute, kOrder, set("Wi-Fi", {"8.8.8.8"}), get("Ethernet"),
                                     set("Ethernet", {"9.9.9.9", "1.1.1.1"})}));
  EXPECT_EQ(dns.record(), (SystemDnsRecord{"Ethernet", {"9.9.9.9"}}));
}

TEST_F(DnsFixture, FailedRestoreBlocksAnotherService) {
  store->value = SystemDnsRecord{"Wi-Fi", {"8.8.8.8"}};
  runner->answer(kRoute, routeVia("en0"));
  runner->answer(kOrder, kOrderOutput);
  runner->answer(set("Wi-Fi", {"8.8.8.8"}), ProcessResult{1, "", "busy", false});
  dns.sync(true);
  run();
  EXPECT_TRUE(log.has("Failed to restore the system DNS of Wi-Fi"));
  EXPECT_TRUE(log.has("Skipped the system DNS update, Wi-Fi still holds it"));
  EXPECT_TRUE(log.has("networksetup -setdnsservers exited with 1: busy"));
  EXPECT_EQ(store->value, (SystemDnsRecord{"Wi-Fi", {"8.8.8.8"}}));
  EXPECT_EQ(runner->callCount(get("Ethernet")), 0u);
}

TEST_F(DnsFixture, NetworkReplacedTheServersWhileApplied) {
  defaultRoute("en1");
  runner->answer(get("Wi-Fi"), "8.8.8.8\n");
  runner->answer(get("Wi-Fi"), "10.0.0.1\n");
  runner->answer(set("Wi-Fi", {"8.8.8.8", "1.1.1.1"}), "");
  dns.sync(true);
  run();
  runner->answer(set("Wi-Fi", {"10.0.0.1", "1.1.1.1"}), "");
  dns.resync();
  run();
  EXPECT_EQ(runner->argvs().back(), set("Wi-Fi", {"10.0.0.1", "1.1.1.1"}));
  EXPECT_EQ(store->value, (SystemDnsRecord{"Wi-Fi", {"10.0.0.1"}}));
}

TEST_F(DnsFixture, NoInterfaceLineSkips) {
  runner->answer(kRoute, "route: writing to routing socket: not in table\n");
  dns.sync(true);
  run();
  EXPECT_TRUE(log.has("Skipped the system DNS update, no default network service"));
  EXPECT_EQ(runner->argvs(), std::vector<Argv>{kRoute});
}

TEST_F(DnsFixture, FailedPatchRemovesTheStoredRecord) {
  defaultRoute("en1");
  runner->answer(get("Wi-Fi"), "8.8.8.8\n");
  runner->answer(set("Wi-Fi", {"8.8.8.8", "1.1.1.1"}), ProcessResult{1, "", "", false});
  dns.sync(true);
  run();
  EXPECT_EQ(store->ops, (std::vector<std::string>{"write Wi-Fi", "clear"}));
  EXPECT_FALSE(dns.record());
}

TEST_F(DnsFixture, RecordLeftByACrashIsReleasedAtTheFirstConvergence) {
  store->value = SystemDnsRecord{"Wi-Fi", {"8.8.8.8"}};
  runner->answer(set("Wi-Fi", {"8.8.8.8"}), "");
  dns.sync(false);
  run();
  EXPECT_EQ(runner->argvs(), std::vector<Argv>{set("Wi-Fi", {"8.8.8.8"})});
  EXPECT_FALSE(store->value);
}

TEST_F(DnsFixture, ShutdownWhileAConvergenceRunsIsFinal) {
  defaultRoute("en1");
  runner->hold(get("Wi-Fi"));
  runner->answer(set("Wi-Fi", {"8.8.8.8", "1.1.1.1"}), "");
  runner->answer(set("Wi-Fi", {"8.8.8.8"}), "");
  dns.sync(true);
  run();
  auto done = dns.shutdown();
  run();
  EXPECT_FALSE(done.isReady());
  runner->resolve(get("Wi-Fi"), ProcessResult{0, "8.8.8.8\n", "", false});
  run();
  EXPECT_TRUE(done.hasValue());
  EXPECT_EQ(runner->argvs().back(), set("Wi-Fi", {"8.8.8.8"}));
  std::size_t n = runner->argvs().size();
  dns.sync(true);
  run();
  EXPECT_EQ(runner->argvs().size(), n);
}

TEST_F(DnsFixture, ResolvedToolsDriveResolvectl) {
  runner->answer({"which", "resolvectl"}, "/usr/bin/resolvectl\n");
  runner->answer({"ip", "-o", "route", "show", "default"},
                 "default via 10.0.0.1 dev wlan0 proto dhcp\n");
  runner->answer({"resolvectl", "dns", "wlan0"}, "Link 3 (wlan0): 10.0.0.1\n");
  runner->answer({"resolvectl", "dns", "wlan0", "10.0.0.1", "1.1.1.1"}, "");
  runner->answer({"resolvectl", "dns", "wlan0", "10.0.0.1"}, "");
  SystemDnsCoordinator linuxDns(std::make_shared<ResolvedDns>(runner), store, "1.1.1.1");
  linuxDns.sync(true);
  run();
  linuxDns.shutdown();
  run();
  EXPECT_EQ(runner->argvs(),
            (std::vector<Argv>{{"which", "resolvectl"},
                               {"ip", "-o", "route", "show", "default"},
                               {"resolvectl", "dns", "wlan0"},
                               {"resolvectl", "dns", "wlan0", "10.0.0.1", "1.1.1.1"},
                               {"resolvectl", "dns", "wlan0", "10.0.0.1"}}));
}

TEST_F(DnsFixture, WithoutResolvectlEveryStepFailsWithAReason) {
  runner->answer({"which", "resolvectl"}, ProcessResult{1, "", "", false});
  SystemDnsCoordinator linuxDns(std::make_shared<ResolvedDns>(runner), store, "1.1.1.1");
  linuxDns.sync(true);
  run();
  EXPECT_TRUE(log.has("resolvectl (systemd-resolved) is not installed"));
  EXPECT_TRUE(log.has("Skipped the system DNS update, no default network service"));
}
