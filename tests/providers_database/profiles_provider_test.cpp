/*
 * Drives the holder of the profile list and compares two sides of each edit: the published list,
 * read through value() or labels(), and the table rows, read through stored(). A put or del shows
 * in the published list at once, while its write waits on a chain until idle() lets it run, so a
 * test calls idle() before it looks at rows. SQL triggers that raise ABORT stand in for writes
 * that fail; the published list then goes back, and the failure reaches either the fixture's
 * counter or the result handed to the caller.
 */
#include "providers/database/profiles_provider.h"

#include "../database/test_helpers.h"
#include "database/profile_convert.h"
#include "database/profiles_dao.h"
#include "database/proxy_groups_dao.h"
#include "database/rules_dao.h"
#include "holder_fixture.h"
#include "records.h"

namespace tw::test {
namespace {

using db::test::ruleRow;

// The holder is not built in a SetUp, so a test may store() rows first and have the first
// profiles() call load them.
class ProfilesProviderTest : public HolderTest {
 protected:
  // Built and loaded on first use; later calls run nothing.
  Profiles& profiles() {
    // Since only the first call runs idle(), a later profiles() call leaves a queued write queued;
    // the checks on pending() right after an edit depend on that.
    if (!watched.count(&profilesProvider)) {
      holder(profilesProvider);
      idle();
    }
    return container->notifier(profilesProvider);
  }
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (const auto& p : profiles().value()) out.push_back(p.label);
    return out;
  }
  // Goes to the table and not to the holder, so it shows an edit only once its write has run.
  ProfileList stored() {
    ProfileList out;
    for (const auto& row : await(db->profilesDao().query().get()))
      out.push_back(db::toProfile(row));
    return out;
  }
  // Writes the row past the holder, which neither adjusts the label nor queues anything for it.
  void store(const Profile& p) { await(db->profilesDao().put(db::toRow(p))); }
};

// Taken names are counted up from the bare name: the second "Home" becomes "Home(1)", the third
// "Home(2)". The fourth asks for "Home(1)", which is taken, and gets "Home(3)", not "Home(1)(1)".
TEST_F(ProfilesProviderTest, LabelsAreMadeUnique) {
  profiles().put(profile(1, ProfileType::file, "Home"));
  profiles().put(profile(2, ProfileType::file, "Home"));
  profiles().put(profile(3, ProfileType::file, "Home"));
  profiles().put(profile(4, ProfileType::file, "Home(1)"));
  EXPECT_EQ(labels(), (std::vector<std::string>{"Home", "Home(1)", "Home(2)", "Home(3)"}));
  // Its own label does not count as taken.
  profiles().put(profile(2, ProfileType::file, "Home(1)"));
  EXPECT_EQ(profiles().value()[1].label, "Home(1)");
  idle();
  ASSERT_EQ(stored().size(), 4u);
  EXPECT_EQ(stored()[3].label, "Home(3)");
}

TEST_F(ProfilesProviderTest, BlankLabelsTakeTheUrlHostOrTheId) {
  Profile a = profile(10, ProfileType::url);
  // Set after the builder has run, because profile() turns an empty label into "P10". A label of
  // only a space must count as blank too.
  a.label = " ";
  a.url = "https://sub.example.com/path?token=1";
  Profile b = profile(11, ProfileType::file);
  b.label = "";
  profiles().put(a);
  profiles().put(b);
  // The URL gives its host without scheme, path or query; profile 11 has no URL set and falls back
  // to its id as text.
  EXPECT_EQ(labels(), (std::vector<std::string>{"sub.example.com", "11"}));
}

// Profiles with an order come first by that order, 1 (order 0) before 5 (order 1). Those without
// one follow, 7 before 9 although 9 was put first.
TEST_F(ProfilesProviderTest, NewProfilesFollowTheOrderedOnes) {
  profiles().put(profile(5, ProfileType::file, "", 1));
  profiles().put(profile(9, ProfileType::file));
  profiles().put(profile(7, ProfileType::file));
  profiles().put(profile(1, ProfileType::file, "", 0));
  EXPECT_EQ(idsOf(profiles().value()), (std::vector<std::int64_t>{1, 5, 7, 9}));
}

TEST_F(ProfilesProviderTest, ReorderWritesOnlyMovedProfiles) {
  for (auto [id, order] : std::vector<std::pair<int, int>>{{1, 0}, {2, 2}, {3, 1}})
    store(profile(id, ProfileType::file, "", order));
  auto list = profiles().value();  // P(0), R(1), Q(2)
  // The rows load as ids 1, 3, 2 and are wanted as 1, 2, 3. Id 2 thus goes from order 2 to 1 and
  // id 3 from 1 to 2, while id 1 keeps order 0.
  ProfileList wanted{list[0], list[2], list[1]};
  exec("UPDATE profiles SET label = 'untouched' WHERE id = 1");
  idle();
  // The copy was taken before the UPDATE and still says "P1"; with the new label it equals the
  // holder's reread record, so profile 1 differs in nothing.
  wanted[0].label = "untouched";
  profiles().reorder(wanted);
  idle();
  auto rows = stored();
  EXPECT_EQ(rows[0].id, 1);
  EXPECT_EQ(rows[0].label, "untouched");
  EXPECT_EQ(rows[1].id, 2);
  EXPECT_EQ(rows[1].order, 1);
  EXPECT_EQ(rows[2].order, 2);
}

TEST_F(ProfilesProviderTest, UpdateProfileSkipsEqualResultsAndUnknownIds) {
  profiles().put(profile(1, ProfileType::file, "A"));
  idle();
  const int base = noticesOf(profilesProvider);
  profiles().updateProfile(1, [](const Profile& p) { return p; });
  profiles().updateProfile(42, [](const Profile& p) { return p; });
  // Must be asked before the next idle(), since afterwards a write that had been queued by mistake
  // would be finished and read as 0 as well.
  EXPECT_EQ(profiles().writes().pending(), 0);
  profiles().updateProfile(1, [](Profile p) {
    p.autoUpdate = false;
    return p;
  });
  idle();
  EXPECT_FALSE(stored()[0].autoUpdate);
  // The one notice is the edit itself; the read back after its write brings the same list and
  // tells nobody.
  EXPECT_EQ(noticesOf(profilesProvider) - base, 1);
}

TEST_F(ProfilesProviderTest, FailedPutRollsBackAndTheChainGoesOn) {
  profiles().put(profile(1, ProfileType::file, "A"));
  idle();
  // Refuses only the label "B", so of the two puts queued below the first fails and the second,
  // waiting behind it, must still be written.
  exec(
      "CREATE TRIGGER no_b BEFORE INSERT ON profiles WHEN NEW.label = 'B' BEGIN SELECT "
      "RAISE(ABORT, 'no'); END");
  profiles().put(profile(2, ProfileType::file, "B"));
  profiles().put(profile(3, ProfileType::file, "C"));
  idle();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(labels(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(stored().size(), 2u);
}

TEST_F(ProfilesProviderTest, DeleteCascadesAndReportsToTheCaller) {
  profiles().put(profile(1));
  idle();
  await(db->rulesDao().putRule(ruleRow(5, 1)));
  // Rule 5 belongs to profile 1, and deleting the profile row has to take it along.
  await(profiles().del(1));
  EXPECT_TRUE(profiles().value().empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules"), 0);
  // A profile deleted while its put waits on the chain is not written back.
  profiles().put(profile(2));
  auto f = profiles().del(2);
  idle();
  EXPECT_TRUE(f.hasValue());
  EXPECT_TRUE(stored().empty());
  // A failed delete brings the profile back and fails the caller's result.
  profiles().put(profile(3));
  idle();
  exec("CREATE TRIGGER keep BEFORE DELETE ON profiles BEGIN SELECT RAISE(ABORT, 'kept'); END");
  auto failed = profiles().del(3);
  // The profile is gone from the list before the delete has run; the refusal becomes known only in
  // idle(), which brings it back.
  EXPECT_TRUE(profiles().value().empty());
  idle();
  EXPECT_TRUE(failed.hasError());
  failed.ignore();
  EXPECT_EQ(idsOf(profiles().value()), (std::vector<std::int64_t>{3}));
  // An error passed on through the returned result is not counted as a failure a second time.
  EXPECT_EQ(failures, 0);
}

TEST_F(ProfilesProviderTest, EventsDuringAWriteAreHeldBackThenReread) {
  profiles().put(profile(1, ProfileType::file, "A"));
  EXPECT_EQ(profiles().writes().pending(), 1);
  idle();
  EXPECT_FALSE(profiles().writes().dirty());
  EXPECT_EQ(labels(), (std::vector<std::string>{"A"}));
  // A change made behind the holder's back shows when no write is in flight.
  exec("UPDATE profiles SET label = 'Z'");
  idle();
  EXPECT_EQ(labels(), (std::vector<std::string>{"Z"}));
}

// Profile 2's label is the name by which the custom profiles 1 and 3 refer to it, in option keys,
// in use and in usePosition. Renaming it from "A" to "B" must rewrite these and leave "AA" alone.
TEST_F(ProfilesProviderTest, LabelRenameReachesCustomProfilesInOneTransaction) {
  Profile custom = profile(1, ProfileType::custom, "C");
  custom.overrides.proxyProviders.set("A", ProxyProviderOptions{});
  custom.overrides.proxyProviders.set("AA", ProxyProviderOptions{});
  Profile other = profile(3, ProfileType::custom, "D");
  profiles().put(custom);
  profiles().put(other);
  profiles().put(profile(2, ProfileType::url, "A"));
  idle();
  ProxyGroup g = group(10, "G");
  g.use = std::vector<std::string>{"A", "AA"};
  g.usePosition = OrderedMap<int64_t>{{"A", 2}};
  ProxyGroup g2 = group(11, "G2");
  g2.use = std::vector<std::string>{"A"};
  // Puts one group under profile 1 and one under profile 3, to show that the rename reaches every
  // custom profile here and not just the first.
  sync([g, g2](sql::Connection& c) {
    db::ProxyGroupsDao::put(c, g, 1, "a0");
    db::ProxyGroupsDao::put(c, g2, 3, "a0");
  });

  profiles().put(profile(2, ProfileType::url, "B"));
  // Published at once: the options key of the custom profile follows the label.
  const Profile& shown = *getProfile(profiles().value(), 1);
  EXPECT_FALSE(shown.overrides.proxyProviders.contains("A"));
  EXPECT_TRUE(shown.overrides.proxyProviders.contains("B"));
  EXPECT_TRUE(shown.overrides.proxyProviders.contains("AA"));  // whole names only
  idle();
  auto rows = stored();
  EXPECT_TRUE(getProfile(rows, 1)->overrides.proxyProviders.contains("B"));
  EXPECT_EQ(getProfile(rows, 2)->label, "B");
  auto groups = sync([](sql::Connection& c) { return db::ProxyGroupsDao::forProfile(c, 1); });
  EXPECT_EQ(groups[0].use, (std::vector<std::string>{"B", "AA"}));
  // Only the key changes; the position 2 stays with it.
  EXPECT_EQ(groups[0].usePosition, (OrderedMap<int64_t>{{"B", 2}}));
  auto others = sync([](sql::Connection& c) { return db::ProxyGroupsDao::forProfile(c, 3); });
  EXPECT_EQ(others[0].use, (std::vector<std::string>{"B"}));

  // Renaming a custom profile changes no other profile.
  Profile relabeled = *getProfile(profiles().value(), 1);
  relabeled.label = "C2";
  profiles().put(relabeled);
  idle();
  EXPECT_EQ(getProfile(stored(), 2)->label, "B");
  EXPECT_TRUE(getProfile(stored(), 1)->overrides.proxyProviders.contains("B"));
}

TEST_F(ProfilesProviderTest, AFailedLabelRenameLeavesEveryTableAsItWas) {
  Profile custom = profile(1, ProfileType::custom, "C");
  custom.overrides.proxyProviders.set("A", ProxyProviderOptions{});
  profiles().put(custom);
  profiles().put(profile(2, ProfileType::url, "A"));
  idle();
  ProxyGroup g = group(10, "G");
  g.use = std::vector<std::string>{"A"};
  sync([g](sql::Connection& c) { db::ProxyGroupsDao::put(c, g, 1, "a0"); });
  // Fires on profile 2's own row and not on the custom profile's, so the rewritten options and
  // groups can only be undone by rolling back the shared transaction.
  exec(
      "CREATE TRIGGER no_b BEFORE UPDATE ON profiles WHEN NEW.label = 'B' BEGIN SELECT "
      "RAISE(ABORT, 'no'); END");
  profiles().put(profile(2, ProfileType::url, "B"));
  idle();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(labels(), (std::vector<std::string>{"C", "A"}));
  EXPECT_TRUE(getProfile(stored(), 1)->overrides.proxyProviders.contains("A"));
  auto groups = sync([](sql::Connection& c) { return db::ProxyGroupsDao::forProfile(c, 1); });
  EXPECT_EQ(groups[0].use, (std::vector<std::string>{"A"}));
}

TEST_F(ProfilesProviderTest, RewriteCustomIsAllOrNothing) {
  profiles().put(profile(1, ProfileType::custom, "C"));
  idle();
  // No idle() follows, so the rewrite must reach this row whether or not the holder's list has it
  // yet.
  store(profile(2, ProfileType::custom, "Hidden"));
  auto relabel = [](const std::string& name) {
    return db::ProfileRewrite([name](Profile p) {
      p.currentGroupName = name;
      return p;
    });
  };
  // The callback gets the transaction's connection, may write rows of its own, and returns the
  // changes to make by profile id.
  await(profiles().rewriteCustom([&](sql::Connection& c) {
    db::RulesDao::putRule(c, ruleRow(9, 1));
    return db::ProfileRewrites{{1, relabel("G1")}, {2, relabel("G2")}};
  }));
  auto rows = stored();
  EXPECT_EQ(getProfile(rows, 1)->currentGroupName, "G1");
  EXPECT_EQ(getProfile(rows, 2)->currentGroupName, "G2");
  EXPECT_EQ(getProfile(profiles().value(), 1)->currentGroupName, "G1");
  // The return type is spelled out because a lambda that only throws would otherwise be deduced to
  // return void.
  auto failed = profiles().rewriteCustom([&](sql::Connection& c) -> db::ProfileRewrites {
    db::RulesDao::putRule(c, ruleRow(10, 1));
    throw std::runtime_error("producer failed");
  });
  idle();
  EXPECT_TRUE(failed.hasError());
  failed.ignore();
  // Rule 9 from the first call stays; rule 10 was written before the throw and is rolled back.
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules"), 1);
}

}  // namespace
}  // namespace tw::test
