// Schema: the current (version 22) tables, columns and indexes, as data the creator and the
// migrations share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw::sql {
class Connection;
}

namespace tw::db {

inline constexpr int kSchemaVersion = 22;

struct ColumnDef {
  std::string name;
  std::string definition;  // type and constraints, as in CREATE TABLE
};

struct TableDef {
  std::string name;
  std::vector<ColumnDef> columns;
  std::string primaryKey;  // the key's column list, e.g. "\"profile_id\", \"rule_id\""

  const ColumnDef& column(std::string_view name) const;
  // CREATE TABLE statement under the given name (the table's own name by default).
  std::string createSql(std::string_view asName = {}) const;
};

struct IndexDef {
  std::string name;
  std::string table;
  std::string createSql;
};

namespace tables {
const TableDef& profiles();
const TableDef& scripts();
const TableDef& rules();
const TableDef& disabledRules();
const TableDef& proxyGroups();
const TableDef& iconRecords();
const TableDef& iconSets();
const TableDef& clashProviders();
const TableDef& customProxies();
const TableDef& proxyDialers();
}  // namespace tables

// Tables in creation order, then the four indexes.
const std::vector<const TableDef*>& allTables();
const std::vector<IndexDef>& allIndexes();
const IndexDef& indexNamed(std::string_view name);

// Creates every table and index of a new database, in order.
void createSchema(sql::Connection& connection);

}  // namespace tw::db
