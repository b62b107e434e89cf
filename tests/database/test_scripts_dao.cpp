/*
 * Runs ScriptsDao against the fixture's database and checks row order, the handling of rows that
 * cannot be read, time precision and full replacement through a batch. Rows are built by script()
 * and read back through ids(), which keeps only the ids in query order.
 */
#include "database/scripts_dao.h"

#include "database/profiles_dao.h"
#include "db_fixture.h"
#include "test_helpers.h"

namespace tw::db::test {
namespace {

// An empty label becomes S plus the id. The time is a whole second, so a stored row compares equal
// when read back.
Script script(std::int64_t id, std::optional<std::int64_t> order = std::nullopt,
              std::string label = "") {
  Script s;
  s.id = id;
  s.label = label.empty() ? "S" + std::to_string(id) : std::move(label);
  s.lastUpdateTime = Timestamp::ofMicros(1'700'000'000'000'000);
  s.order = order;
  return s;
}

class ScriptsDaoTest : public DbTest {
 protected:
  ScriptsDao dao{*db};
  std::vector<std::int64_t> ids() {
    std::vector<std::int64_t> out;
    for (const auto& s : await(dao.query().get())) out.push_back(s.id);
    return out;
  }
};

TEST_F(ScriptsDaoTest, OrdersByPositionThenIdAndSkipsUnreadableRows) {
  await(dao.putAll({script(7, 2), script(3), script(9, 0), script(1)}));
  // Positions 0 and 2 put 9 before 7; 1 and 3 have no position and follow by id.
  EXPECT_EQ(ids(), (std::vector<std::int64_t>{9, 7, 1, 3}));
  // SQLite keeps text that is not a number even in an INTEGER column, so the insert succeeds and
  // only the reading fails.
  exec("INSERT INTO scripts (id, label, last_update_time) VALUES (5, 'x', 'not a time')");
  EXPECT_EQ(ids(), (std::vector<std::int64_t>{9, 7, 1, 3}));
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(await(dao.get(5).get()).size(), 0u);
  EXPECT_EQ(await(dao.get(7).get()), (std::vector<Script>{script(7, 2)}));
}

TEST_F(ScriptsDaoTest, TimeDropsTheFractionOfASecond) {
  Script s = script(1);
  s.lastUpdateTime = Timestamp::ofMicros(1'700'000'030'900'000);
  s.url = "https://example.com/s.js";
  await(dao.put(s));
  auto read = await(dao.get(1).get());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].lastUpdateTime.micros, 1'700'000'030'000'000);
  EXPECT_EQ(read[0].url, s.url);
}

TEST_F(ScriptsDaoTest, SetAllReplacesAndDeletingLeavesProfilesAlone) {
  await(dao.putAll({script(1), script(2), script(3)}));
  RawProfile p = profileRow(10);
  p.scriptId = 2;
  await(db->profilesDao().put(p));
  sync([](sql::Connection& c) {
    sql::Batch b;
    ScriptsDao::setAllWithBatch(b, {script(3, 1), script(4, 0)});
    b.run(c);
  });
  EXPECT_EQ(ids(), (std::vector<std::int64_t>{4, 3}));
  // script_id has no foreign key, so the profile keeps pointing at script 2 after it is gone.
  EXPECT_EQ(count("SELECT script_id FROM profiles WHERE id = 10"), 2);
  sync([](sql::Connection& c) {
    sql::Batch b;
    ScriptsDao::setAllWithBatch(b, {});
    b.run(c);
  });
  EXPECT_TRUE(ids().empty());
  EXPECT_EQ(await(dao.remove(4)), 0);
}

}  // namespace
}  // namespace tw::db::test
