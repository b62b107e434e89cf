/*
 * Drives CoreGatewayTransport with a scripted probe function and checks which requests reach it,
 * what parameters it is given and how its answer turns into a response or an exception.
 */
#include <gtest/gtest.h>

#include "desktop/core_probe_exception.h"
#include "gateway/core_gateway_transport.h"
#include "platform/async/virtual_scheduler.h"

using namespace tw;
using namespace tw::gateway;

TEST(CoreGatewayTransport, CarriesOnlyAGetAndMapsTheAnswer) {
  async::VirtualScheduler s;
  int calls = 0;
  OutboundIpParams seen;
  // The probe captures this by reference, so changing it between sends scripts the next answer.
  // While empty, it stands for a probe without a result.
  std::optional<OutboundIpResult> answer;
  CoreGatewayTransport t(
      [&](OutboundIpParams p) {
        ++calls;
        seen = p;
        return async::makeReadyFuture(answer);
      },
      "HK 1");
  auto post = t.send(GatewayRequest{"POST", "https://gw/v1/ip", {}, std::string("x")});
  s.runUntilIdle();
  // A POST fails through its future and the probe is never called.
  EXPECT_THROW(post.value(), UnsupportedOperationError);
  EXPECT_EQ(calls, 0);

  auto none = t.send(GatewayRequest{"GET", "https://gw/v1/ip", {{"x-sig", "abc"}}, std::nullopt});
  s.runUntilIdle();
  EXPECT_THROW(none.value(), desktop::CoreProbeException);
  EXPECT_EQ(seen.urls, std::vector<std::string>{"https://gw/v1/ip"});
  EXPECT_EQ(seen.timeout, 6000);
  EXPECT_EQ(seen.proxyName, "HK 1");
  ASSERT_NE(seen.headers.find("x-sig"), nullptr);

  OutboundIpResult ok;
  ok.statusCode = 200;
  ok.body = "{\"ip\":\"1.2.3.4\"}";
  ok.headers.set("Content-Type", "application/json");
  ok.chains = {"HK 1"};
  answer = ok;
  auto good = t.send(GatewayRequest{"GET", "https://gw/v1/ip", {}, std::nullopt});
  s.runUntilIdle();
  EXPECT_EQ(good.value().status(), 200);
  EXPECT_EQ(good.value().body(), ok.body);
  // The whole probe result stays available, including the chains.
  EXPECT_EQ(t.lastResult(), answer);

  // Status 200 and the body stay set; the error text alone must turn the answer into an exception.
  answer->error = "dial failed";
  auto bad = t.send(GatewayRequest{"GET", "https://gw/v1/ip", {}, std::nullopt});
  s.runUntilIdle();
  try {
    bad.value();
    FAIL();
  } catch (const desktop::CoreProbeException& e) {
    EXPECT_EQ(e.message(), "dial failed");
  }
}
