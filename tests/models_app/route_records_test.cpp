/*
 * Checks the records exchanged for route checks, outbound address lookups and service checks.
 * Results are read leniently where a key is missing and strictly where a value has the wrong kind,
 * and the parameters are compared with their exact JSON text, so key names and key order are both
 * fixed.
 */
#include <gtest/gtest.h>

#include "models/app/outbound_ip.h"
#include "models/app/route_records.h"
#include "models/app/service_check.h"

namespace tw {
namespace {

TEST(RouteRecords, EmptyMapsReadAsDefaults) {
  const Json empty = Json::object();
  EXPECT_EQ(fromJson<RouteHit>(empty), RouteHit{});
  EXPECT_EQ(fromJson<RouteSnapshot>(empty), RouteSnapshot{});
  EXPECT_EQ(fromJson<RouteCheck>(empty), RouteCheck{});
  EXPECT_EQ(fromJson<OutboundIpResult>(empty), OutboundIpResult{});
  EXPECT_EQ(fromJson<ServiceCheckItem>(empty), ServiceCheckItem{});
}

TEST(RouteRecords, HeldFlags) {
  // A route is held only if its index is in the list, its flag is true and the epoch matches.
  // Index 2 lies past the end and gives false; index 0 is true for epoch 3 but not for epoch 2.
  const auto check = fromJson<RouteCheck>(
      Json::parse(R"({"core-epoch": 3, "route-version": 9, "held": [true, false]})"));
  EXPECT_TRUE(check.holds(0, 3));
  EXPECT_FALSE(check.holds(1, 3));
  EXPECT_FALSE(check.holds(2, 3));
  EXPECT_FALSE(check.holds(0, 2));
  const auto one = fromJson<RouteCheck>(Json::parse(R"({"core-epoch": 3, "held": [true]})"));
  EXPECT_FALSE(one.holds(1, 3));
}

TEST(RouteRecords, WrongKindsFail) {
  EXPECT_THROW(fromJson<OutboundIpResult>(Json::parse(R"({"headers": {"x": 1}})")),
               FormatException);
  EXPECT_THROW(fromJson<RouteHit>(Json::parse(R"({"host": 1})")), FormatException);
  EXPECT_THROW(fromJson<ServiceCheckItem>(Json::parse(R"({"hits": [1]})")), FormatException);
  // The number 1 is not accepted in place of true.
  EXPECT_THROW(fromJson<RouteCheck>(Json::parse(R"({"held": [1]})")), FormatException);
}

TEST(RouteRecords, Writers) {
  const RouteHit a{"h", "p", "e"};
  // Two routes of one and two hits keep their nesting: an array of arrays, not a flat list of
  // three.
  CheckRoutesParams params{{{a}, {a, a}}};
  const Json j = toJson(params);
  ASSERT_EQ(j["routes"].size(), 2u);
  EXPECT_EQ(j["routes"][0].size(), 1u);
  EXPECT_EQ(j["routes"][1].size(), 2u);
  EXPECT_EQ(j["routes"][1][0].dump(), R"({"host":"h","proxy":"p","exit":"e"})");

  OutboundIpParams out{
      "DIRECT", {"https://ip.example"}, 5000, {{"Accept", "application/json"}}, true};
  EXPECT_EQ(
      toJson(out).dump(),
      R"({"proxy-name":"DIRECT","urls":["https://ip.example"],"timeout":5000,"headers":{"Accept":"application/json"},"verbatim":true})");
  // The third number becomes ok-max-status and the flag follow-redirects; both belong to the
  // single probe and not to the request.
  ServiceCheckParams sc{"Proxy", {"netflix"}, 3000, {{"custom", "https://c.example", 399, true}}};
  EXPECT_EQ(
      toJson(sc)["probes"][0].dump(),
      R"({"name":"custom","url":"https://c.example","ok-max-status":399,"follow-redirects":true})");

  // A status written as 200.0 reads as the whole number 200, and a null error counts as no error.
  const auto result = fromJson<OutboundIpResult>(Json::parse(
      R"({"url": "u", "status-code": 200.0, "chains": ["HK", "Proxy"], "node-hits": [{"host": "x"}], "error": null})"));
  EXPECT_EQ(result.statusCode, 200);
  EXPECT_EQ(result.nodeHits.size(), 1u);
  EXPECT_FALSE(result.error);
}

}  // namespace
}  // namespace tw
