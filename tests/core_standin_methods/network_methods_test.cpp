// Route stamps and checks, the service check and the outbound fetch in the stand-in core.

#include <gtest/gtest.h>

#include "http_origin.h"
#include "standin_core_fixture.h"

namespace standin::test {
namespace {

using NetworkMethods = StandinCore;

// The test counts routeChanged events while watching, then again after it stops, and finally asks
// checkRoutes about routes that still hold or no longer do.
TEST_F(NetworkMethods, RouteStampsGrowWithEveryRoutingChange) {
  ASSERT_EQ(setup(), "");
  // The answer carries the current stamp, which is the baseline for the comparison below.
  const Json first = call("watchRoute", true);
  EXPECT_EQ(first["core-epoch"], 42);
  call("changeProxy", Json{{"group-name", "Proxy"}, {"proxy-name", "DIRECT"}});
  call("updateConfig", Json{{"mode", "global"}});
  const auto changes = eventsOf("routeChanged");
  ASSERT_EQ(changes.size(), 2u);
  // Each of the two changes raises the version by one: from a baseline of 7, the second event
  // would carry 9.
  EXPECT_EQ(changes[1]["route-version"], first["route-version"].get<std::int64_t>() + 2);
  call("watchRoute", false);
  call("changeProxy", Json{{"group-name", "Proxy"}, {"proxy-name", "hk-1"}});
  EXPECT_EQ(eventsOf("routeChanged").size(), 2u);  // released: no more events

  // A route holds while its proxy still leads to the same exit.
  const Json check = call(
      "checkRoutes",
      Json{{"routes",
            Json::array({Json::array({Json{{"host", "a"}, {"proxy", "Proxy"}, {"exit", "hk-1"}}}),
                         Json::array({Json{{"host", "a"}, {"proxy", "Proxy"}, {"exit", "DIRECT"}}}),
                         Json::array({Json{{"host", "a"}, {"proxy", "Gone"}, {"exit", "DIRECT"}}}),
                         Json::array()})}});
  // Proxy was switched to hk-1 just above, so the first route still holds. The second expects the
  // old exit DIRECT and the third names a proxy that does not exist. An empty route has nothing
  // that could have changed, so it holds.
  EXPECT_EQ(check["held"], Json::array({true, false, false, true}));
  EXPECT_EQ(check["core-epoch"], 42);
}

// The origin sits on loopback, so the DIRECT calls really go over a socket, and the origin's own
// record shows what was sent.
TEST_F(NetworkMethods, OutboundIpFetchesDirectAndReportsWhatCameBack) {
  HttpOrigin origin;
  origin.route("/ip", HttpOrigin::answer(200, "{\"ip\":\"127.0.0.1\"}", "X-Region: test\r\n"));
  origin.route("/moved", HttpOrigin::answer(302, "", "Location: /ip\r\n"));
  ASSERT_EQ(setup(), "");
  const Json result =
      call("outboundIp", Json{{"proxy-name", "DIRECT"},
                              {"urls", {origin.url("/missing-first"), origin.url("/ip")}},
                              {"timeout", 5000},
                              {"headers", {{"X-Probe", "yes"}}},
                              {"verbatim", true}});
  // The first URL answered too (404): verbatim callers take any answer as it came.
  EXPECT_EQ(result["url"], origin.url("/missing-first"));
  // The 404 from the first URL ends the search, so "/ip" is not tried and the result has no
  // "error" key.
  EXPECT_EQ(result["status-code"], 404);
  EXPECT_FALSE(result.contains("error"));
  const Json ok = call("outboundIp", Json{{"proxy-name", "DIRECT"},
                                          {"urls", {origin.url("/ip")}},
                                          {"timeout", 5000},
                                          {"headers", {{"X-Probe", "yes"}}},
                                          {"verbatim", true}});
  EXPECT_EQ(ok["body"], "{\"ip\":\"127.0.0.1\"}");
  // The origin sent "X-Region"; header names are reported in lower case, so a lookup must use that
  // form.
  EXPECT_EQ(ok["headers"]["x-region"], "test");
  EXPECT_EQ(ok["chains"], Json::array({"DIRECT"}));
  EXPECT_GE(ok["delay"].get<std::int64_t>(), 1);
  // The latest recorded request belongs to the call just above, which shows that the caller's
  // header went out on the wire.
  EXPECT_NE(origin.requests().back().find("X-Probe: yes"), std::string::npos);
  // Redirects are reported, not followed.
  EXPECT_EQ(call("outboundIp", Json{{"proxy-name", "DIRECT"},
                                    {"urls", {origin.url("/moved")}},
                                    {"timeout", 5000}})["status-code"],
            302);
  // Through a node the stand-in cannot dial, the failure is the answer.
  const Json refused = call(
      "outboundIp", Json{{"proxy-name", "hk-1"}, {"urls", {origin.url("/ip")}}, {"timeout", 5000}});
  // A failed fetch still returns a normal result, with the reason under "error" and the node it
  // was meant to go through under "chains".
  EXPECT_NE(refused["error"].get<std::string>().find("speaks only DIRECT, socks5 and plain http"),
            std::string::npos);
  EXPECT_EQ(refused["chains"], Json::array({"hk-1"}));
}

// One call carries several probes with different outcomes, so the test also shows that a failing
// probe does not spoil its neighbours.
TEST_F(NetworkMethods, ServiceChecksJudgeEachProbe) {
  HttpOrigin origin;
  origin.route("/ok", HttpOrigin::answer(204, ""));
  origin.route("/denied", HttpOrigin::answer(403, ""));
  // An empty answer makes the origin hold the connection open in silence, so only the 300 ms
  // time-out can end this probe.
  origin.route("/slow", "");
  ASSERT_EQ(setup(), "");
  auto probe = [&](const char* name, const std::string& path) {
    // Any status up to 399 counts as available: 204 passes, 403 does not. Redirects are left
    // unfollowed, so the first answer is the one judged.
    return Json{{"name", name},
                {"url", origin.url(path)},
                {"ok-max-status", 399},
                {"follow-redirects", false}};
  };
  const Json items = call(
      "serviceCheck",
      Json{{"proxy-name", "DIRECT"},
           {"names", {"ok", "denied", "slow", "builtin"}},
           {"timeout", 300},
           {"probes", {probe("ok", "/ok"), probe("denied", "/denied"), probe("slow", "/slow")}}});
  ASSERT_EQ(items.size(), 4u);
  // Results come in the order of "names". The last one, "builtin", has no probe in this call and
  // is reported as failed instead of being left out.
  const char* expected[] = {"available", "unavailable", "timeout", "failed"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(items[i]["status"], expected[i]) << i;
    // The time of the check is set for every outcome, failures included.
    EXPECT_GE(items[i]["checked-at"].get<std::int64_t>(), 1);
  }
  EXPECT_GE(items[0]["delay"].get<std::int64_t>(), 1);
  EXPECT_EQ(items[0]["hits"][0]["exit"], "DIRECT");
  // The same probe succeeded through DIRECT above, so this failure comes from the outbound and not
  // from the origin.
  const Json rejected = call("serviceCheck", Json{{"proxy-name", "REJECT"},
                                                  {"names", {"ok"}},
                                                  {"timeout", 300},
                                                  {"probes", {probe("ok", "/ok")}}});
  EXPECT_EQ(rejected[0]["status"], "failed");
}

}  // namespace
}  // namespace standin::test
