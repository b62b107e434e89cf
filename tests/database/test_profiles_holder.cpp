/*
 * Drives the in-memory list of profiles and compares it with the rows that end up in the database.
 * An edit shows in value() at once while its row is written later, so the tests look at labels()
 * right away and call idle() before they read stored(). The holder is built on first use, and a
 * failed write is reported through a notifier that raises a counter. Some tests change rows past
 * the holder, by raw SQL or the DAO, to see how the list catches up.
 */
#include "database/profiles_holder.h"

#include "database/profiles_dao.h"
#include "database/rules_dao.h"
#include "db_fixture.h"
#include "test_helpers.h"

namespace tw::db::test {
namespace {

class ProfilesHolderTest : public DbTest {
 protected:
  void SetUp() override { setWriteFailedNotifier([this] { ++failures; }); }
  // The notifier's lambda captures this, so it is cleared here and does not outlive the fixture;
  // the holder goes before it.
  void holdersDone() override {
    holder.reset();
    setWriteFailedNotifier({});
  }
  // The rename hooks count only on the call that builds the holder; later calls ignore the
  // argument. A test that needs them must pass them on its first call. The idle() lets the first
  // read land, so tests start from a loaded list.
  Profiles& profiles(Profiles::LabelRename rename = {}) {
    if (!holder) {
      holder = std::make_unique<Profiles>(*db, std::move(rename));
      idle();
    }
    return *holder;
  }
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (const auto& p : profiles().value()) out.push_back(p.label);
    return out;
  }
  ProfilesDao::Profiles stored() { return await(db->profilesDao().query().get()); }
  std::unique_ptr<Profiles> holder;
  int failures = 0;
};

TEST_F(ProfilesHolderTest, LabelsAreMadeUnique) {
  profiles().put(profileRow(1, "file", "Home"));
  profiles().put(profileRow(2, "file", "Home"));
  profiles().put(profileRow(3, "file", "Home"));
  // The wanted label is itself taken by profile 2. Counting goes on from the base name, so the
  // result is "Home(3)" and not "Home(1)(1)".
  profiles().put(profileRow(4, "file", "Home(1)"));
  EXPECT_EQ(labels(), (std::vector<std::string>{"Home", "Home(1)", "Home(2)", "Home(3)"}));
  // Its own label does not count as taken.
  profiles().put(profileRow(2, "file", "Home(1)"));
  EXPECT_EQ(profiles().value()[1].label, "Home(1)");
  idle();
  // The second put of id 2 replaced its row, so five puts leave four rows.
  EXPECT_EQ(stored().size(), 4u);
  EXPECT_EQ(stored()[3].label, "Home(3)");
}

TEST_F(ProfilesHolderTest, BlankLabelsTakeTheUrlHostOrTheId) {
  // A label of spaces counts as blank. Only the host of the URL is taken; path and query stay out
  // of the label. The second profile has no URL to take it from and falls back to its id.
  RawProfile a = profileRow(10, "url", " ");
  a.url = "https://sub.example.com/path?token=1";
  RawProfile b = profileRow(11, "file", "");
  b.label = "";
  profiles().put(a);
  profiles().put(b);
  EXPECT_EQ(labels(), (std::vector<std::string>{"sub.example.com", "11"}));
}

TEST_F(ProfilesHolderTest, NewProfilesFollowTheOrderedOnes) {
  profiles().put(profileRow(5, "file", "", 1));
  profiles().put(profileRow(9, "file"));
  profiles().put(profileRow(7, "file"));
  profiles().put(profileRow(1, "file", "", 0));
  std::vector<std::int64_t> ids;
  for (const auto& p : profiles().value()) ids.push_back(p.id);
  // Profiles with an order come first, sorted by it: 1 (0), then 5 (1). Those without one follow
  // by id, so 7 stands before 9 although it was put later.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 5, 7, 9}));
}

TEST_F(ProfilesHolderTest, ReorderWritesOnlyMovedProfiles) {
  // Written through the DAO before the holder exists, so its first read finds all three rows and
  // sorts them as 1, 3, 2.
  for (auto [id, order] : std::vector<std::pair<int, int>>{{1, 0}, {2, 2}, {3, 1}})
    await(db->profilesDao().put(profileRow(id, "file", "", order)));
  auto list = profiles().value();  // P(0), R(1), Q(2)
  // Swaps the last two, which gives ids 1, 2, 3: profile 2 moves from order 2 to 1, profile 3 from
  // 1 to 2, and profile 1 stays at 0.
  ProfilesDao::Profiles wanted{list[0], list[2], list[1]};
  exec("UPDATE profiles SET label = 'untouched' WHERE id = 1");
  idle();
  // The list was copied before the raw update, so the label is brought in line by hand with the
  // row as it now stands.
  wanted[0].label = "untouched";
  profiles().reorder(wanted);
  idle();
  auto rows = stored();
  EXPECT_EQ(rows[0].id, 1);
  EXPECT_EQ(rows[1].id, 2);
  EXPECT_EQ(rows[1].order, 1);
  EXPECT_EQ(rows[2].order, 2);
}

TEST_F(ProfilesHolderTest, UpdateProfileSkipsEqualResultsAndUnknownIds) {
  profiles().put(profileRow(1, "file", "A"));
  idle();
  int writes = 0;
  // Counts notices to listeners, not rows written.
  holder->listen([&](const auto&) { ++writes; });
  profiles().updateProfile(1, [](const RawProfile& p) { return p; });
  profiles().updateProfile(42, [](const RawProfile& p) { return p; });
  // Neither call may queue a write: the first returns an equal profile, the second finds no
  // profile 42 to change.
  EXPECT_EQ(profiles().writes().pending(), 0);
  profiles().updateProfile(1, [](RawProfile p) {
    p.autoUpdate = true;
    return p;
  });
  idle();
  EXPECT_TRUE(stored()[0].autoUpdate);
  // One real change gives one notice; no second one follows when the write lands.
  EXPECT_EQ(writes, 1);
}

TEST_F(ProfilesHolderTest, FailedPutRollsBackAndTheChainGoesOn) {
  profiles().put(profileRow(1, "file", "A"));
  idle();
  // Refuses only label "B", so the first of the two queued writes fails and the second must still
  // run.
  exec("CREATE TRIGGER no_b BEFORE INSERT ON profiles WHEN NEW.label = 'B' BEGIN SELECT RAISE(ABORT, 'no'); END");
  profiles().put(profileRow(2, "file", "B"));
  profiles().put(profileRow(3, "file", "C"));
  idle();
  EXPECT_EQ(failures, 1);
  // Only B's change is taken back. C stays, although it was put on top of a list that already held
  // B.
  EXPECT_EQ(labels(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(stored().size(), 2u);
}

TEST_F(ProfilesHolderTest, DeleteCascadesAndReportsToTheCaller) {
  profiles().put(profileRow(1));
  idle();
  // Rule 5 belongs to profile 1 and has to disappear with it.
  await(db->rulesDao().putRule(ruleRow(5, 1)));
  await(profiles().del(1));
  EXPECT_TRUE(profiles().value().empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules"), 0);
  // A profile deleted while its put waits on the chain is not written back.
  profiles().put(profileRow(2));
  // Called without waiting, so the put of profile 2 is still queued. The delete must win and still
  // end in a value, not an error.
  auto f = profiles().del(2);
  idle();
  EXPECT_TRUE(f.hasValue());
  EXPECT_TRUE(stored().empty());
}

TEST_F(ProfilesHolderTest, EventsDuringAWriteAreHeldBackThenReread) {
  profiles().put(profileRow(1, "file", "A"));
  // The put is queued but not done, so one write is in flight.
  EXPECT_EQ(profiles().writes().pending(), 1);
  idle();
  EXPECT_FALSE(profiles().writes().dirty());
  EXPECT_EQ(labels(), (std::vector<std::string>{"A"}));
  // A change made behind the holder's back shows when no write is in flight.
  exec("UPDATE profiles SET label = 'Z'");
  idle();
  EXPECT_EQ(labels(), (std::vector<std::string>{"Z"}));
}

TEST_F(ProfilesHolderTest, LabelRenameReachesCustomProfilesInOneTransaction) {
  std::vector<std::string> calls;
  Profiles::LabelRename rename;
  rename.inOverrides = [](const RawProfile& p, const std::string& from, const std::string& to) {
    RawProfile out = p;
    if (out.overrides == from) out.overrides = to;
    return out;
  };
  // Takes the new label before the old one, the reverse of inOverrides. The recorded text is the
  // number of ids, then old ">" new.
  rename.inGroups = [&](sql::Connection&, const std::vector<std::int64_t>& ids, const std::string& to,
                        const std::string& from) { calls.push_back(std::to_string(ids.size()) + from + ">" + to); };
  profiles(std::move(rename));
  RawProfile custom = profileRow(1, "custom", "C");
  custom.overrides = "A";
  profiles().put(custom);
  // A first put has no earlier label, so it triggers no rename.
  profiles().put(profileRow(2, "url", "A"));
  idle();
  profiles().put(profileRow(2, "url", "B"));
  // The custom profile follows the rename in memory at once, before anything is stored.
  EXPECT_EQ(profiles().value()[0].overrides, "B");
  idle();
  // One call for one custom profile, from A to B: "1" + "A" + ">" + "B".
  EXPECT_EQ(calls, (std::vector<std::string>{"1A>B"}));
  EXPECT_EQ(stored()[0].overrides, "B");
  EXPECT_EQ(stored()[1].label, "B");
}

TEST_F(ProfilesHolderTest, RewriteCustomIsAllOrNothing) {
  profiles().put(profileRow(1, "custom", "C"));
  idle();
  await(db->profilesDao().put(profileRow(2, "custom", "Hidden")));  // stored, not listed yet
  auto relabel = [](const std::string& label) {
    return Profiles::Rewrite([label](RawProfile p) {
      p.currentGroupName = label;
      return p;
    });
  };
  // The producer runs inside the transaction: it may write rows of its own and returns the
  // rewrites keyed by profile id. Profile 2 is changed too, though the list did not show it yet.
  await(profiles().rewriteCustom([&](sql::Connection& c) {
    RulesDao::putRule(c, ruleRow(9, 1));
    return Profiles::Rewrites{{1, relabel("G1")}, {2, relabel("G2")}};
  }));
  auto rows = stored();
  EXPECT_EQ(rows[0].currentGroupName, "G1");
  EXPECT_EQ(rows[1].currentGroupName, "G2");
  // The return type is spelled out because a body that only throws would deduce void.
  auto failed = profiles().rewriteCustom([&](sql::Connection& c) -> Profiles::Rewrites {
    RulesDao::putRule(c, ruleRow(10, 1));
    throw std::runtime_error("producer failed");
  });
  idle();
  EXPECT_TRUE(failed.hasError());
  // Only rule 9 of the first call is left; the insert of rule 10 went away with the failed
  // transaction.
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules"), 1);
}

}  // namespace
}  // namespace tw::db::test
