/*
 * Wraps one compiled SQLite statement through its cycle of binding, stepping, reading columns and
 * resetting. Parameters count from 1 but columns from 0, and column reads apply to the row of the
 * last step that returned true. When a step reaches the end, the tables the statement writes are
 * reported to the connection; failures surface as SqlError. It holds a plain pointer to its
 * Connection, which must outlive it.
 */
#include "platform/sql/statement.h"

#include <sqlite3.h>

#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"

namespace tw::sql {

Statement::Statement(Connection& connection, sqlite3_stmt* stmt, std::vector<std::string> writes)
    : connection_(&connection), stmt_(stmt), writes_(std::move(writes)) {}

Statement::~Statement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept
    : connection_(other.connection_), stmt_(other.stmt_), writes_(std::move(other.writes_)) {
  // Without this, both destructors would finalize the same statement.
  other.stmt_ = nullptr;
}

Statement& Statement::bind(int index, const Value& value) {
  int rc;
  if (value.isNull()) {
    rc = sqlite3_bind_null(stmt_, index);
  } else if (value.isInt()) {
    rc = sqlite3_bind_int64(stmt_, index, value.asInt());
  } else if (value.isReal()) {
    rc = sqlite3_bind_double(stmt_, index, value.asReal());
  } else {
    const std::string& t = value.asText();
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string may go before
    // the step.
    rc = sqlite3_bind_text64(stmt_, index, t.data(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  if (rc != SQLITE_OK) connection_->fail(rc, "bind");
  return *this;
}

Statement& Statement::bindNull(int index) { return bind(index, Value()); }
Statement& Statement::bindInt(int index, std::int64_t value) {
  return bind(index, Value(static_cast<long long>(value)));
}

Statement& Statement::bindText(int index, std::string_view value) {
  int rc =
      sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) connection_->fail(rc, "bind");
  return *this;
}

Statement& Statement::bindValues(const std::vector<Value>& values) {
  // Element 0 binds parameter 1. Parameters past the end of the list keep what they had, which is
  // NULL after a reset.
  for (std::size_t i = 0; i < values.size(); ++i) bind(static_cast<int>(i + 1), values[i]);
  return *this;
}

bool Statement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) {
    // Reported only on completion, so a statement abandoned midway reports nothing, while an
    // update that matched no rows still counts as a write.
    if (!writes_.empty()) connection_->noteWrite(writes_, false);
    return false;
  }
  // Keep the connection's message: reset would replace it.
  std::string message = connection_->errorMessage();
  // The extended code also has to be read before the reset. Resetting before the throw lets a
  // cached statement be bound again.
  int extended = sqlite3_extended_errcode(connection_->handle());
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  throw SqlError(rc & 0xff, extended, message + " (in: " + sql() + ")");
}

int Statement::run() {
  while (step()) {
  }
  // Rows changed by triggers or foreign key actions are not in this count. Statements other than
  // INSERT, UPDATE and DELETE leave SQLite's count as it was.
  int changed = sqlite3_changes(connection_->handle());
  reset();
  return changed;
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  // sqlite3_reset keeps the bindings, so without this old values would carry over into the next
  // use.
  sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }
std::string Statement::columnName(int column) const {
  const char* n = sqlite3_column_name(stmt_, column);
  return n ? n : "";
}
bool Statement::isNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}
int Statement::type(int column) const { return sqlite3_column_type(stmt_, column); }
std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::text(int column) const {
  const unsigned char* p = sqlite3_column_text(stmt_, column);
  // Asked after the text, because fetching that may convert the value and change its length. Using
  // the length keeps embedded zero bytes.
  int n = sqlite3_column_bytes(stmt_, column);
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n))
           : std::string();
}

std::optional<std::int64_t> Statement::optInteger(int column) const {
  // Tested first, since SQLite reads NULL as 0.
  if (isNull(column)) return std::nullopt;
  return integer(column);
}

std::optional<std::string> Statement::optText(int column) const {
  if (isNull(column)) return std::nullopt;
  return text(column);
}

Value Statement::value(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
      return Value();
    case SQLITE_INTEGER:
      return Value(static_cast<long long>(integer(column)));
    case SQLITE_FLOAT:
      return Value(real(column));
    // Text and blobs both end up here as text.
    default:
      return Value(text(column));
  }
}

bool Statement::readOnly() const { return sqlite3_stmt_readonly(stmt_) != 0; }

std::string Statement::sql() const {
  const char* s = sqlite3_sql(stmt_);
  return s ? s : "";
}

}  // namespace tw::sql
