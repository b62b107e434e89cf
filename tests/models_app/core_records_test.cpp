/*
 * Checks the records that pass between the app and its core: set-up parameters are written, while
 * results, providers and events are read. A missing required field or a wrong type makes fromJson
 * throw FormatException, whereas missing optional fields take defaults. A frame of events is
 * handled differently: coreEventsFromData reports trouble through a callback and still returns the
 * events that it could read.
 */
#include <gtest/gtest.h>

#include "models/app/core_event.h"
#include "models/app/core_params.h"
#include "models/app/external_provider.h"

namespace tw {
namespace {

// Keeps the order of the document, so the comparison below also fixes the order in which keys are
// written.
std::vector<std::string> keysOf(const Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

// An unset base is left out altogether and not written as null, so a reader can tell by the key
// whether there is one.
TEST(SetupParams, BaseIsLeftOutWhenNone) {
  SetupParams p;
  p.selectedMap.set("G", "A");
  p.testUrl = "https://t.example/204";
  EXPECT_EQ(keysOf(toJson(p)),
            (std::vector<std::string>{"selected-map", "test-url", "skip-cert-verify"}));
  p.base = SetupBase{"/p/1.yaml", "a: 1\n"};
  EXPECT_EQ(toJson(p)["base"].dump(), R"({"path":"/p/1.yaml","overlay":"a: 1\n"})");
}

TEST(CoreResults, Readers) {
  const auto base =
      fromJson<ProfileBase>(Json::parse(R"({"config": {"mode": "rule"}, "digest": "d"})"));
  EXPECT_TRUE(base.matchRules.empty());
  // One sum covers the three counts: each is absent from the document and has to default to 0.
  EXPECT_EQ(base.proxies + base.proxyGroups + base.rules, 0);
  EXPECT_THROW(fromJson<ProfileBase>(Json::parse(R"({"digest": "d"})")), FormatException);
  // The config must be an object; an empty list is refused just like a missing one.
  EXPECT_THROW(fromJson<ProfileBase>(Json::parse(R"({"config": [], "digest": "d"})")),
               FormatException);
  EXPECT_THROW(
      fromJson<ProfileBase>(Json::parse(R"({"config": {}, "digest": "d", "match-rules": [1]})")),
      FormatException);

  EXPECT_EQ(fromJson<ChangeProxyResult>(Json::object()), ChangeProxyResult{});

  // The fraction of a delay is cut, so 120.7 gives 120. A missing value is allowed and stays
  // unset, which differs from a delay of 0, but a missing name is an error.
  const auto delay = fromJson<Delay>(Json::parse(R"({"name": "HK", "url": "u", "value": 120.7})"));
  EXPECT_EQ(delay.value, 120);
  EXPECT_FALSE(fromJson<Delay>(Json::parse(R"({"name": "HK", "url": "u"})")).value);
  EXPECT_THROW(fromJson<Delay>(Json::parse(R"({"url": "u"})")), FormatException);

  const auto data =
      fromJson<ProxiesData>(Json::parse(R"({"proxies": {"A": {"type": "ss"}}, "all": ["A"]})"));
  EXPECT_EQ(data.all, std::vector<std::string>{"A"});
  // The proxies map is required even when the list of names is given.
  EXPECT_THROW(fromJson<ProxiesData>(Json::parse(R"({"all": []})")), FormatException);
}

TEST(ExternalProvider, ReaderTakesTheCoreUsageForm) {
  const auto p = fromJson<ExternalProvider>(Json::parse(
      R"({"name": "sub", "type": "Proxy", "count": 12, "vehicle-type": "HTTP",
          "update-at": "2024-05-06T07:08:09.5+02:00", "subscription-info": {"Upload": 1, "Total": 10}})"));
  // The usage arrives with capitalised keys and may be partial: Download and Expire are absent and
  // become 0. The writer further down uses lower-case keys and writes all four.
  EXPECT_EQ(p.subscriptionInfo, (SubscriptionInfo{1, 0, 10, 0}));
  EXPECT_FALSE(p.path);
  // The offset is taken off before the time is stored: 07:08:09.5 at +02:00 is 05:08:09.5 UTC. The
  // original offset is not kept, so the written form is in UTC with three decimals.
  EXPECT_EQ(p.updateAt.micros, 1714972089500000LL);
  const Json out = toJson(p);
  EXPECT_EQ(out["subscription-info"].dump(), R"({"upload":1,"download":0,"total":10,"expire":0})");
  EXPECT_EQ(out["update-at"], "2024-05-06T05:08:09.500Z");
  EXPECT_THROW(
      fromJson<ExternalProvider>(Json::parse(
          R"({"name": "s", "type": "t", "count": 1, "vehicle-type": "v", "update-at": "yesterday"})")),
      FormatException);
}

TEST(CoreEvent, ReadingAndPayloads) {
  const auto crash = fromJson<CoreEvent>(Json::parse(R"({"type": "crash", "data": "stopped"})"));
  EXPECT_EQ(crash.type, CoreEventType::crash);
  EXPECT_EQ(coreEventText(crash), "stopped");
  EXPECT_TRUE(fromJson<CoreEvent>(Json::parse(R"({"type": "loaded"})")).data.is_null());
  // EXPECT_THROW would check only the type, and the message matters here because it lists the
  // supported values. If nothing is thrown, FAIL ends the test.
  try {
    fromJson<CoreEvent>(Json::parse(R"({"data": 1})"));
    FAIL();
  } catch (const FormatException& e) {
    EXPECT_EQ(std::string(e.what()),
              "A value must be provided. Supported values: log, delay, request, requestTraffic, "
              "dns, loaded, crash, "
              "geoUpdate, routeChanged, dialerLoop");
  }
  EXPECT_THROW(fromJson<CoreEvent>(Json::parse(R"({"type": "boom"})")), FormatException);
  EXPECT_EQ(toJson(crash).dump(), R"({"type":"crash","data":"stopped"})");

  const auto traffic =
      connectionTrafficsOf(Json::parse(R"([{"id": "c1", "upload": 3.5, "download": 4}])"));
  ASSERT_EQ(traffic.size(), 1u);
  // Byte counts are cut to whole numbers as well, 3.5 to 3.
  EXPECT_EQ(traffic[0].upload, 3);
  const auto geo = fromJson<GeoUpdateEvent>(Json::parse(R"({"type": "GeoIp", "updating": true})"));
  EXPECT_FALSE(geo.skipped);
  EXPECT_FALSE(geo.error);
}

TEST(CoreEvent, FramesOfEvents) {
  std::vector<std::string> errors;
  // The callback adds to one list shared by both calls below, so the final count of errors covers
  // the single event as well as the list.
  auto onError = [&](const std::string& e) { errors.push_back(e); };
  EXPECT_EQ(coreEventsFromData(Json::parse(R"({"type": "loaded", "data": "p"})"), onError).size(),
            1u);
  // A frame may be one object or a list. Of these four elements only log and dns are kept, in
  // their order; "nope" and 3 are both dropped, yet they lead to just one error between them.
  const auto list = coreEventsFromData(
      Json::parse(R"([{"type": "log"}, {"type": "nope"}, 3, {"type": "dns"}])"), onError);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].type, CoreEventType::dns);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Unable to parse Core event: ", 0), 0u);
}

}  // namespace
}  // namespace tw
