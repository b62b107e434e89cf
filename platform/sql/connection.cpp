/*
 * Opens a SQLite handle, compiles statements on it and tracks which tables they write. While a
 * statement compiles, SQLite calls authorize, which gathers table names in preparing_; these move
 * into the Statement, which hands them to noteWrite when it has been stepped to its end. noteWrite
 * adds the tables reached through foreign key actions and collects all of them in changed_ until
 * takeChanges empties it. Compiling a schema statement marks the cascade map stale, and the next
 * write rebuilds it.
 */
#include "platform/sql/connection.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/sql/sql_error.h"

namespace tw::sql {

namespace {

// A null name counts as internal, so authorize never builds a string from a null pointer. Schema
// changes make SQLite report writes to its own sqlite_ tables, which would otherwise show up as
// changes.
bool internalTable(const char* name) {
  return name == nullptr || std::string_view(name).starts_with("sqlite_");
}

}  // namespace

Connection::Connection(const std::string& path, OpenOptions options)
    : defensive_(options.defensive) {
  // NOMUTEX leaves out SQLite's per-connection lock, so two threads must not use this handle at
  // once.
  int flags =
      SQLITE_OPEN_NOMUTEX | (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
  if (options.create && !options.readOnly) flags |= SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open can still return a handle that holds the message. It is closed here because
    // the destructor does not run when a constructor throws.
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    throw SqlError(rc, rc, "cannot open database " + path + ": " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  if (options.defensive) {
    // A file from outside may carry triggers or views that run code of its author.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  }
  // SQLite keeps this pointer for later callbacks, so the object must stay at one address.
  sqlite3_set_authorizer(db_, &Connection::authorize, this);
}

Connection::~Connection() {
  // Statements must be finalized while the handle is open; left alone, cache_ would be destroyed
  // only after this body.
  cache_.clear();
  if (db_) sqlite3_close_v2(db_);
}

int Connection::authorize(void* self, int action, const char* a, const char*, const char*,
                          const char*) {
  auto* c = static_cast<Connection*>(self);
  switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      // SQLite may report a table several times for one statement: an update of two columns calls
      // this twice, and the name is kept once.
      if (!internalTable(a) &&
          std::find(c->preparing_.begin(), c->preparing_.end(), a) == c->preparing_.end())
        c->preparing_.emplace_back(a);
      break;
    case SQLITE_CREATE_TABLE:
    case SQLITE_DROP_TABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_DROP_INDEX:
      c->preparingSchema_ = true;
      break;
    default:
      break;
  }
  // The callback only observes; SQLITE_OK lets the action through.
  return SQLITE_OK;
}

Statement Connection::prepare(std::string_view sql) {
  // A compile that threw may have left names here, and they must not be credited to this
  // statement.
  preparing_.clear();
  preparingSchema_ = false;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  if (rc != SQLITE_OK) fail(rc, std::string("prepare: ") + std::string(sql));
  if (preparingSchema_) cascadesStale_ = true;
  return Statement(*this, stmt, std::move(preparing_));
}

Statement& Connection::cached(const std::string& sql) {
  auto it = cache_.find(sql);
  if (it != cache_.end()) return *it->second;
  // A failed prepare throws before the insert, so bad SQL leaves no entry. Later inserts do not
  // move a Statement, which Batch::run relies on when it holds several at once.
  auto stmt = std::make_unique<Statement>(prepare(sql));
  return *cache_.emplace(sql, std::move(stmt)).first->second;
}

void Connection::exec(std::string_view sql) {
  const char* p = sql.data();
  const char* end = p + sql.size();
  // Each statement runs before the next is compiled, so a later one can use a table created
  // earlier in the same text. A failure stops the loop, and what ran before it is not undone here.
  while (p < end) {
    preparing_.clear();
    preparingSchema_ = false;
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db_, p, static_cast<int>(end - p), &stmt, &tail);
    if (rc != SQLITE_OK) fail(rc, std::string("exec: ") + std::string(p, end));
    p = tail;
    if (!stmt) continue;  // white space or a comment
    // Copied because running may reach noteWrite and cascades, whose own prepare clears the flag.
    // The map is then marked stale after the schema has really changed, so a rebuild during the
    // run does not stick.
    bool schema = preparingSchema_;
    Statement s(*this, stmt, std::move(preparing_));
    s.run();
    if (schema) cascadesStale_ = true;
  }
}

int Connection::executeValues(const std::string& sql, const std::vector<Value>& params) {
  Statement& s = cached(sql);
  s.bindValues(params);
  return s.run();
}

std::int64_t Connection::userVersion() { return scalarInt("PRAGMA user_version").value_or(0); }

void Connection::setUserVersion(std::int64_t version) {
  exec("PRAGMA user_version = " + std::to_string(version));
}

std::set<std::string> Connection::columnsOf(const std::string& table) {
  std::set<std::string> out;
  // table_info takes no bound parameter; the table-valued form does.
  Statement s = prepare("SELECT name FROM pragma_table_info(?)");
  s.bindText(1, table);
  while (s.step()) out.insert(s.text(0));
  return out;
}

bool Connection::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
std::int64_t Connection::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }
std::string Connection::errorMessage() const { return sqlite3_errmsg(db_); }

void Connection::fail(int rc, std::string_view context) const {
  // The low byte of an extended code is the primary one: 787, a foreign key failure, gives 19,
  // SQLITE_CONSTRAINT.
  throw SqlError(rc & 0xff, sqlite3_extended_errcode(db_),
                 std::string(sqlite3_errmsg(db_)) + " (" + std::string(context) + ")");
}

void Connection::noteWrite(const std::vector<std::string>& tables, bool) {
  const auto& fk = cascades();
  for (const auto& t : tables) {
    changed_.insert(t);
    auto it = fk.find(t);
    if (it != fk.end()) changed_.insert(it->second.begin(), it->second.end());
  }
}

const std::map<std::string, std::set<std::string>>& Connection::cascades() {
  if (!cascadesStale_) return cascades_;
  cascadesStale_ = false;
  std::map<std::string, std::set<std::string>> direct;
  {
    // Each row pairs a child table, m.name, with the parent it references, and direct is keyed by
    // parent. Keys with NO ACTION on both sides are skipped because they write nothing to the
    // child.
    Statement tables = prepare(
        "SELECT m.name, f.\"table\" FROM sqlite_master AS m, pragma_foreign_key_list(m.name) AS f "
        "WHERE m.type = 'table' AND (f.on_delete <> 'NO ACTION' OR f.on_update <> 'NO ACTION')");
    while (tables.step()) direct[tables.text(1)].insert(tables.text(0));
  }
  // Close over the graph: a profile's delete reaches rules and, through them, disabled rules.
  cascades_.clear();
  for (const auto& [parent, _] : direct) {
    // Queuing a table only when it is new to seen makes cycles end. With a to b and b to c, a gets
    // {b, c} and b gets {c}; a table that references itself lists itself.
    std::set<std::string> seen;
    std::vector<std::string> todo{parent};
    while (!todo.empty()) {
      std::string t = todo.back();
      todo.pop_back();
      auto it = direct.find(t);
      if (it == direct.end()) continue;
      for (const auto& child : it->second)
        if (seen.insert(child).second) todo.push_back(child);
    }
    cascades_[parent] = std::move(seen);
  }
  return cascades_;
}

std::set<std::string> Connection::takeChanges() {
  std::set<std::string> out;
  out.swap(changed_);
  return out;
}

void Connection::checkIntegrity() {
  std::vector<std::string> problems;
  // A sound database yields the single row "ok", otherwise there is a row per problem; the error
  // quotes just the first.
  Statement s = prepare("PRAGMA integrity_check");
  while (s.step()) {
    std::string line = s.text(0);
    if (line != "ok") problems.push_back(line);
  }
  if (!problems.empty()) {
    std::string message = "database integrity check failed: " + problems.front();
    throw SqlError(SQLITE_CORRUPT, SQLITE_CORRUPT, message);
  }
}

}  // namespace tw::sql
