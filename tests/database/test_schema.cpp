#include <sys/stat.h>

#include "db_fixture.h"

namespace tw::db::test {
namespace {

// The v22 schema as the tables' owners define it: name, type, not null, default, key position.
struct Col {
  std::string name, type;
  bool notNull;
  // SQL source text, so a string default keeps its quotes: definition has '{}' with them,
  // no_resolve has a bare 0. Empty stands for no default.
  std::string dflt;
  // Zero outside the primary key, otherwise the 1-based place in it: in disabled_rules profile_id
  // is 1 and rule_id is 2.
  int pk;
};
struct Expected {
  std::string table;
  // In table order, because the test pairs the columns by index.
  std::vector<Col> columns;
  // Keep these sorted by the from column: the query orders by it and the lists are compared whole,
  // so profile_id comes before proxy_id.
  std::vector<std::string> foreignKeys;  // "from->table.to:on_delete"
  // Searched for as plain substrings, so quoting and spacing must match. A check that exists in
  // the table but is not listed here goes unnoticed.
  std::vector<std::string> checks;       // text that must appear in the CREATE statement
};

const std::vector<Expected>& expected() {
  static const std::vector<Expected> e{
      {"profiles",
       {{"id", "INTEGER", true, "", 1},
        {"type", "TEXT", true, "", 0},
        {"label", "TEXT", true, "", 0},
        {"current_group_name", "TEXT", false, "", 0},
        {"url", "TEXT", true, "", 0},
        {"age_secret_key", "TEXT", false, "", 0},
        {"last_update_date", "INTEGER", false, "", 0},
        {"extend_type", "TEXT", true, "", 0},
        {"script_id", "INTEGER", false, "", 0},
        {"match_target", "TEXT", false, "", 0},
        {"auto_update_duration_millis", "INTEGER", true, "", 0},
        {"subscription_info", "TEXT", false, "", 0},
        {"auto_update", "INTEGER", true, "", 0},
        {"selected_map", "TEXT", true, "", 0},
        {"unfold_set", "TEXT", true, "", 0},
        {"order", "INTEGER", false, "", 0},
        {"overrides", "TEXT", false, "", 0}},
       {},
       {"CHECK (\"auto_update\" IN (0, 1))"}},
      {"scripts",
       {{"id", "INTEGER", true, "", 1},
        {"label", "TEXT", true, "", 0},
        {"last_update_time", "INTEGER", true, "", 0},
        {"url", "TEXT", false, "", 0},
        {"order", "INTEGER", false, "", 0}},
       {},
       {}},
      {"rules",
       {{"id", "INTEGER", true, "", 1},
        {"profile_id", "INTEGER", false, "", 0},
        {"rule_action", "TEXT", true, "", 0},
        {"content", "TEXT", false, "", 0},
        {"rule_target", "TEXT", false, "", 0},
        {"rule_provider", "TEXT", false, "", 0},
        {"sub_rule", "TEXT", false, "", 0},
        {"no_resolve", "INTEGER", true, "0", 0},
        {"src", "INTEGER", true, "0", 0},
        {"order", "TEXT", false, "", 0}},
       {"profile_id->profiles.id:CASCADE"},
       {"CHECK (\"no_resolve\" IN (0, 1))", "CHECK (\"src\" IN (0, 1))"}},
      {"disabled_rules",
       {{"profile_id", "INTEGER", true, "", 1}, {"rule_id", "INTEGER", true, "", 2}},
       {"profile_id->profiles.id:CASCADE", "rule_id->rules.id:CASCADE"},
       {}},
      {"proxy_groups",
       {{"id", "INTEGER", true, "", 1},
        {"profile_id", "INTEGER", true, "", 0},
        {"name", "TEXT", true, "", 0},
        {"type", "TEXT", true, "", 0},
        {"proxies", "TEXT", false, "", 0},
        {"use", "TEXT", false, "", 0},
        {"definition", "TEXT", true, "'{}'", 0},
        {"order", "TEXT", false, "", 0}},
       {"profile_id->profiles.id:CASCADE"},
       {}},
      {"icon_records",
       {{"url", "TEXT", true, "", 1}, {"last_accessed", "INTEGER", true, "", 0}},
       {},
       {}},
      {"icon_sets",
       {{"id", "INTEGER", true, "", 1},
        {"name", "TEXT", true, "", 0},
        {"url", "TEXT", true, "", 0},
        {"icons", "TEXT", true, "", 0},
        {"last_update_time", "INTEGER", false, "", 0},
        {"order", "INTEGER", false, "", 0}},
       {},
       {}},
      {"clash_providers",
       {{"id", "INTEGER", true, "", 1},
        {"kind", "TEXT", true, "", 0},
        {"label", "TEXT", true, "", 0},
        {"url", "TEXT", true, "", 0},
        {"behavior", "TEXT", false, "", 0},
        {"format", "TEXT", false, "", 0},
        {"order", "INTEGER", false, "", 0}},
       {},
       {}},
      {"custom_proxies",
       {{"id", "INTEGER", true, "", 1},
        {"definition", "TEXT", true, "", 0},
        {"order", "TEXT", false, "", 0},
        {"empty_options", "TEXT", false, "", 0}},
       {},
       {}},
      {"proxy_dialers",
       {{"profile_id", "INTEGER", true, "", 1},
        {"proxy_id", "INTEGER", true, "", 2},
        {"target", "TEXT", true, "", 0}},
       {"profile_id->profiles.id:CASCADE", "proxy_id->custom_proxies.id:CASCADE"},
       {}}};
  return e;
}

class SchemaTest : public DbTest {};

TEST_F(SchemaTest, FreshDatabaseHasExactlyTheCurrentSchema) {
  auto entities = sync([](sql::Connection& c) {
    std::vector<std::string> out;
    // Rowid order gives the order of creation. The name filter drops SQLite's internal entries,
    // such as the automatic index behind the TEXT key of icon_records.
    c.query(
        "SELECT type || ':' || name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY "
        "rowid",
        [&](sql::Statement& s) { out.push_back(s.text(0)); });
    return out;
  });
  // The order is part of the expectation: tables come before indexes, and a new entity must be
  // inserted where it is created.
  EXPECT_EQ(entities, (std::vector<std::string>{
                          "table:profiles", "table:scripts", "table:rules", "table:disabled_rules",
                          "table:proxy_groups", "table:icon_records", "table:icon_sets",
                          "table:clash_providers", "table:custom_proxies", "table:proxy_dialers",
                          "index:idx_rule_target", "index:idx_rules_profile_order",
                          "index:idx_proxy_groups_profile_order", "index:last_accessed_url"}));

  for (const auto& t : expected()) {
    SCOPED_TRACE(t.table);
    auto got = sync([&](sql::Connection& c) {
      std::vector<Col> cols;
      // notnull is an SQLite keyword and has to be quoted to be read as a column name.
      c.query(
          "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)",
          [&](sql::Statement& s) {
            // dflt_value is NULL for a column without a default; it becomes the empty string that
            // Col uses for the same case.
            cols.push_back(Col{s.text(0), s.text(1), s.integer(2) != 0,
                               s.isNull(3) ? "" : s.text(3), static_cast<int>(s.integer(4))});
          },
          t.table);
      return cols;
    });
    // Has to stop the test on a mismatch, since the loop below indexes the expected columns with
    // positions taken from got.
    ASSERT_EQ(got.size(), t.columns.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].name, t.columns[i].name);
      EXPECT_EQ(got[i].type, t.columns[i].type) << got[i].name;
      EXPECT_EQ(got[i].notNull, t.columns[i].notNull) << got[i].name;
      EXPECT_EQ(got[i].dflt, t.columns[i].dflt) << got[i].name;
      EXPECT_EQ(got[i].pk, t.columns[i].pk) << got[i].name;
    }
    auto fks = sync([&](sql::Connection& c) {
      std::vector<std::string> out;
      // from, table and to are keywords as well, hence the quotes. Each row becomes one string,
      // such as profile_id->profiles.id:CASCADE.
      c.query(
          "SELECT \"from\" || '->' || \"table\" || '.' || \"to\" || ':' || on_delete FROM "
          "pragma_foreign_key_list(?) ORDER BY \"from\"",
          [&](sql::Statement& s) { out.push_back(s.text(0)); }, t.table);
      return out;
    });
    EXPECT_EQ(fks, t.foreignKeys);
    auto sql = sync([&](sql::Connection& c) {
      std::string out;
      c.query(
          "SELECT sql FROM sqlite_master WHERE name = ?",
          [&](sql::Statement& s) { out = s.text(0); }, t.table);
      return out;
    });
    for (const auto& check : t.checks) EXPECT_NE(sql.find(check), std::string::npos) << check;
  }

  auto indexes = sync([](sql::Connection& c) {
    std::vector<std::string> out;
    c.query(
        "SELECT m.name || ':' || m.tbl_name || '(' || group_concat(i.name, ',') || ')' || "
        "ii.\"unique\" "
        "FROM sqlite_master m, pragma_index_info(m.name) i, pragma_index_list(m.tbl_name) ii "
        "WHERE m.type = 'index' AND m.sql IS NOT NULL AND ii.name = m.name GROUP BY m.name ORDER "
        "BY m.name",
        [&](sql::Statement& s) { out.push_back(s.text(0)); });
    return out;
  });
  EXPECT_EQ(indexes, (std::vector<std::string>{
                         "idx_proxy_groups_profile_order:proxy_groups(profile_id,order)0",
                         "idx_rule_target:rules(rule_target)0",
                         "idx_rules_profile_order:rules(profile_id,order)0",
                         "last_accessed_url:icon_records(last_accessed,url)0"}));
  EXPECT_EQ(count("PRAGMA user_version"), 22);
  // This setting belongs to the connection, not to the file, and the ON DELETE CASCADE clauses do
  // nothing while it is off.
  EXPECT_EQ(count("PRAGMA foreign_keys"), 1);
}

TEST_F(SchemaTest, FileIsOwnerOnly) {
  idle();
  // Only the access matters here, not the result: the file has to exist before stat looks at it.
  count("SELECT 1");
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  // The mask removes the file type bits, leaving read and write for the owner and nothing for
  // group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600);
}

TEST_F(SchemaTest, NewerFileOpensWithoutStepsAndIsStoredAsCurrent) {
  {
    // The file is prepared through a raw connection in its own scope, before the fixture's
    // database is first queried. Version 23 is one above the current 22.
    sql::Connection c(path_.string());
    c.exec("CREATE TABLE profiles (id INTEGER PRIMARY KEY); PRAGMA user_version = 23;");
  }
  EXPECT_EQ(count("PRAGMA user_version"), 22);
  EXPECT_EQ(count("PRAGMA foreign_keys"), 1);
  // Still the single table made above: no creation or upgrade step ran, although the stored
  // version went from 23 down to 22.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), 1);
}

TEST_F(SchemaTest, OpenFailureReachesTheStatement) {
  // SQLite creates a missing file but not a missing directory, so this path cannot be opened.
  Database broken([] { return std::string("/nonexistent-dir/database.sqlite"); });
  // The open error has to arrive through the statement's future instead of being thrown out of
  // run.
  auto f = broken.run([](sql::Connection& c) { return *c.scalarInt("SELECT 1"); });
  idle();
  EXPECT_TRUE(f.hasError());
}

}  // namespace
}  // namespace tw::db::test
