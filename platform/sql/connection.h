// Connection: one SQLite database handle, owned RAII, with statement cache and change tracking.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sql/statement.h"
#include "platform/sql/value.h"

struct sqlite3;

namespace tw::sql {

struct OpenOptions {
  bool readOnly = false;
  bool create = true;
  // For files from outside (a backup): no triggers or views run, schema not trusted.
  bool defensive = false;
};

class Connection {
 public:
  // Opens (and by default creates) the file; ":memory:" gives a private in-memory database.
  explicit Connection(const std::string& path, OpenOptions options = {});
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs one or more statements without parameters (schema, pragmas).
  void exec(std::string_view sql);
  Statement prepare(std::string_view sql);
  // A prepared statement kept for reuse; reset and unbound on return. Not re-entrant:
  // do not step the same SQL twice at once.
  Statement& cached(const std::string& sql);

  // One statement with bound parameters; yields the rows changed.
  template <class... A>
  int execute(const std::string& sql, const A&... params) {
    Statement& s = cached(sql);
    s.bindAll(params...);
    return s.run();
  }
  int executeValues(const std::string& sql, const std::vector<Value>& params);

  // Runs a query and calls onRow for each row.
  template <class F, class... A>
  void query(const std::string& sql, F&& onRow, const A&... params) {
    Statement& s = cached(sql);
    s.bindAll(params...);
    while (s.step()) onRow(s);
    s.reset();
  }
  // The first column of the first row, if any.
  template <class... A>
  std::optional<std::int64_t> scalarInt(const std::string& sql, const A&... params) {
    std::optional<std::int64_t> out;
    query(
        sql,
        [&](Statement& s) {
          if (!out && !s.isNull(0)) out = s.integer(0);
        },
        params...);
    return out;
  }

  std::int64_t userVersion();
  void setUserVersion(std::int64_t version);
  std::set<std::string> columnsOf(const std::string& table);
  bool inTransaction() const;
  int transactionDepth() const { return depth_; }
  std::int64_t lastInsertRowId() const;

  // Tables written since the last take, widened by foreign keys whose delete or
  // update cascades, so watchers of child tables hear of cascades too.
  std::set<std::string> takeChanges();
  const std::set<std::string>& pendingChanges() const { return changed_; }

  sqlite3* handle() const { return db_; }
  std::string errorMessage() const;
  [[noreturn]] void fail(int rc, std::string_view context) const;
  void checkIntegrity();

 private:
  friend class Statement;
  friend class Transaction;
  void noteWrite(const std::vector<std::string>& tables, bool schema);
  void restoreChanges(std::set<std::string> saved) { changed_ = std::move(saved); }
  const std::map<std::string, std::set<std::string>>& cascades();
  static int authorize(void* self, int action, const char* a, const char* b, const char* db,
                       const char* trigger);

  sqlite3* db_ = nullptr;
  int depth_ = 0;
  std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
  std::set<std::string> changed_;
  std::vector<std::string> preparing_;
  bool preparingSchema_ = false;
  bool cascadesStale_ = true;
  std::map<std::string, std::set<std::string>> cascades_;
  bool defensive_ = false;
};

}  // namespace tw::sql
