// ScriptsDao: every read and write of `scripts`; the script texts live in files, not here.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "models/app/script.h"
#include "platform/async/future.h"
#include "platform/sql/batch.h"
#include "platform/sql/query.h"

namespace tw::db {

class Database;

class ScriptsDao {
 public:
  using Scripts = std::vector<Script>;
  explicit ScriptsDao(Database& db) : db_(db) {}

  // By order (none last), then id; unreadable rows are skipped with a warning.
  sql::Query<Scripts> query();
  sql::Query<Scripts> get(std::int64_t id);
  sql::Query<std::vector<std::int64_t>> ids();
  // One batch of upserts, each with the script's own order.
  async::Future<void> putAll(Scripts scripts);
  async::Future<void> put(Script script);
  async::Future<int> remove(std::int64_t id);

  static Scripts all(sql::Connection& c);
  static Scripts get(sql::Connection& c, std::int64_t id);
  static void put(sql::Connection& c, const Script& script);

  static void putAllWithBatch(sql::Batch& batch, const Scripts& scripts);
  // Upserts the given scripts, then deletes every other row.
  static void setAllWithBatch(sql::Batch& batch, const Scripts& scripts);

 private:
  Database& db_;
};

}  // namespace tw::db
