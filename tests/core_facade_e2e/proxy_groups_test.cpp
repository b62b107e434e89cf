// Building the client's groups from the core's proxies snapshot, and their sort orders.

#include <gtest/gtest.h>

#include "core/proxy_groups.h"

namespace tw::core {
namespace {

// Runs buildGroups on a fixed snapshot, with no core process, and checks which groups come out,
// which members they keep and how these are sorted. The snapshot mixes usable groups with
// malformed or dangling entries and carries delays for two test URLs. Each test passes the sort
// order it needs and compares member names in sequence.
ComputeGroupsState snapshot(ProxiesSortType sort) {
  ComputeGroupsState state;
  state.proxiesData.proxies = Json::parse(R"({
        "DIRECT": {"name": "DIRECT", "type": "Direct"},
        "b-node": {"name": "b-node", "type": "Shadowsocks"},
        "a-node": {"name": "a-node", "type": "Trojan"},
        "c-node": {"name": "c-node", "type": "Vmess"},
        "Auto": {"name": "Auto", "type": "URLTest", "all": ["b-node", "a-node"], "now": "a-node", "testUrl": "http://auto/204"},
        "Proxy": {"name": "Proxy", "type": "Selector", "all": ["c-node", "ghost", "Auto", "b-node", "a-node", "DIRECT"], "now": "Auto"},
        "Odd": {"name": "Odd", "type": "Selector", "all": 7},
        "Broken": {"type": "Selector", "all": []},
        "NotAGroup": {"name": "NotAGroup", "type": "Direct", "all": ["DIRECT"]}
    })");
  // This list, not the JSON above, sets the group order. Of its seven names only Proxy, Auto and
  // Odd come out: DIRECT and NotAGroup have a non-group type, Broken has no name and Missing has
  // no record.
  state.proxiesData.all = {"DIRECT", "Proxy", "NotAGroup", "Auto", "Broken", "Odd", "Missing"};
  state.sortType = sort;
  state.defaultTestUrl = "http://default/204";
  state.delayMap["http://default/204"] = {
      {"c-node", 300}, {"b-node", 80}, {"a-node", -1}, {"DIRECT", std::nullopt}};
  // These reverse the order under the default URL, where b-node has 80 and a-node timed out. Auto
  // names this URL as its own, so a-node at 20 must come before b-node at 500.
  state.delayMap["http://auto/204"] = {{"b-node", 500}, {"a-node", 20}};
  return state;
}

std::vector<std::string> names(const Group& group) {
  std::vector<std::string> out;
  for (const auto& proxy : group.all) out.push_back(proxy.name);
  return out;
}

TEST(ProxyGroups, KeepsGroupsInTheCoresOrderWithTheirMemberRecords) {
  const auto groups = buildGroups(snapshot(ProxiesSortType::none));
  ASSERT_EQ(groups.size(), 3u);  // a group without a name cannot be read and is left out
  EXPECT_EQ(groups[0].name, "Proxy");
  EXPECT_EQ(groups[1].name, "Auto");
  EXPECT_EQ(groups[2].name, "Odd");
  // A member list that is not an array (here 7) reads as empty; the group itself stays.
  EXPECT_TRUE(groups[2].all.empty());
  EXPECT_EQ(names(groups[0]), (std::vector<std::string>{"c-node", "Auto", "b-node", "a-node",
                                                        "DIRECT"}));  // "ghost" dropped
  // Index 1 is Auto, because ghost, second in the raw list, has no record. A member that is itself
  // a group keeps its current choice.
  EXPECT_EQ(groups[0].all[1].now, "a-node");
  EXPECT_EQ(groups[0].now, "Auto");
  EXPECT_EQ(groups[1].type, GroupType::URLTest);
  EXPECT_TRUE(buildGroups(ComputeGroupsState{}).empty());
}

TEST(ProxyGroups, SortsMembersByNameOrDelay) {
  struct Case {
    ProxiesSortType sort;
    std::vector<std::string> proxy;
    std::vector<std::string> autoGroup;
  };
  // The name order is case-sensitive: Auto and DIRECT precede a-node, whereas ignoring case would
  // put a-node first.
  const Case cases[] = {
      {ProxiesSortType::name,
       {"Auto", "DIRECT", "a-node", "b-node", "c-node"},
       {"a-node", "b-node"}},
      // Measured fastest first, then untested (the group Auto, DIRECT), then the time-out; the
      // group's own test URL counts for its members.
      {ProxiesSortType::delay,
       {"b-node", "c-node", "Auto", "DIRECT", "a-node"},
       {"a-node", "b-node"}},
  };
  for (const auto& c : cases) {
    const auto groups = buildGroups(snapshot(c.sort));
    // The indexes hold for both sorts, since sorting reorders members and not groups. By delay,
    // Proxy gives b-node 80, c-node 300, the two unmeasured ones, then a-node at -1.
    EXPECT_EQ(names(groups[0]), c.proxy);
    EXPECT_EQ(names(groups[1]), c.autoGroup);
  }
  // A given resolution replaces the member's own entry.
  const DelayStateOf everyoneFast = [](const std::vector<Group>&, const std::string& name,
                                       const std::string&) {
    // DIRECT has no measured delay in the snapshot and sorts fourth by it; answering 1 against 100
    // for the rest must bring it to the front.
    return DelayState{name == "DIRECT" ? 1 : 100, false};
  };
  EXPECT_EQ(names(buildGroups(snapshot(ProxiesSortType::delay), everyoneFast)[0]).front(),
            "DIRECT");
}

}  // namespace
}  // namespace tw::core
