#include <gtest/gtest.h>

#include "common/desktop/service_probe.h"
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
