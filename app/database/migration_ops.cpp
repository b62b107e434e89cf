/*
 * Runs the schema changes that the migration steps are built from, looking at a table's present
 * columns first to decide what is needed. Each helper works on the caller's connection and opens
 * no transaction, so undoing a half-done rebuild is up to the caller.
 */
#include "database/migration_ops.h"

#include "platform/sql/connection.h"

namespace tw::db {

namespace {

std::string quotedName(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

bool tableExists(sql::Connection& c, const std::string& table) {
  return !c.columnsOf(table).empty();
}

bool createTableIfMissing(sql::Connection& c, const TableDef& table) {
  if (tableExists(c, table.name)) return false;
  c.exec(table.createSql());
  // A table made here gets its indexes too, so the file ends with the whole current schema.
  for (const auto& index : allIndexes())
    if (index.table == table.name) c.exec(index.createSql);
  return true;
}

void addColumnIfMissing(sql::Connection& c, const TableDef& table, const std::string& column) {
  if (c.columnsOf(table.name).count(column)) return;
  c.exec("ALTER TABLE " + quotedName(table.name) + " ADD COLUMN " + quotedName(column) + " " +
         table.column(column).definition);
}

void rebuildTable(sql::Connection& c, const TableDef& table,
                  const std::map<std::string, std::string>& expressions,
                  const std::set<std::string>& fresh) {
  const std::set<std::string> old = c.columnsOf(table.name);
  const std::string temp = "tw_rebuild_" + table.name;
  // A leftover table of this name would make the CREATE fail.
  c.exec("DROP TABLE IF EXISTS " + quotedName(temp));
  c.exec(table.createSql(temp));
  std::string into, from;
  for (const auto& col : table.columns) {
    std::string source;
    if (auto e = expressions.find(col.name); e != expressions.end()) {
      // An expression wins even when the old table has a column of the same name.
      source = e->second;
    } else if (!fresh.count(col.name) && old.count(col.name)) {
      source = quotedName(col.name);
    } else {
      // Left out of the INSERT, so the column's default applies; a NOT NULL column without one
      // would make the copy fail.
      continue;
    }
    into += (into.empty() ? "" : ", ") + quotedName(col.name);
    from += (from.empty() ? "" : ", ") + source;
  }
  c.exec("INSERT INTO " + quotedName(temp) + " (" + into + ") SELECT " + from + " FROM " +
         quotedName(table.name));
  // This frees the name for the rename and removes the old indexes, whose names are used again
  // below. With foreign keys on, SQLite would treat the DROP as deleting every row and could
  // cascade.
  c.exec("DROP TABLE " + quotedName(table.name));
  c.exec("ALTER TABLE " + quotedName(temp) + " RENAME TO " + quotedName(table.name));
  for (const auto& index : allIndexes())
    if (index.table == table.name) c.exec(index.createSql);
}

}  // namespace tw::db
