// Operations every table offers the data-access objects: upsert, chunked delete, readable rows.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "database/db_log.h"
#include "platform/sql/batch.h"
#include "platform/sql/connection.h"
#include "platform/sql/sql_text.h"

namespace tw::db {

// "INSERT INTO t (cols) VALUES (?, ...) ON CONFLICT (key) DO UPDATE SET col = excluded.col"
// for every column not in the key: insert, or update on key conflict.
std::string upsertSql(const std::string& table, const std::vector<std::string>& columns,
                      const std::vector<std::string>& key);

// "INSERT INTO t (cols) VALUES (?, ...)": for rows known to be new.
std::string insertSql(const std::string& table, const std::vector<std::string>& columns);

// "SELECT c1, c2, ... FROM t" with every column quoted.
std::string selectSql(const std::string& table, const std::vector<std::string>& columns);

// One DELETE per chunk of at most 900 keys, in the keys' order; nothing for no keys.
void deleteInChunks(sql::Batch& batch, const std::string& table, const std::string& keyColumn,
                    const std::vector<std::int64_t>& keys);

void logSkippedRow(const std::string& table, std::exception_ptr error);

// Reads each row with `read`; a row that throws is skipped with
// "Skipped unreadable <table> row: <short error>", the others keep their order.
template <class T, class Read>
std::vector<T> readable(sql::Connection& c, const std::string& sql, const std::string& table,
                        Read&& read, const std::vector<sql::Value>& params = {}) {
  std::vector<T> out;
  sql::Statement& s = c.cached(sql);
  s.bindValues(params);
  while (s.step()) {
    try {
      out.push_back(read(s));
    } catch (...) {
      logSkippedRow(table, std::current_exception());
    }
  }
  s.reset();
  return out;
}

// Column readers that refuse a value of the wrong storage class.
std::int64_t requireInt(const sql::Statement& s, int column);
std::optional<std::int64_t> optionalInt(const sql::Statement& s, int column);
std::string requireText(const sql::Statement& s, int column);
std::optional<std::string> optionalText(const sql::Statement& s, int column);
bool requireBool(const sql::Statement& s, int column);

}  // namespace tw::db
