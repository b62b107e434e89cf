// Schema-change helpers of the migrations: each tests the file before it changes it.
#pragma once

#include <map>
#include <set>
#include <string>

#include "database/schema.h"

namespace tw::sql {
class Connection;
}

namespace tw::db {

bool tableExists(sql::Connection& c, const std::string& table);
// Creates the table and its indexes from the current definition unless it exists; yields
// whether it did.
bool createTableIfMissing(sql::Connection& c, const TableDef& table);
void addColumnIfMissing(sql::Connection& c, const TableDef& table, const std::string& column);

// Copy-and-rename rebuild to the current definition: a column in `expressions` is filled by
// that SQL evaluated on the old row, a column in `fresh` or absent from the old table takes
// its default, every other column is copied by name. The table's current indexes return.
void rebuildTable(sql::Connection& c, const TableDef& table,
                  const std::map<std::string, std::string>& expressions = {},
                  const std::set<std::string>& fresh = {});

}  // namespace tw::db
