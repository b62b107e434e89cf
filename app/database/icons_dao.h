// IconSetsDao and IconRecordsDao: imported icon sets, and the recently used icon URLs (capped).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/app/icon_set.h"
#include "platform/async/future.h"
#include "platform/sql/batch.h"
#include "platform/sql/query.h"

namespace tw::db {

class Database;

// The `icons` column: a compact JSON array of {"name","url"}; anything else throws.
struct IconSetIconsConverter {
  static std::string toSql(const std::vector<IconSetIcon>& icons);
  static std::vector<IconSetIcon> fromSql(const std::string& text);
};

class IconSetsDao {
 public:
  using Sets = std::vector<IconSet>;
  explicit IconSetsDao(Database& db) : db_(db) {}

  // By order (none last), then id; unreadable rows are skipped with a warning.
  sql::Query<Sets> query();
  async::Future<void> putAll(Sets sets);
  async::Future<void> put(IconSet set);
  async::Future<int> remove(std::int64_t id);

  static Sets all(sql::Connection& c);
  static void put(sql::Connection& c, const IconSet& set);

 private:
  Database& db_;
};

struct IconRecord {
  std::string url;
  std::int64_t lastAccessed = 0;  // milliseconds since the epoch

  bool operator==(const IconRecord&) const = default;
};

class IconRecordsDao {
 public:
  static constexpr std::int64_t kCap = 1000;
  explicit IconRecordsDao(Database& db) : db_(db) {}

  // Records a use now; the least recently used rows beyond the cap go, in one transaction.
  async::Future<void> put(std::string url);
  // Most recently used first.
  async::Future<std::vector<IconRecord>> query();
  async::Future<int> del(std::string url);

  // Opens no transaction: the caller holds one.
  static void put(sql::Connection& c, const std::string& url, std::int64_t nowMillis);
  static std::vector<IconRecord> all(sql::Connection& c);

 private:
  Database& db_;
};

}  // namespace tw::db
