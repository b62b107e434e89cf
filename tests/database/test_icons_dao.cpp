#include "database/icons_dao.h"

#include "db_fixture.h"

namespace tw::db::test {
namespace {

IconSet iconSet(std::int64_t id, std::optional<std::int64_t> order = std::nullopt) {
  IconSet s;
  s.id = id;
  s.name = "set" + std::to_string(id);
  s.url = "https://icons/" + std::to_string(id) + ".json";
  s.icons = {{"cat", "https://i/cat.png"}, {"dog", "https://i/dog.png"}};
  s.order = order;
  return s;
}

class IconsDaoTest : public DbTest {
 protected:
  IconSetsDao sets{*db};
  IconRecordsDao records{*db};
};

TEST_F(IconsDaoTest, IconsColumnIsCompactAndStrict) {
  EXPECT_EQ(
      IconSetIconsConverter::toSql(iconSet(1).icons),
      R"([{"name":"cat","url":"https://i/cat.png"},{"name":"dog","url":"https://i/dog.png"}])");
  for (const char* bad : {"{}", "[1]", R"([{"name":"x"}])", R"([{"name":1,"url":"u"}])", "nope"})
    EXPECT_ANY_THROW(IconSetIconsConverter::fromSql(bad)) << bad;
}

TEST_F(IconsDaoTest, SetsRoundTripInOrderAndSkipDamagedRows) {
  IconSet a = iconSet(5, 1);
  a.lastUpdateTime = fromEpochMicros(1'700'000'000'000'000);
  await(sets.putAll({a, iconSet(3), iconSet(4, 0)}));
  exec("INSERT INTO icon_sets (id, name, url, icons) VALUES (9, 'bad', 'u', '{}')");
  auto read = await(sets.query().get());
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].id, 4);
  EXPECT_EQ(read[1], a);
  EXPECT_EQ(read[2].lastUpdateTime, std::nullopt);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(IconsDaoTest, RecordsKeepTheNewestThousand) {
  sync([](sql::Connection& c) {
    for (int i = 0; i < 1000; ++i) IconRecordsDao::put(c, "u" + std::to_string(i), 1000 + i);
  });
  EXPECT_EQ(count("SELECT COUNT(*) FROM icon_records"), 1000);
  // A repeated use refreshes the time and drops nothing.
  sync([](sql::Connection& c) { IconRecordsDao::put(c, "u0", 5000); });
  EXPECT_EQ(count("SELECT COUNT(*) FROM icon_records"), 1000);
  sync([](sql::Connection& c) { IconRecordsDao::put(c, "new", 6000); });
  EXPECT_EQ(count("SELECT COUNT(*) FROM icon_records"), 1000);
  EXPECT_EQ(count("SELECT COUNT(*) FROM icon_records WHERE url = 'u1'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM icon_records WHERE url = 'u0'"), 1);
  await(records.put("https://latest.png"));
  auto all = await(records.query());
  EXPECT_EQ(all.front().url, "https://latest.png");
  EXPECT_EQ(all[1], (IconRecord{"new", 6000}));
  EXPECT_EQ(await(records.del("new")), 1);
  EXPECT_EQ(await(records.del("%")), 0);
}

}  // namespace
}  // namespace tw::db::test
