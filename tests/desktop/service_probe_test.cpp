#include <gtest/gtest.h>

#include "desktop/service_probe.h"
#include "gateway/gateway_content_records.h"
#include "platform/async/virtual_scheduler.h"

using namespace tw;
using namespace tw::desktop;

TEST(ServiceProbe, NoTargetsMatchesTheBuiltInOnesAndDropsOthers) {
  async::VirtualScheduler s;
  ServiceCheckParams seen;
  auto core = [&](ServiceCheckParams p) {
    seen = p;
    ServiceCheckItem a{"netflix", "originals-only", "", 0, {"HK 1", "relay"}, 0, 1, 2, {}};
    ServiceCheckItem b{"unknown-id", "available", "US", 10, {}, 5, 0, 0, {}};
    ServiceCheckItem c{"github", "weird", "JP", 42, {}, 1700000000000, 0, 0, {}};
    return async::makeReadyFuture(std::vector<ServiceCheckItem>{a, b, c});
  };
  auto f = checkServices(core, "", {}, std::chrono::seconds(10));
  s.runUntilIdle();
  auto result = f.value();
  EXPECT_EQ(seen.timeout, 10000);
  EXPECT_TRUE(seen.names.empty());
  ASSERT_EQ(result.size(), 2u);
  const auto& netflix = result.at(builtinServiceTargets()[6]);
  EXPECT_EQ(netflix.status, ServiceProbeStatus::originalsOnly);
  EXPECT_EQ(netflix.delay, std::nullopt);
  EXPECT_EQ(netflix.node(), "HK 1");
  EXPECT_EQ(netflix.region, std::nullopt);
  const auto& github = result.at(builtinServiceTargets()[1]);
  EXPECT_EQ(github.status, ServiceProbeStatus::failed);
  EXPECT_TRUE(github.checkTime.has_value());
  EXPECT_EQ(github.toString(), "ServiceCheck(failed, delay: 42, node: null, region: JP)");
}

TEST(ServiceProbe, OrderAndIcons) {
  const auto& b = builtinServiceTargets();
  std::vector<ServiceTarget> t{b[0], b[1], b[2], b[3]};
  auto ordered = orderServiceTargets({"chatgpt", "gone", "github", "chatgpt"}, t);
  std::vector<std::string> ids;
  for (const auto& x : ordered) ids.push_back(x.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"chatgpt", "github", "google", "youtube"}));
  EXPECT_EQ(serviceIconFor("disney_plus"), "disneyplus");
  EXPECT_EQ(serviceIconFor("github"), "github");
  EXPECT_EQ(serviceIconFor("nothing"), std::nullopt);
  EXPECT_EQ(serviceProbeStatusById("coming-soon"), ServiceProbeStatus::comingSoon);
}

TEST(ServiceProbe, GatewayEntriesBecomeTargetsWithTheirOwnProbes) {
  const auto list = tw::gateway::ServiceCheckList::fromJson(tw::Json::parse(R"({
        "services": [
            {"id": "chatgpt", "name": "ChatGPT", "icon": "chatgpt", "probe_url": "https://chat.example/x", "ok_max_status": 403},
            {"id": "dplus", "name": "Disney+", "icon": "disney_plus", "probe_url": "https://d.example/"},
            {"id": "gh", "name": "GitHub", "icon": "github", "probe_url": "https://gh.example/"},
            {"id": "odd", "name": "Odd", "icon": "sparkles", "probe_url": "https://odd.example/"}
        ],
        "probe": {"timeout_ms": 90000, "follow_redirects": true}
    })"));
  ASSERT_EQ(list.services.size(), 4u);
  struct Case {
    std::string id;
    std::optional<std::string> icon;
    int64_t okMax;
  };
  const Case cases[] = {{"chatgpt", "openai", 403},
                        {"dplus", "disneyplus", 399},
                        {"gh", "github", 399},
                        {"odd", std::nullopt, 399}};
  for (size_t i = 0; i < list.services.size(); ++i) {
    const auto t = ServiceTarget::fromGateway(list.services[i], list);
    EXPECT_EQ(t.id, cases[i].id);
    EXPECT_EQ(t.name, list.services[i].name);
    EXPECT_EQ(t.icon, cases[i].icon) << t.id;
    ASSERT_TRUE(t.probe.has_value());
    EXPECT_EQ(t.probe->name, t.id);
    EXPECT_EQ(t.probe->url, list.services[i].probeUrl);
    EXPECT_EQ(t.probe->okMaxStatus, cases[i].okMax);
    EXPECT_TRUE(t.probe->followRedirects);
  }

  const auto set = serviceTargetsFor(std::optional(list));
  ASSERT_EQ(set.targets.size(), 4u);
  EXPECT_EQ(set.targets[1].id, "dplus");
  EXPECT_EQ(set.timeout, std::chrono::milliseconds(30000));
}

TEST(ServiceProbe, WithoutGatewayServicesTheBuiltInTargetsStay) {
  using List = tw::gateway::ServiceCheckList;
  for (const auto& list : {std::optional<List>(), std::optional<List>(List{})}) {
    const auto set = serviceTargetsFor(list);
    EXPECT_EQ(set.targets, builtinServiceTargets());
    EXPECT_EQ(set.timeout, std::chrono::milliseconds(10000));
    EXPECT_FALSE(set.targets[0].probe.has_value());
  }
  EXPECT_EQ(gatewayProbeTimeout(0), std::chrono::milliseconds(5000));
  EXPECT_EQ(gatewayProbeTimeout(200), std::chrono::milliseconds(1000));
  EXPECT_EQ(gatewayProbeTimeout(7000), std::chrono::milliseconds(7000));
}
