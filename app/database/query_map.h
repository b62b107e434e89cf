// mapQuery: a query whose rows are turned into records on the worker, so the UI thread gets
// records.
#pragma once

#include <functional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "database/database.h"
#include "database/table_ops.h"
#include "platform/sql/query.h"

namespace tw::db {

// The same tables are watched; `map` runs on the worker after each run of `query` and may take
// the rows by value (they are its to move from).
template <class From, class Map>
auto mapQuery(Database& db, const sql::Query<From>& query, Map map)
    -> sql::Query<std::decay_t<std::invoke_result_t<Map&, From&&>>> {
  using To = std::decay_t<std::invoke_result_t<Map&, From&&>>;
  return sql::Query<To>(db.executor(), query.tables(),
                        [query, map](sql::Connection& c) { return map(query.run(c)); });
}

// Each row through `convert` (moved into it); a row that throws is skipped with the
// unreadable-row warning.
template <class Rows, class Convert>
auto convertRows(Rows rows, const std::string& table, Convert convert)
    -> std::vector<std::decay_t<std::invoke_result_t<Convert&, typename Rows::value_type&&>>> {
  std::vector<std::decay_t<std::invoke_result_t<Convert&, typename Rows::value_type&&>>> out;
  out.reserve(rows.size());
  for (auto& row : rows) {
    try {
      out.push_back(convert(std::move(row)));
    } catch (...) {
      logSkippedRow(table, std::current_exception());
    }
  }
  return out;
}

}  // namespace tw::db
