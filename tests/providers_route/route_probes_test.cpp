// The exit-address probe and the service-status probe over the probe cache: proxy names, direct
// marks, node answers, time-outs and the service target lists.
#include <gtest/gtest.h>

#include "fake_route_core.h"
#include "gateway/gateway_format_exception.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/state/route/outbound_ip_probe.h"
#include "providers/state/route/service_status.h"

namespace tw {
namespace {

// Sends the exit-address request through the given transport, as the gateway client does, and
// answers with a fixed address or a gateway format failure.
struct FakeExitIpGateway final : ExitIpGateway {
  bool enabled = true;
  bool fail = false;
  int fetches = 0;
  bool exitIpEnabled() const override { return enabled; }
  async::Future<std::optional<gateway::ExitIp>> fetchExitIp(
      std::shared_ptr<gateway::GatewayTransport> transport) override {
    ++fetches;
    gateway::GatewayRequest request;
    request.method = "GET";
    request.url = "https://gw.example/v1/exit-ip";
    // Copied so that the flag as it stood at the request decides the outcome, even if a test
    // changes it before the response arrives.
    const bool failing = fail;
    // The response content is ignored. The request still has to pass through the transport, which
    // is how the tests see what reaches the core, and a throw in the continuation turns the
    // returned future into a failure.
    return transport->send(request).then(
        [failing](const gateway::GatewayResponse&) -> std::optional<gateway::ExitIp> {
          if (failing) throw gateway::FormatException("bad answer");
          gateway::ExitIp ip;
          ip.ip = "203.0.113.7";
          return ip;
        });
  }
};

// Epoch 1 and version 1 equal the snapshot given in SetUp, so the result counts as measured on the
// current route. The two hit lists differ on purpose: a test can tell whether an entry was stamped
// with the group's route or the node's.
OutboundIpResult coreResult(std::vector<std::string> chains) {
  OutboundIpResult r;
  r.statusCode = 200;
  r.body = "{}";
  r.chains = std::move(chains);
  r.coreEpoch = 1;
  r.routeVersion = 1;
  r.hits = {RouteHit{"gw.example", "Auto", "node1"}};
  r.nodeHits = {RouteHit{"gw.example", "node1", "node1"}};
  return r;
}

// Puts the fake core and the fake gateway behind one container, so a refresh runs through the real
// probe code in between. The service list override reads serviceList when its provider is built,
// so a test that changes the member must also invalidate that provider.
struct RouteProbesTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  std::shared_ptr<testing::FakeRouteCore> core = std::make_shared<testing::FakeRouteCore>();
  std::shared_ptr<FakeExitIpGateway> gatewaySide = std::make_shared<FakeExitIpGateway>();
  std::optional<gateway::ServiceCheckList> serviceList;
  state::Container c{
      {routeCoreProvider.overrideWithValue(core),
       exitIpGatewayProvider.overrideWithValue(gatewaySide),
       serviceCheckListProvider.overrideWith([this](state::Ref&) { return serviceList; })}};

  // Leaves the tracker attached and live at 1/1 but not proxied; a test that needs the proxied
  // state calls start().
  void SetUp() override {
    c.notifier(initProvider).setValue(true);
    c.notifier(coreStatusProvider).setValue(CoreStatus::connected);
    c.notifier(routeTrackerProvider).attach();
    idle();
    core->answerOpen(RouteSnapshot{1, 1});
    idle();
  }
  void idle() { scheduler.runUntilIdle(); }
  // A run time makes the route proxied, and idle() lets the tracker pick that up before the test
  // goes on.
  void start() {
    c.notifier(runTimeProvider).setValue(int64_t{1});
    idle();
  }
  OutboundIpProbe& ip() { return c.notifier(outboundIpProbeProvider); }
  ProbeEntry<OutboundIp> ipEntry(const std::string& key) {
    return c.read(outboundIpProbeProvider).entryOf(key);
  }
  ServiceStatus& services() { return c.notifier(serviceStatusProvider); }
};

// The cases share one container and nothing stops the proxy again, so the stopped cases must come
// before the proxied ones.
TEST_F(RouteProbesTest, ExitAddressProxyNamesAndDirectMarks) {
  struct Case {
    const char* name;
    bool proxied;
    std::string key;
    std::string proxyName;
    bool direct;
  };
  // The empty key means the current route. While stopped it is sent as DIRECT and marked direct;
  // once proxied the name stays empty and the mark is gone. The DIRECT key is direct in both
  // states.
  const std::vector<Case> cases = {
      {"current route, stopped", false, "", "DIRECT", true},
      {"DIRECT, stopped", false, "DIRECT", "DIRECT", true},
      {"current route, proxied", true, "", "", false},
      {"DIRECT, proxied", true, "DIRECT", "DIRECT", true},
      {"a group, proxied", true, "Auto", "Auto", false},
  };
  // With no chain in the answer there is no node to fill besides the requested key.
  core->outboundAnswer = coreResult({});
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.proxied) start();
    // Counted after start(), so only the call made by the refresh is measured.
    const size_t before = core->outboundCalls.size();
    ip().refresh({k.key});
    idle();
    ASSERT_EQ(core->outboundCalls.size(), before + 1);
    EXPECT_EQ(core->outboundCalls.back().proxyName, k.proxyName);
    EXPECT_EQ(core->outboundCalls.back().timeout, 6000);
    const auto e = ipEntry(k.key);
    EXPECT_EQ(e.phase, ProbePhase::fresh);
    ASSERT_TRUE(e.value);
    EXPECT_EQ(e.value->direct, k.direct);
    EXPECT_EQ(e.value->exitIp.ip, "203.0.113.7");
  }
}

// The first chain element names the node. {"node1", "Auto"} asked for the empty key fills node1
// too, while asking for node1 itself gives no second entry and an empty name fills nothing.
TEST_F(RouteProbesTest, AnAnswerThroughAGroupAlsoFillsTheNodeBehindIt) {
  start();
  struct Case {
    std::string key;
    std::vector<std::string> chains;
    bool nodeFilled;
  };
  for (const Case& k : {Case{"", {"node1", "Auto"}, true}, Case{"Auto", {"node1"}, true},
                        Case{"node1", {"node1"}, false}, Case{"Auto", {""}, false}}) {
    SCOPED_TRACE(k.key + " via " + k.chains.front());
    // Starts each case with an empty cache; otherwise a node1 entry left by an earlier case would
    // pass as filled.
    c.invalidate(outboundIpProbeProvider);
    core->outboundAnswer = coreResult(k.chains);
    ip().refresh({k.key});
    idle();
    const auto group = ipEntry(k.key);
    ASSERT_EQ(group.phase, ProbePhase::fresh);
    EXPECT_EQ(group.stamp->hits, core->outboundAnswer->hits);
    // When node1 is the requested key its own entry is present, so that case must not count as an
    // extra fill.
    const bool filled =
        c.read(outboundIpProbeProvider).entries.count("node1") > 0 && k.key != "node1";
    EXPECT_EQ(filled, k.nodeFilled);
    if (k.nodeFilled) {
      // The node entry carries the hits for the node, because a later route check has to test the
      // path to node1 and not the choice made by the group.
      EXPECT_EQ(ipEntry("node1").stamp->hits, core->outboundAnswer->nodeHits);
      EXPECT_FALSE(ipEntry("node1").value->direct);
    }
  }
}

// With the service switched off the key must still end as failed. Left in the probing phase, it
// would look like a measurement that never finishes.
TEST_F(RouteProbesTest, NoExitAddressServiceMeansNoCoreCallAndAFailedKey) {
  gatewaySide->enabled = false;
  ip().refresh({""});
  idle();
  EXPECT_TRUE(core->outboundCalls.empty());
  EXPECT_EQ(ipEntry("").phase, ProbePhase::failed);
}

// The gateway rejects the answer after the core has delivered it. The value is lost, but the stamp
// still shows the hits the core reported, so the failure stays tied to its route.
TEST_F(RouteProbesTest, AGatewayFailureEndsFailedWithTheCoresEpochs) {
  gatewaySide->fail = true;
  auto answer = coreResult({});
  answer.routeVersion = 1;
  answer.hits = {RouteHit{"gw.example", "DIRECT", "DIRECT"}};
  core->outboundAnswer = answer;
  ip().refresh({"DIRECT"});
  idle();
  const auto e = ipEntry("DIRECT");
  EXPECT_EQ(e.phase, ProbePhase::failed);
  EXPECT_EQ(e.value, std::nullopt);
  EXPECT_EQ(e.stamp->hits, answer.hits);
}

// The target id travels in the name field. Epoch 1 and version 1 match the SetUp snapshot, so the
// verdict belongs to the current route.
ServiceCheckItem item(const std::string& id, const std::string& status) {
  ServiceCheckItem i;
  i.name = id;
  i.status = status;
  i.coreEpoch = 1;
  i.routeVersion = 1;
  return i;
}

// Saved settings may hold ids that no longer exist or appear twice, and neither may add or lose a
// target.
TEST_F(RouteProbesTest, ServiceTargetsFollowTheGatewayListTheSavedOrderAndTheChoice) {
  auto ids = [](const std::vector<ServiceTarget>& ts) {
    std::vector<std::string> out;
    for (const auto& t : ts) out.push_back(t.id);
    return out;
  };
  // Holding the subscription keeps the provider listened to while the settings change below.
  auto sub = c.listen(enabledServiceTargetsProvider, [](const auto*, const auto&) {});
  EXPECT_EQ(c.read(serviceTargetsProvider).size(), 13u);
  EXPECT_EQ(c.read(serviceTargetsProvider).front().id, "google");

  c.notifier(appSettingProvider).update([](AppSettingProps s) {
    // "gone" matches no target and the second "netflix" is a repeat, so both are skipped. The rest
    // follow in built-in order: netflix, github, then google, which leads the built-in list, and
    // the total stays at 13.
    s.serviceOrder = {"netflix", "gone", "github", "netflix"};
    return s;
  });
  idle();
  const auto ordered = ids(c.read(serviceTargetsProvider));
  EXPECT_EQ(std::vector<std::string>(ordered.begin(), ordered.begin() + 3),
            (std::vector<std::string>{"netflix", "github", "google"}));
  EXPECT_EQ(ordered.size(), 13u);

  c.notifier(appSettingProvider).update([&](AppSettingProps s) {
    s.disabledServices = ordered;
    return s;
  });
  idle();
  EXPECT_EQ(ids(c.read(enabledServiceTargetsProvider)), ordered);  // none left: all shown
  c.notifier(appSettingProvider).update([&](AppSettingProps s) {
    // One of 13 targets is disabled, which leaves 12.
    s.disabledServices = {"netflix"};
    return s;
  });
  idle();
  EXPECT_EQ(c.read(enabledServiceTargetsProvider).size(), 12u);
  EXPECT_EQ(c.read(shownServiceCountProvider), 2);
}

// Nobody watches the service here, so the route move removes its entry instead of measuring it
// again.
TEST_F(RouteProbesTest, ServiceChecksGoDirectWhileStoppedAndVanishWhenTheRouteMoves) {
  const ServiceTarget google = desktop::builtinServiceTargets().front();
  // Must be set before the refresh, since the fake core answers within the call.
  core->serviceAnswer = {item("google", "available")};
  services().refresh({google});
  idle();
  ASSERT_EQ(core->serviceChecks.size(), 1u);
  EXPECT_EQ(core->serviceChecks[0].proxyName, "DIRECT");
  EXPECT_EQ(core->serviceChecks[0].timeout, 10000);
  EXPECT_EQ(c.read(serviceStatusProvider).entryOf(google).phase, ProbePhase::fresh);

  start();  // proxied: a route move
  EXPECT_EQ(c.read(serviceStatusProvider).entries.count(google), 0u);
  services().refresh({google});
  idle();
  // Once proxied, the empty name goes out in place of DIRECT.
  EXPECT_EQ(core->serviceChecks.back().proxyName, "");
}

// A failed phase alone does not say why. With a time-out verdict the value stays and tells the
// reason, while a target the core left out has no value at all.
TEST_F(RouteProbesTest, TimedOutOrFailedVerdictsShowAsFailedButKeepTheirValue) {
  const auto& targets = desktop::builtinServiceTargets();
  core->serviceAnswer = {item(targets[0].id, "timeout")};
  services().refresh({targets[0]});
  idle();
  const auto e = c.read(serviceStatusProvider).entryOf(targets[0]);
  EXPECT_EQ(e.phase, ProbePhase::failed);
  ASSERT_TRUE(e.value);
  EXPECT_EQ(e.value->status, desktop::ServiceProbeStatus::timeout);
  // No answer for the target: failed without a value.
  core->serviceAnswer = {};
  services().refresh({targets[1]});
  idle();
  EXPECT_EQ(c.read(serviceStatusProvider).entryOf(targets[1]).phase, ProbePhase::failed);
  EXPECT_FALSE(c.read(serviceStatusProvider).entryOf(targets[1]).value);
}

// A list time-out within the limits is sent as given. Zero falls back to 5000, 90000 is cut to
// 30000 and 10 is raised to 1000.
TEST_F(RouteProbesTest, AGatewayListReplacesTheBuiltInTargetsAndBringsItsTimeOut) {
  struct Case {
    int64_t listTimeout;
    int64_t sent;
  };
  for (const Case& k : {Case{20000, 20000}, Case{0, 5000}, Case{90000, 30000}, Case{10, 1000}}) {
    SCOPED_TRACE(k.listTimeout);
    gateway::ServiceCheckList list;
    list.services = {gateway::GatewayService{"acme", "Acme", "https://acme.example/", "", 299}};
    list.probeTimeout = gateway::Millis(k.listTimeout);
    // The override sees the new list only when it is built again, hence the invalidation that
    // follows.
    serviceList = list;
    c.invalidate(serviceCheckListProvider);
    const auto targets = c.read(serviceTargetsProvider);
    ASSERT_EQ(targets.size(), 1u);
    ASSERT_TRUE(targets[0].probe);
    core->serviceAnswer = {item("acme", "available")};
    services().refresh({targets[0]});
    idle();
    ASSERT_FALSE(core->serviceChecks.empty());
    EXPECT_EQ(core->serviceChecks.back().timeout, k.sent);
    EXPECT_EQ(core->serviceChecks.back().probes.size(), 1u);
    EXPECT_EQ(c.read(serviceStatusProvider).entryOf(targets[0]).phase, ProbePhase::fresh);
  }
  serviceList = gateway::ServiceCheckList{};  // no services: the built-in list again
  c.invalidate(serviceCheckListProvider);
  EXPECT_EQ(c.read(serviceTargetsProvider).size(), 13u);
}

}  // namespace
}  // namespace tw
