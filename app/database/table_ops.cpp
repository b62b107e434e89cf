#include "database/table_ops.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

#include "base/compact_error.h"

namespace tw::db {

namespace {
std::string quoted(const std::string& name) { return "\"" + name + "\""; }
}  // namespace

std::string upsertSql(const std::string& table, const std::vector<std::string>& columns,
                      const std::vector<std::string>& key) {
  std::string cols, keys, sets;
  for (const auto& c : columns) {
    cols += (cols.empty() ? "" : ", ") + quoted(c);
    if (std::find(key.begin(), key.end(), c) == key.end())
      sets += (sets.empty() ? "" : ", ") + quoted(c) + " = excluded." + quoted(c);
  }
  for (const auto& k : key) keys += (keys.empty() ? "" : ", ") + quoted(k);
  std::string sql = "INSERT INTO " + quoted(table) + " (" + cols + ") VALUES " +
                    sql::placeholders(columns.size()) + " ON CONFLICT (" + keys + ") DO ";
  sql += sets.empty() ? "NOTHING" : "UPDATE SET " + sets;
  return sql;
}

std::string insertSql(const std::string& table, const std::vector<std::string>& columns) {
  std::string cols;
  for (const auto& c : columns) cols += (cols.empty() ? "" : ", ") + quoted(c);
  return "INSERT INTO " + quoted(table) + " (" + cols + ") VALUES " +
         sql::placeholders(columns.size());
}

std::string selectSql(const std::string& table, const std::vector<std::string>& columns) {
  std::string cols;
  for (const auto& c : columns) cols += (cols.empty() ? "" : ", ") + quoted(c);
  return "SELECT " + cols + " FROM " + quoted(table);
}

void deleteInChunks(sql::Batch& batch, const std::string& table, const std::string& keyColumn,
                    const std::vector<std::int64_t>& keys) {
  for (const auto& chunk : sql::chunked(keys)) {
    std::vector<sql::Value> params(chunk.begin(), chunk.end());
    batch.add("DELETE FROM " + quoted(table) + " WHERE " + quoted(keyColumn) + " IN " +
                  sql::placeholders(chunk.size()),
              std::move(params));
  }
}

void logSkippedRow(const std::string& table, std::exception_ptr error) {
  logWarning("Skipped unreadable " + table + " row: " + compactError(error));
}

namespace {
[[noreturn]] void wrongType(const sql::Statement& s, int column, const char* expected) {
  throw std::invalid_argument("column " + s.columnName(column) + " is not " + expected);
}
}  // namespace

std::int64_t requireInt(const sql::Statement& s, int column) {
  if (s.type(column) != SQLITE_INTEGER) wrongType(s, column, "an integer");
  return s.integer(column);
}

std::optional<std::int64_t> optionalInt(const sql::Statement& s, int column) {
  if (s.isNull(column)) return std::nullopt;
  return requireInt(s, column);
}

std::string requireText(const sql::Statement& s, int column) {
  if (s.type(column) != SQLITE_TEXT) wrongType(s, column, "a text");
  return s.text(column);
}

std::optional<std::string> optionalText(const sql::Statement& s, int column) {
  if (s.isNull(column)) return std::nullopt;
  return requireText(s, column);
}

bool requireBool(const sql::Statement& s, int column) {
  std::int64_t v = requireInt(s, column);
  if (v != 0 && v != 1) wrongType(s, column, "a boolean");
  return v == 1;
}

}  // namespace tw::db
