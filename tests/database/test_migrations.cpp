#include "database/migrations.h"

#include <algorithm>
#include <map>

#include "database/schema.h"
#include "db_fixture.h"
#include "platform/sql/connection.h"

namespace tw::db::test {
namespace {

// Every table's columns, keys and foreign keys, and every index, as comparable text.
std::string describeSchema(sql::Connection& c) {
  std::string out;
  std::vector<std::string> names;
  c.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
          [&](sql::Statement& s) { names.push_back(s.text(0)); });
  for (const auto& t : names) {
    out += "table " + t + "\n";
    // By name: a column added to an older file sits last, which readers by name never notice.
    c.query(
        "SELECT name, type, \"notnull\", COALESCE(dflt_value, '-'), pk FROM pragma_table_info(?) "
        "ORDER BY name",
        [&](sql::Statement& s) {
          out += "  " + s.text(0) + " " + s.text(1) + " " + s.text(2) + " " + s.text(3) + " " +
                 s.text(4) + "\n";
        },
        t);
    c.query(
        "SELECT \"table\", \"from\", \"to\", on_delete FROM pragma_foreign_key_list(?) ORDER BY "
        "\"from\"",
        [&](sql::Statement& s) {
          out += "  fk " + s.text(0) + " " + s.text(1) + " " + s.text(2) + " " + s.text(3) + "\n";
        },
        t);
  }
  c.query(
      "SELECT name, tbl_name, (SELECT group_concat(name) FROM pragma_index_info(m.name)) FROM "
      "sqlite_master m "
      "WHERE type = 'index' AND sql IS NOT NULL ORDER BY name",
      [&](sql::Statement& s) {
        out += "index " + s.text(0) + " " + s.text(1) + " " + s.text(2) + "\n";
      });
  return out;
}

std::string currentSchema() {
  sql::Connection c(":memory:");
  createSchema(c);
  return describeSchema(c);
}

// A table definition with some columns left out or added: an older shape of the table.
TableDef older(const TableDef& t, std::vector<std::string> without,
               std::vector<ColumnDef> extra = {}) {
  TableDef out = t;
  std::erase_if(out.columns, [&](const ColumnDef& c) {
    return std::find(without.begin(), without.end(), c.name) != without.end();
  });
  out.columns.insert(out.columns.end(), extra.begin(), extra.end());
  return out;
}

const char* kV16Profiles =
    "CREATE TABLE profiles (id INTEGER NOT NULL, label TEXT NOT NULL, current_group_name TEXT "
    "NULL, "
    "url TEXT NOT NULL, last_update_date INTEGER NULL, overwrite_type TEXT NOT NULL, script_id "
    "INTEGER NULL, "
    "match_target TEXT NULL, auto_update_duration_millis INTEGER NOT NULL, subscription_info TEXT "
    "NULL, "
    "auto_update INTEGER NOT NULL, selected_map TEXT NOT NULL, unfold_set TEXT NOT NULL, \"order\" "
    "INTEGER NULL, "
    "PRIMARY KEY (id))";
const char* kMapping =
    "CREATE TABLE profile_rule_mapping (id INTEGER NOT NULL PRIMARY KEY, profile_id INTEGER NULL "
    "REFERENCES profiles (id) ON DELETE CASCADE, rule_id INTEGER NOT NULL REFERENCES rules (id) ON "
    "DELETE CASCADE, "
    "scene TEXT NULL, \"order\" TEXT NULL)";

std::string without(std::string text, const std::string& part,
                    const std::string& replacement = "") {
  return text.replace(text.find(part), part.size(), replacement);
}

class MigrationTest : public DbTest {
 protected:
  // Writes the old file before the database first opens it.
  void fixture(int version, const std::vector<std::string>& statements) {
    sql::Connection c(path_.string());
    for (const auto& s : statements) c.exec(s);
    c.setUserVersion(version);
  }
  std::string schemaNow() {
    return sync([](sql::Connection& c) { return describeSchema(c); });
  }
  std::vector<std::vector<std::string>> rows(const std::string& sql) {
    return sync([sql](sql::Connection& c) {
      std::vector<std::vector<std::string>> out;
      c.query(sql, [&](sql::Statement& s) {
        std::vector<std::string> row;
        for (int i = 0; i < s.columnCount(); ++i) row.push_back(s.isNull(i) ? "NULL" : s.text(i));
        out.push_back(row);
      });
      return out;
    });
  }
  void expectCurrent() {
    EXPECT_EQ(schemaNow(), currentSchema());
    EXPECT_EQ(count("PRAGMA user_version"), kSchemaVersion);
    EXPECT_EQ(count("PRAGMA foreign_keys"), 1);
  }
};

using Rows = std::vector<std::vector<std::string>>;

TEST_F(MigrationTest, NewFileGetsTheWholeSchema) { expectCurrent(); }

TEST_F(MigrationTest, Version1SplitsRulesAndKeysMappingRows) {
  fixture(
      1,
      {
          without(kV16Profiles, "match_target TEXT NULL, "),
          "CREATE TABLE scripts (id INTEGER NOT NULL PRIMARY KEY, label TEXT NOT NULL, "
          "last_update_time INTEGER NOT NULL)",
          "CREATE TABLE rules (id INTEGER NOT NULL PRIMARY KEY, value TEXT NOT NULL)",
          without(kMapping, "\"order\" TEXT", "\"order\" INTEGER"),
          "INSERT INTO profiles VALUES (1, 'file one', NULL, '', NULL, 'standard', NULL, 0, NULL, "
          "0, '{}', "
          "'[]', 0), (2, 'remote', NULL, 'https://sub', NULL, 'other', NULL, 0, NULL, 1, '{}', "
          "'[]', 1)",
          "INSERT INTO scripts VALUES (5, 'S', 100)",
          "INSERT INTO rules VALUES (10, 'DOMAIN,a.com,DIRECT'), (11, "
          "'DOMAIN-SUFFIX,b.com,REJECT'), "
          "(12, 'MATCH,DIRECT'), (13, 'DOMAIN-KEYWORD,c,DIRECT')",
          "INSERT INTO profile_rule_mapping VALUES (1, NULL, 10, NULL, 1), (2, NULL, 11, NULL, 2), "
          "(3, NULL, 12, NULL, 3), (4, 1, 13, 'added', 1), (5, 1, 10, 'disabled', 0)",
      });
  expectCurrent();
  EXPECT_EQ(rows("SELECT id, type, extend_type, match_target FROM profiles ORDER BY id"),
            (Rows{{"1", "file", "standard", "NULL"}, {"2", "url", "standard", "NULL"}}));
  // The mapping row of the largest former order sorts first within its scene.
  EXPECT_EQ(rows("SELECT id, profile_id, rule_action, content, rule_target FROM rules WHERE "
                 "profile_id IS NULL "
                 "ORDER BY \"order\""),
            (Rows{{"12", "NULL", "MATCH", "NULL", "DIRECT"},
                  {"11", "NULL", "DOMAIN_SUFFIX", "b.com", "REJECT"},
                  {"10", "NULL", "DOMAIN", "a.com", "DIRECT"}}));
  EXPECT_EQ(rows("SELECT id, profile_id, rule_action FROM rules WHERE profile_id IS NOT NULL"),
            (Rows{{"13", "1", "DOMAIN_KEYWORD"}}));
  EXPECT_EQ(rows("SELECT profile_id, rule_id FROM disabled_rules ORDER BY profile_id, rule_id"),
            (Rows{{"1", "10"}, {"2", "10"}, {"2", "11"}, {"2", "12"}}));
  EXPECT_EQ(rows("SELECT id, label, url, \"order\" FROM scripts"),
            (Rows{{"5", "S", "NULL", "NULL"}}));
}

TEST_F(MigrationTest, Version16MovesMappedRulesAndDropsProfileProxies) {
  fixture(
      16,
      {kV16Profiles,
       "CREATE TABLE scripts (id INTEGER NOT NULL PRIMARY KEY, label TEXT NOT NULL, "
       "last_update_time INTEGER NOT NULL, url TEXT NULL, \"order\" INTEGER NULL)",
       "CREATE TABLE rules (id INTEGER NOT NULL PRIMARY KEY, rule_action TEXT NOT NULL, content "
       "TEXT, "
       "rule_target TEXT, rule_provider TEXT, sub_rule TEXT, no_resolve INTEGER NOT NULL DEFAULT "
       "0, "
       "src INTEGER NOT NULL DEFAULT 0)",
       kMapping, tables::clashProviders().createSql(),
       "CREATE TABLE custom_proxies (id INTEGER NOT NULL PRIMARY KEY, profile_id INTEGER NULL, "
       "definition TEXT NOT NULL, \"order\" TEXT NULL)",
       "CREATE INDEX idx_custom_proxies_profile_order ON custom_proxies (profile_id, \"order\")",
       "CREATE TABLE proxy_groups (id INTEGER NOT NULL PRIMARY KEY, profile_id INTEGER NOT NULL, "
       "name TEXT NOT NULL, type TEXT NOT NULL, interval INTEGER NULL)",
       tables::iconRecords().createSql(), indexNamed("last_accessed_url").createSql,
       "CREATE TABLE ip_qualities (ip TEXT)",
       "INSERT INTO profiles VALUES (1, 'reset', NULL, 'https://a', NULL, 'other', NULL, 'GLOBAL', "
       "0, NULL, "
       "0, '{}', '[]', 0), (2, 'kept', NULL, '', NULL, 'standard', NULL, 'x', 0, NULL, 0, '{}', "
       "'[]', 1)",
       "INSERT INTO rules (id, rule_action, content, rule_target) VALUES (20, 'DOMAIN', 'g.com', "
       "'DIRECT'), "
       "(21, 'DOMAIN', 'r.com', 'DIRECT'), (22, 'DOMAIN', 'k.com', 'P'), (23, 'DOMAIN', 'b.com', "
       "'DIRECT'), "
       "(24, 'DOMAIN', 'gone.com', 'DIRECT'), (25, 'DOMAIN', 'd.com', 'DIRECT')",
       "INSERT INTO profile_rule_mapping VALUES (1, NULL, 20, NULL, 'a0'), (2, 1, 21, 'added', "
       "'a0'), "
       "(3, 2, 22, 'added', 'a5'), (4, 2, 23, 'added', 'a1'), (5, NULL, 23, NULL, 'a3'), "
       "(6, 9, 24, 'added', 'a0'), (7, 2, 25, 'disabled', 'a0'), (8, NULL, 25, 'disabled', 'a0')",
       "INSERT INTO custom_proxies VALUES (1, NULL, '{\"name\":\"shared\"}', 'a0'), "
       "(2, 1, '{\"name\":\"own\"}', 'a1')",
       "INSERT INTO proxy_groups VALUES (1, 1, 'G', 'select', 300)"});
  expectCurrent();
  EXPECT_EQ(rows("SELECT id, type, extend_type, match_target FROM profiles ORDER BY id"),
            (Rows{{"1", "url", "standard", "NULL"}, {"2", "file", "standard", "x"}}));
  EXPECT_EQ(rows("SELECT id, profile_id, \"order\" FROM rules ORDER BY id"),
            (Rows{{"20", "NULL", "a0"}, {"22", "2", "a5"}, {"23", "NULL", "a3"}}));
  EXPECT_EQ(rows("SELECT profile_id, rule_id FROM disabled_rules ORDER BY rule_id"),
            (Rows{{"1", "20"}, {"1", "23"}}));
  EXPECT_EQ(rows("SELECT id, definition, \"order\", empty_options FROM custom_proxies"),
            (Rows{{"1", "{\"name\":\"shared\"}", "a0", "NULL"}}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM proxy_groups"), 0);
}

TEST_F(MigrationTest, Version17MovesGroupOptionsIntoTheDefinition) {
  std::vector<std::string> schema;
  for (const TableDef* t : allTables()) {
    if (t->name == "profiles") {
      schema.push_back(older(*t, {"age_secret_key"}).createSql());
    } else if (t->name == "custom_proxies") {
      schema.push_back(older(*t, {"empty_options"}).createSql());
    } else if (t->name == "proxy_groups") {
      schema.push_back(older(*t, {"definition"},
                             {{"interval", "INTEGER NULL"},
                              {"lazy", "INTEGER NULL"},
                              {"strategy", "TEXT NULL"},
                              {"disable_u_d_p", "INTEGER NULL"},
                              {"icon", "TEXT NULL"}})
                           .createSql());
    } else {
      schema.push_back(t->createSql());
    }
  }
  for (const auto& i : allIndexes()) schema.push_back(i.createSql);
  schema.push_back(
      "INSERT INTO profiles (id, type, label, url, extend_type, auto_update_duration_millis, "
      "auto_update, selected_map, unfold_set) VALUES (1, 'custom', 'C', '', 'standard', 0, 0, "
      "'{}', '[]')");
  schema.push_back(
      "INSERT INTO proxy_groups (id, profile_id, name, type, proxies, interval, lazy, strategy, "
      "disable_u_d_p, \"order\") VALUES (1, 1, 'G', 'load-balance', '[\"a\"]', 300, 1, "
      "'round-robin', 0, "
      "'a0'), (2, 1, 'H', 'select', NULL, NULL, NULL, NULL, NULL, 'a1')");
  schema.push_back(
      "INSERT INTO rules (id, profile_id, rule_action, rule_target) VALUES (3, 1, 'MATCH', 'G')");
  fixture(17, schema);
  expectCurrent();
  EXPECT_EQ(
      rows("SELECT id, name, proxies, definition, \"order\" FROM proxy_groups ORDER BY id"),
      (Rows{{"1", "G", "[\"a\"]",
             R"({"interval":300,"strategy":"round-robin","lazy":true,"disable-udp":false})", "a0"},
            {"2", "H", "NULL", "{}", "a1"}}));
  // Foreign keys stayed off during the rebuild: nothing cascaded away.
  EXPECT_EQ(count("SELECT COUNT(*) FROM rules"), 1);
}

TEST_F(MigrationTest, Version21DropsOnlyTheObsoleteTable) {
  std::vector<std::string> schema;
  for (const TableDef* t : allTables()) schema.push_back(t->createSql());
  for (const auto& i : allIndexes()) schema.push_back(i.createSql);
  schema.push_back("CREATE TABLE ip_qualities (ip TEXT)");
  schema.push_back("INSERT INTO scripts (id, label, last_update_time) VALUES (1, 'S', 5)");
  fixture(21, schema);
  expectCurrent();
  EXPECT_EQ(count("SELECT COUNT(*) FROM scripts"), 1);
}

TEST_F(MigrationTest, NewerFileRunsNoStepAndIsStoredAsCurrent) {
  std::vector<std::string> schema;
  for (const TableDef* t : allTables()) schema.push_back(t->createSql());
  for (const auto& i : allIndexes()) schema.push_back(i.createSql);
  schema.push_back("CREATE TABLE ip_qualities (ip TEXT)");
  fixture(23, schema);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'ip_qualities'"), 1);
  EXPECT_EQ(count("PRAGMA user_version"), kSchemaVersion);
  EXPECT_EQ(count("PRAGMA foreign_keys"), 1);
}

TEST_F(MigrationTest, AFailingStepLeavesTheFileAsItWas) {
  // A rebuild that cannot copy a NOT NULL column rolls the whole upgrade back.
  fixture(4, {"CREATE TABLE scripts (id INTEGER NOT NULL PRIMARY KEY, label TEXT NOT NULL, "
              "last_update_time INTEGER NOT NULL, url TEXT NULL)",
              "CREATE TABLE clash_providers (id INTEGER NOT NULL PRIMARY KEY, label TEXT NOT NULL)",
              "INSERT INTO clash_providers VALUES (1, 'x')"});
  EXPECT_ANY_THROW(count("SELECT 1"));
  db.reset();
  sql::Connection c(path_.string());
  EXPECT_EQ(c.userVersion(), 4);
  EXPECT_EQ(c.columnsOf("clash_providers"), (std::set<std::string>{"id", "label"}));
  EXPECT_EQ(c.columnsOf("scripts").count("order"), 0u);
}

}  // namespace
}  // namespace tw::db::test
