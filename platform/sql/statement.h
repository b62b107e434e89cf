// Statement: one prepared SQLite statement with bound parameters, owned RAII.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/value.h"

struct sqlite3_stmt;

namespace tw::sql {

class Connection;

class Statement {
 public:
  Statement(Connection& connection, sqlite3_stmt* stmt, std::vector<std::string> writes);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are 1-based, as in SQLite. Every outside value goes in through these.
  Statement& bind(int index, const Value& value);
  Statement& bindNull(int index);
  Statement& bindInt(int index, std::int64_t value);
  Statement& bindText(int index, std::string_view value);
  template <class... A>
  Statement& bindAll(const A&... values) {
    int i = 0;
    (bind(++i, Value(values)), ...);
    return *this;
  }
  Statement& bindValues(const std::vector<Value>& values);

  // Advances to the next row; false once the statement is done. A finished write
  // records its tables as changed on the connection.
  bool step();
  // Runs to completion; yields the number of rows changed.
  int run();
  // Ready for another run: resets and clears bindings.
  void reset();

  int columnCount() const;
  std::string columnName(int column) const;
  bool isNull(int column) const;
  std::int64_t integer(int column) const;
  double real(int column) const;
  std::string text(int column) const;
  std::optional<std::int64_t> optInteger(int column) const;
  std::optional<std::string> optText(int column) const;
  Value value(int column) const;
  // SQLite's storage class of the column in the current row (SQLITE_INTEGER, ...).
  int type(int column) const;

  bool readOnly() const;
  const std::vector<std::string>& writes() const { return writes_; }
  std::string sql() const;

 private:
  Connection* connection_;
  sqlite3_stmt* stmt_;
  std::vector<std::string> writes_;
};

}  // namespace tw::sql
