// Profiles and proxy groups against the real TarnwickCore: an applied profile's groups reach the
// groups holder, and a subscription is downloaded through the core's mixed port, checked by the
// core and stored; a server that is down or a broken profile leaves the good file in place.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "profiles_core_harness.h"
#include "providers/app/updating_keys.h"
#include "providers/state/proxies/delay_holders.h"

namespace tw::core::test {
namespace {

constexpr const char* kLocal = R"(mixed-port: 0
mode: rule
proxies:
  - {name: node, type: ss, server: 127.0.0.1, port: 9, cipher: aes-128-gcm, password: x}
proxy-groups:
  - {name: Proxy, type: select, proxies: [DIRECT, node]}
rules:
  - MATCH,DIRECT
)";

constexpr const char* kRemote = R"(proxies:
  - {name: far, type: ss, server: 192.0.2.7, port: 8388, cipher: aes-128-gcm, password: y}
proxy-groups:
  - {name: Remote, type: select, proxies: [far, DIRECT]}
rules:
  - MATCH,Remote
)";

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProfilesE2e : public ::testing::Test, public ProfilesCoreHarness {
 protected:
  void SetUp() override { ASSERT_TRUE(connected()); }
  void applyLocal() { ASSERT_TRUE(ProfilesCoreHarness::applyLocal(kLocal)); }
  std::vector<std::string> groupNames() {
    std::vector<std::string> names;
    for (const auto& g : container->read(groupsProvider)) names.push_back(g.name);
    return names;
  }
};

TEST_F(ProfilesE2e, AnAppliedProfileShowsItsGroups) {
  applyLocal();
  const std::vector<Group> groups = container->read(groupsProvider);
  ASSERT_EQ(groupNames(), (std::vector<std::string>{"Proxy", "GLOBAL"}));
  std::vector<std::string> members;
  for (const auto& m : groups[0].all) members.push_back(m.name);
  EXPECT_EQ(members, (std::vector<std::string>{"DIRECT", "node"}));

  // A switch reaches the core and the reloaded groups show it.
  auto& proxies = proxiesAction();
  await(proxies.changeProxy("Proxy", "node"));
  await(proxies.updateGroups());
  EXPECT_EQ(container->read(groupsProvider)[0].now, std::optional<std::string>("node"));

  // A delay test through the core reaches the delay store at the next flush.
  origin.answers["/generate_204"] = {"", {}};
  const std::string testUrl = url("/generate_204");
  await(proxies.delayTest({groups[0].all[0]}, testUrl));
  spinUntil([&] { return !container->read(delayDataSourceProvider).empty(); });
  const auto& delays = container->read(delayDataSourceProvider);
  ASSERT_TRUE(delays.contains(testUrl));
  ASSERT_TRUE(delays.at(testUrl).contains("DIRECT"));
  EXPECT_TRUE(delays.at(testUrl).at("DIRECT").has_value());
}

TEST_F(ProfilesE2e, ASubscriptionIsDownloadedThroughTheCoreCheckedAndStored) {
  applyLocal();
  origin.answers["/sub"] = {kRemote,
                            {{"subscription-userinfo", "upload=5; download=6; total=100; expire=0"},
                             {"content-disposition", "attachment; filename=\"remote.yaml\""}}};
  addProfile(3, ProfileType::url, "", url("/sub"));
  await(profilesAction().updateProfile(profiles.back(), true));

  const Profile& stored = profiles.back();
  EXPECT_EQ(stored.label, "remote.yaml");
  ASSERT_TRUE(stored.subscriptionInfo.has_value());
  EXPECT_EQ(stored.subscriptionInfo->download, 6);
  EXPECT_TRUE(stored.lastUpdateDate.has_value());
  EXPECT_EQ(readText(paths->getProfilePath("3")), kRemote);
  ASSERT_EQ(origin.heads.size(), 1u);
  EXPECT_NE(origin.heads[0].find("tarnwick-test/1"), std::string::npos);

  // Made current and applied, its groups reach the holder.
  container->notifier(currentProfileIdProvider).setValue(3);
  ApplyOptions options;
  ASSERT_TRUE(await(container->notifier(setupActionProvider).applyProfile(options)));
  EXPECT_EQ(groupNames(), (std::vector<std::string>{"Remote", "GLOBAL"}));
}

TEST_F(ProfilesE2e, ABrokenProfileOrADownServerKeepsTheGoodFile) {
  applyLocal();
  addProfile(3, ProfileType::url, kRemote, url("/broken"));
  origin.answers["/broken"] = {"proxies: [\n  - {name: x\n", {}};
  auto broken = profilesAction().updateProfile(profiles.back(), true);
  spinUntil([&] { return broken.isReady(); });
  EXPECT_TRUE(broken.hasError());
  broken.ignore();
  EXPECT_EQ(readText(paths->getProfilePath("3")), kRemote);
  EXPECT_FALSE(profiles.back().lastUpdateDate.has_value());

  origin.close();
  auto down = profilesAction().updateProfile(profiles.back(), true);
  spinUntil([&] { return down.isReady(); });
  EXPECT_TRUE(down.hasError());
  down.ignore();
  EXPECT_EQ(readText(paths->getProfilePath("3")), kRemote);
  EXPECT_TRUE(container->read(updatingKeysProvider).empty());
}

}  // namespace
}  // namespace tw::core::test
