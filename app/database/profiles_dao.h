// ProfilesDao: reads and batch writes of `profiles`.
#pragma once

#include <cstdint>
#include <vector>

#include "database/profile_rows.h"
#include "platform/async/future.h"
#include "platform/sql/batch.h"
#include "platform/sql/query.h"

namespace tw::db {

class Database;

class ProfilesDao {
 public:
  using Profiles = std::vector<RawProfile>;
  explicit ProfilesDao(Database& db) : db_(db) {}

  // Every readable row, by order (none last), then id; unreadable rows are skipped.
  sql::Query<Profiles> query();
  sql::Query<std::vector<std::int64_t>> ids();
  sql::Query<std::vector<std::int64_t>> customIds();
  // Insert, or update every column on a conflicting id.
  async::Future<void> put(RawProfile profile);

  static Profiles all(sql::Connection& c);
  static std::optional<RawProfile> byId(sql::Connection& c, std::int64_t id);
  static std::vector<std::int64_t> customIds(sql::Connection& c);
  static void put(sql::Connection& c, const RawProfile& profile);

  static void putAllWithBatch(sql::Batch& batch, const Profiles& profiles);
  // The table ends up holding exactly these, each ordered by its position.
  static void setAllWithBatch(sql::Batch& batch, const Profiles& profiles);

  static RawProfile readProfile(const sql::Statement& s);

 private:
  Database& db_;
};

}  // namespace tw::db
