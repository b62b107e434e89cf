#include "database/schema.h"

#include <stdexcept>

#include "platform/sql/connection.h"

namespace tw::db {

namespace {

TableDef make(std::string name, std::vector<ColumnDef> columns, std::string key) {
  return TableDef{std::move(name), std::move(columns), std::move(key)};
}

}  // namespace

const ColumnDef& TableDef::column(std::string_view n) const {
  for (const auto& c : columns)
    if (c.name == n) return c;
  throw std::out_of_range("no column " + std::string(n) + " in " + name);
}

std::string TableDef::createSql(std::string_view asName) const {
  std::string sql =
      "CREATE TABLE \"" + std::string(asName.empty() ? std::string_view(name) : asName) + "\" (";
  for (const auto& c : columns) sql += "\"" + c.name + "\" " + c.definition + ", ";
  sql += "PRIMARY KEY (" + primaryKey + "))";
  return sql;
}

namespace tables {

const TableDef& profiles() {
  static const TableDef t =
      make("profiles",
           {{"id", "INTEGER NOT NULL"},
            {"type", "TEXT NOT NULL"},
            {"label", "TEXT NOT NULL"},
            {"current_group_name", "TEXT NULL"},
            {"url", "TEXT NOT NULL"},
            {"age_secret_key", "TEXT NULL"},
            {"last_update_date", "INTEGER NULL"},
            {"extend_type", "TEXT NOT NULL"},
            {"script_id", "INTEGER NULL"},
            {"match_target", "TEXT NULL"},
            {"auto_update_duration_millis", "INTEGER NOT NULL"},
            {"subscription_info", "TEXT NULL"},
            {"auto_update", "INTEGER NOT NULL CHECK (\"auto_update\" IN (0, 1))"},
            {"selected_map", "TEXT NOT NULL"},
            {"unfold_set", "TEXT NOT NULL"},
            {"order", "INTEGER NULL"},
            {"overrides", "TEXT NULL"}},
           "\"id\"");
  return t;
}

const TableDef& scripts() {
  static const TableDef t = make("scripts",
                                 {{"id", "INTEGER NOT NULL"},
                                  {"label", "TEXT NOT NULL"},
                                  {"last_update_time", "INTEGER NOT NULL"},
                                  {"url", "TEXT NULL"},
                                  {"order", "INTEGER NULL"}},
                                 "\"id\"");
  return t;
}

const TableDef& rules() {
  static const TableDef t =
      make("rules",
           {{"id", "INTEGER NOT NULL"},
            {"profile_id", "INTEGER NULL REFERENCES profiles (id) ON DELETE CASCADE"},
            {"rule_action", "TEXT NOT NULL"},
            {"content", "TEXT NULL"},
            {"rule_target", "TEXT NULL"},
            {"rule_provider", "TEXT NULL"},
            {"sub_rule", "TEXT NULL"},
            {"no_resolve", "INTEGER NOT NULL DEFAULT 0 CHECK (\"no_resolve\" IN (0, 1))"},
            {"src", "INTEGER NOT NULL DEFAULT 0 CHECK (\"src\" IN (0, 1))"},
            {"order", "TEXT NULL"}},
           "\"id\"");
  return t;
}

const TableDef& disabledRules() {
  static const TableDef t =
      make("disabled_rules",
           {{"profile_id", "INTEGER NOT NULL REFERENCES profiles (id) ON DELETE CASCADE"},
            {"rule_id", "INTEGER NOT NULL REFERENCES rules (id) ON DELETE CASCADE"}},
           "\"profile_id\", \"rule_id\"");
  return t;
}

const TableDef& proxyGroups() {
  static const TableDef t =
      make("proxy_groups",
           {{"id", "INTEGER NOT NULL"},
            {"profile_id", "INTEGER NOT NULL REFERENCES profiles (id) ON DELETE CASCADE"},
            {"name", "TEXT NOT NULL"},
            {"type", "TEXT NOT NULL"},
            {"proxies", "TEXT NULL"},
            {"use", "TEXT NULL"},
            {"definition", "TEXT NOT NULL DEFAULT '{}'"},
            {"order", "TEXT NULL"}},
           "\"id\"");
  return t;
}

const TableDef& iconRecords() {
  static const TableDef t = make(
      "icon_records", {{"url", "TEXT NOT NULL"}, {"last_accessed", "INTEGER NOT NULL"}}, "\"url\"");
  return t;
}

const TableDef& iconSets() {
  static const TableDef t = make("icon_sets",
                                 {{"id", "INTEGER NOT NULL"},
                                  {"name", "TEXT NOT NULL"},
                                  {"url", "TEXT NOT NULL"},
                                  {"icons", "TEXT NOT NULL"},
                                  {"last_update_time", "INTEGER NULL"},
                                  {"order", "INTEGER NULL"}},
                                 "\"id\"");
  return t;
}

const TableDef& clashProviders() {
  static const TableDef t = make("clash_providers",
                                 {{"id", "INTEGER NOT NULL"},
                                  {"kind", "TEXT NOT NULL"},
                                  {"label", "TEXT NOT NULL"},
                                  {"url", "TEXT NOT NULL"},
                                  {"behavior", "TEXT NULL"},
                                  {"format", "TEXT NULL"},
                                  {"order", "INTEGER NULL"}},
                                 "\"id\"");
  return t;
}

const TableDef& customProxies() {
  static const TableDef t = make("custom_proxies",
                                 {{"id", "INTEGER NOT NULL"},
                                  {"definition", "TEXT NOT NULL"},
                                  {"order", "TEXT NULL"},
                                  {"empty_options", "TEXT NULL"}},
                                 "\"id\"");
  return t;
}

const TableDef& proxyDialers() {
  static const TableDef t =
      make("proxy_dialers",
           {{"profile_id", "INTEGER NOT NULL REFERENCES profiles (id) ON DELETE CASCADE"},
            {"proxy_id", "INTEGER NOT NULL REFERENCES custom_proxies (id) ON DELETE CASCADE"},
            {"target", "TEXT NOT NULL"}},
           "\"profile_id\", \"proxy_id\"");
  return t;
}

}  // namespace tables

const std::vector<const TableDef*>& allTables() {
  static const std::vector<const TableDef*> all{&tables::profiles(),      &tables::scripts(),
                                                &tables::rules(),         &tables::disabledRules(),
                                                &tables::proxyGroups(),   &tables::iconRecords(),
                                                &tables::iconSets(),      &tables::clashProviders(),
                                                &tables::customProxies(), &tables::proxyDialers()};
  return all;
}

const std::vector<IndexDef>& allIndexes() {
  static const std::vector<IndexDef> all{
      {"idx_rule_target", "rules", "CREATE INDEX idx_rule_target ON rules (rule_target)"},
      {"idx_rules_profile_order", "rules",
       "CREATE INDEX idx_rules_profile_order ON rules (profile_id, \"order\")"},
      {"idx_proxy_groups_profile_order", "proxy_groups",
       "CREATE INDEX idx_proxy_groups_profile_order ON proxy_groups (profile_id, \"order\")"},
      {"last_accessed_url", "icon_records",
       "CREATE INDEX last_accessed_url ON icon_records (last_accessed, url)"}};
  return all;
}

const IndexDef& indexNamed(std::string_view name) {
  for (const auto& i : allIndexes())
    if (i.name == name) return i;
  throw std::out_of_range("no index " + std::string(name));
}

void createSchema(sql::Connection& connection) {
  for (const TableDef* t : allTables()) connection.exec(t->createSql());
  for (const auto& i : allIndexes()) connection.exec(i.createSql);
}

}  // namespace tw::db
