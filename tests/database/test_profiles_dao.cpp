#include "database/profiles_dao.h"

#include "db_fixture.h"
#include "platform/sql/batch.h"
#include "test_helpers.h"

namespace tw::db::test {
namespace {

class ProfilesDaoTest : public DbTest {
 protected:
  void putAll(const std::vector<RawProfile>& ps) {
    for (const auto& p : ps) await(db->profilesDao().put(p));
  }
  std::vector<std::int64_t> queriedIds() {
    std::vector<std::int64_t> out;
    for (const auto& p : await(db->profilesDao().query().get())) out.push_back(p.id);
    return out;
  }
};

TEST_F(ProfilesDaoTest, OrdersByOrderNullsLastThenId) {
  putAll({profileRow(5, "file", "", 1), profileRow(9, "file"), profileRow(1, "file", "", 0),
          profileRow(2, "file", "", 1)});
  EXPECT_EQ(queriedIds(), (std::vector<std::int64_t>{1, 2, 5, 9}));
  auto rows = await(db->profilesDao().query().get());
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LT(compareProfiles(rows[i - 1], rows[i]), 0);
}

TEST_F(ProfilesDaoTest, RoundTripsEveryColumn) {
  RawProfile p = profileRow(7, "url", "Home");
  p.currentGroupName = "G";
  p.url = "https://example.com/sub";
  p.ageSecretKey = "AGE-SECRET-KEY-1";
  p.lastUpdateDate = 1700000000;
  p.scriptId = 3;
  p.matchTarget = "PROXY";
  p.autoUpdateDurationMillis = 1500;
  p.subscriptionInfo = "{\"upload\":1,\"download\":2,\"total\":3,\"expire\":4}";
  p.autoUpdate = true;
  p.selectedMap = {{"G", "a"}};
  p.unfoldSet = {"z", "G"};
  p.order = 4;
  p.overrides = "{}";
  await(db->profilesDao().put(p));
  auto rows = await(db->profilesDao().query().get());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], p);
}

TEST_F(ProfilesDaoTest, EmptyAgeKeyIsStoredAsNull) {
  RawProfile p = profileRow(1);
  p.ageSecretKey = "";
  await(db->profilesDao().put(p));
  EXPECT_EQ(count("SELECT COUNT(*) FROM profiles WHERE age_secret_key IS NULL"), 1);
}

TEST_F(ProfilesDaoTest, UnreadableRowsAreSkippedWithAWarning) {
  putAll({profileRow(1, "file"), profileRow(2, "file")});
  exec("UPDATE profiles SET type = 'gateway' WHERE id = 1");
  EXPECT_EQ(queriedIds(), (std::vector<std::int64_t>{2}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("Skipped unreadable profiles row: ", 0), 0u);
}

TEST_F(ProfilesDaoTest, DamagedCollectionsReadEmptyButKeepTheRow) {
  putAll({profileRow(1)});
  exec("UPDATE profiles SET selected_map = '{', unfold_set = '{}'");
  auto rows = await(db->profilesDao().query().get());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].selectedMap.empty());
  EXPECT_TRUE(rows[0].unfoldSet.empty());
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(ProfilesDaoTest, CheckRefusesANonBooleanAutoUpdate) {
  putAll({profileRow(1)});
  EXPECT_THROW(exec("UPDATE profiles SET auto_update = 2"), sql::SqlError);
}

TEST_F(ProfilesDaoTest, SetAllReplacesAndOrdersByPosition) {
  putAll({profileRow(1), profileRow(2), profileRow(3)});
  sync([](sql::Connection& c) {
    sql::Batch b;
    ProfilesDao::setAllWithBatch(b, {profileRow(3), profileRow(1)});
    b.run(c);
  });
  auto rows = await(db->profilesDao().query().get());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, 3);
  EXPECT_EQ(rows[0].order, 0);
  EXPECT_EQ(rows[1].id, 1);
  EXPECT_EQ(rows[1].order, 1);
  sync([](sql::Connection& c) {
    sql::Batch b;
    ProfilesDao::setAllWithBatch(b, {});
    b.run(c);
  });
  EXPECT_EQ(count("SELECT COUNT(*) FROM profiles"), 0);
}

TEST_F(ProfilesDaoTest, CustomIdsListOnlyCustomProfiles) {
  putAll({profileRow(1, "file"), profileRow(2, "custom"), profileRow(3, "url"),
          profileRow(4, "custom")});
  auto ids = await(db->profilesDao().customIds().get());
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::int64_t>{2, 4}));
}

TEST_F(ProfilesDaoTest, DeleteProfileCascadesToEveryChild) {
  putAll({profileRow(1), profileRow(2)});
  exec(
      "INSERT INTO rules (id, profile_id, rule_action) VALUES (10, 1, 'DOMAIN'), (11, NULL, "
      "'MATCH');"
      "INSERT INTO disabled_rules (profile_id, rule_id) VALUES (1, 11), (2, 11);"
      "INSERT INTO proxy_groups (id, profile_id, name, type) VALUES (20, 1, 'G', 'select');"
      "INSERT INTO custom_proxies (id, definition) VALUES (30, '{}');"
      "INSERT INTO proxy_dialers (profile_id, proxy_id, target) VALUES (1, 30, 'G'), (2, 30, "
      "'X');");
  EXPECT_EQ(await(db->deleteProfile(99)), 0);
  EXPECT_EQ(await(db->deleteProfile(1)), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules"), 1);  // the global rule stays
  EXPECT_EQ(count("SELECT COUNT(*) FROM disabled_rules WHERE profile_id = 1"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM disabled_rules"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_groups"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_dialers"), 1);
}

TEST_F(ProfilesDaoTest, WatchedQueryFollowsWritesAndCascades) {
  std::vector<std::size_t> sizes;
  auto handle = db->profilesDao().query().watch(
      [&](const ProfilesDao::Profiles& p) { sizes.push_back(p.size()); });
  idle();
  putAll({profileRow(1)});
  await(db->deleteProfile(1));
  EXPECT_EQ(sizes, (std::vector<std::size_t>{0, 1, 0}));
  handle.reset();
  putAll({profileRow(2)});
  EXPECT_EQ(sizes.size(), 3u);
}

}  // namespace
}  // namespace tw::db::test
