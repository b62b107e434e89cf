#include <gtest/gtest.h>

#include "../models_app/salvage_capture.h"
#include "base/cidr.h"
#include "base/decode_salvaging.h"
#include "models/clash/profile_tun.h"
#include "models/clash/tun.h"
#include "platform/async/virtual_scheduler.h"

namespace tw {
namespace {

using WarningCapture = test::SalvageCapture;

TEST(Tun, MtuIsClampedInTunAndKeptInProfileTun) {
  struct Case {
    Json mtu;
    int tun;
    int profile;
  };
  for (const auto& c : std::vector<Case>{{-5, 9000, -5},
                                         {0, 9000, 0},
                                         {1, 1280, 1},
                                         {1279, 1280, 1279},
                                         {1280, 1280, 1280},
                                         {1500, 1500, 1500},
                                         {1500.7, 1500, 1500},
                                         {65535, 65535, 65535},
                                         {65536, 65535, 65536},
                                         {nullptr, 9000, 9000}}) {
    Json j = {{"mtu", c.mtu}};
    EXPECT_EQ(fromJson<Tun>(j).mtu, c.tun) << c.mtu;
    EXPECT_EQ(fromJson<ProfileTun>(j).mtu, c.profile) << c.mtu;
  }
}

TEST(Tun, DefaultsAndEmptyTexts) {
  Tun t = fromJson<Tun>(Json::object());
  EXPECT_EQ(t, Tun{});
  EXPECT_EQ(t.device, "Tarnwick");
  EXPECT_EQ(t.stack, TunStack::mips);
  EXPECT_EQ(fromJson<Tun>(Json{{"device", ""}}).device, "");
  EXPECT_EQ(fromJson<Tun>(Json{{"congestion-controller", ""}}).congestionController, "cubic");
  EXPECT_EQ(fromJson<ProfileTun>(Json{{"congestion-controller", ""}}).congestionController, "");
  ProfileTun p = fromJson<ProfileTun>(Json::object());
  EXPECT_EQ(p.dnsHijack, std::vector<std::string>{"any:53"});
  EXPECT_TRUE(fromJson<ProfileTun>(Json{{"dns-hijack", Json::array()}}).dnsHijack.empty());
  EXPECT_EQ(fromJson<ProfileTun>(Json{{"include-uid", {1.9, 2}}}).includeUid,
            (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(toText(Tun{}).rfind("Tun(enable: false, device: Tarnwick, stack: TunStack.mips", 0),
            0u);
  EXPECT_EQ(toText(ProfileTun{}).rfind("ProfileTun(mtu: 9000", 0), 0u);
}

TEST(Tun, WritersWriteEveryKeyInOrder) {
  EXPECT_EQ(toJson(Tun{}).dump(),
            R"({"enable":false,"device":"Tarnwick","stack":"mips","route-address":[],"mtu":9000,)"
            R"("congestion-controller":"cubic","route-exclude-address":[]})");
  EXPECT_EQ(toJson(ProfileTun{}).size(), 15u);
  EXPECT_EQ(Tun{}.coreJson().dump(),
            R"({"enable":false,"device":"Tarnwick","stack":"mips","auto-route":true})");
}

TEST(Tun, SalvagingKeepsGoodValuesAndLogsOnce) {
  WarningCapture w;
  Tun t = Tun::safeFromJson(Json{{"stack", "warp"}, {"mtu", 1400}, {"enable", true}});
  EXPECT_EQ(t.stack, TunStack::mips);
  EXPECT_EQ(t.mtu, 1400);
  EXPECT_TRUE(t.enable);
  ASSERT_EQ(w.lines.size(), 1u);
  EXPECT_EQ(
      w.lines[0].rfind(
          "Discarded damaged tun config values stack: `warp` is not one of the supported values: "
          "gvisor, system, mixed, mips",
          0),
      0u)
      << w.lines[0];
  EXPECT_EQ(Tun::safeFromJson(Json()), Tun{});
  ProfileTun p = ProfileTun::safeFromJson(Json{{"gso", "yes"}, {"udp-timeout", 10}});
  EXPECT_EQ(p.udpTimeout, 10);
  EXPECT_EQ(w.lines.back().rfind("Discarded damaged tun override values gso: ", 0), 0u);
}

TEST(Tun, OverrideKeysAndSelection) {
  auto keys = tunOverrideKeysFromJson(Json{"gso", "mtu", "gso", "bogus", 7});
  EXPECT_EQ(keys.values(), (std::vector<TunOverrideKey>{TunOverrideKey::gso, TunOverrideKey::mtu}));
  ProfileTun p;
  p.mtu = 1400;
  Json m = p.overrideJson(
      TunOverrideKeys{TunOverrideKey::gso, TunOverrideKey::routeAddress, TunOverrideKey::mtu});
  EXPECT_EQ(m.dump(), R"({"mtu":1400,"gso":false})");
}

TEST(Tun, ExcludedRoutes) {
  Tun t;
  t.routeExcludeAddress = {"10.0.0.0/8"};
  EXPECT_EQ(t.excludedRoutes(false), t.routeExcludeAddress);
  EXPECT_EQ(t.excludedRoutes(true).size(), 12u);
  EXPECT_EQ(Tun{}.excludedRoutes(true), privateRouteBlocks());
}

TEST(Tun, VpnRouteAddressRunsTheSubtractionOnAWorker) {
  async::VirtualScheduler s;
  auto none = Tun{}.vpnRouteAddress(false);
  EXPECT_TRUE(none.isReady());
  EXPECT_TRUE(none.value().empty());

  auto all = Tun{}.vpnRouteAddress(true);
  s.runUntilIdle();
  ASSERT_TRUE(all.hasValue());
  const auto& blocks = all.value();
  EXPECT_EQ(blocks, subtractCidrs({}, privateRouteBlocks()));
  EXPECT_EQ(blocks.front(), "1.0.0.0/8");
  auto firstV6 = std::find_if(blocks.begin(), blocks.end(), [](const std::string& b) {
    return b.find(':') != std::string::npos;
  });
  EXPECT_EQ(*firstV6, "::/1");
}

}  // namespace
}  // namespace tw
