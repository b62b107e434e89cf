// Copy names of proxy groups: one numeric suffix cut, then the first free base-NN against
// built-ins, custom proxies, groups and the other copies of the same batch.
#include <gtest/gtest.h>

#include "providers/custom_profile/group_copies.h"
#include "providers/custom_profile/proxy_naming.h"

namespace tw {
namespace {

// Checks the names given to copied groups, first one at a time and then for a batch.
// groupCopyTakenNames collects the names in use, groupCopyName picks a free one against that set,
// and groupCopies does this for several groups while taking new ids from the caller's function.
ProxyGroup namedGroup(int64_t id, std::string name) {
  ProxyGroup g;
  g.id = id;
  g.name = std::move(name);
  return g;
}

TEST(GroupCopiesTest, CopyNamesFollowTheSuffixRule) {
  struct Case {
    std::string name;
    std::vector<std::string> groups;
    std::vector<std::string> proxies;
    std::string expected;
  };
  // A suffix of two or three digits is cut, a single digit is not, so "HK-2" gives "HK-2-01".
  // Counting restarts at 01 whatever number was cut: "Auto-007" gives "Auto-01", and "Auto-01"
  // gives "Auto-02" only because 01 is taken. Just the last suffix goes, and the base may be left
  // empty, as in "-05".
  const std::vector<Case> cases = {
      {"Auto", {"Auto"}, {}, "Auto-01"},
      {"Auto", {"Auto", "Auto-01"}, {}, "Auto-02"},
      {"Auto-01", {"Auto-01"}, {}, "Auto-02"},
      {"HK-2", {"HK-2"}, {}, "HK-2-01"},
      {"Auto-007", {"Auto-007"}, {}, "Auto-01"},
      {"X", {"X"}, {"X-01"}, "X-02"},
      {"DIRECT-01", {"DIRECT-01"}, {}, "DIRECT-02"},
      {"A-1-23", {"A-1-23"}, {}, "A-1-01"},
      {"-05", {"-05"}, {}, "-01"},
      {"12", {"12"}, {}, "12-01"},
  };
  for (const auto& c : cases) {
    std::vector<ProxyGroup> groups;
    for (size_t i = 0; i < c.groups.size(); ++i)
      groups.push_back(namedGroup(int64_t(i + 1), c.groups[i]));
    auto taken = groupCopyTakenNames(groups, c.proxies);
    EXPECT_EQ(groupCopyName(c.name, taken), c.expected) << c.name;
  }
}

TEST(GroupCopiesTest, BuiltinsAreTakenAndNumberingPassesNinetyNine) {
  std::unordered_set<std::string> taken = groupCopyTakenNames({}, std::nullopt);
  EXPECT_TRUE(taken.count("PASS-RULE"));
  EXPECT_TRUE(taken.count("COMPATIBLE"));
  // Fills G-01 to G-99. Two digits are the least width, not a limit, so the next free name is
  // G-100.
  for (int i = 1; i <= 99; ++i) taken.insert(numberedName("G", i));
  EXPECT_EQ(groupCopyName("G-42", taken), "G-100");
}

TEST(GroupCopiesTest, ABatchNamesItsCopiesApartAndKeepsEverythingElse) {
  ProxyGroup a = namedGroup(1, "Auto");
  a.proxies = std::vector<std::string>{"DIRECT"};
  a.icon = "https://example.com/a.png";
  const std::vector<ProxyGroup> groups = {a, namedGroup(2, "Auto-01"), namedGroup(3, "Other"),
                                          namedGroup(4, "Auto-02")};
  int64_t next = 100;
  // The three sources share the base "Auto", with 01 and 02 taken by stored groups. The copies
  // therefore get 03, 04 and 05, each new name counting as taken for the next.
  auto copies = groupCopies(groups, {4, 1, 2}, std::nullopt, [&] { return next++; });
  ASSERT_EQ(copies.size(), 3u);
  // List order, not the order of the ids.
  EXPECT_EQ(copies[0].sourceId, 1);
  EXPECT_EQ(copies[0].copy.name, "Auto-03");
  EXPECT_EQ(copies[0].copy.id, 100);
  EXPECT_EQ(copies[0].copy.proxies, a.proxies);
  EXPECT_EQ(copies[0].copy.icon, a.icon);
  EXPECT_EQ(copies[1].copy.name, "Auto-04");
  EXPECT_EQ(copies[2].sourceId, 4);
  EXPECT_EQ(copies[2].copy.name, "Auto-05");
  // New ids are drawn in list order as well, so the copy of group 4 gets the third one although 4
  // was asked for first.
  EXPECT_EQ(copies[2].copy.id, 102);
}

}  // namespace
}  // namespace tw
