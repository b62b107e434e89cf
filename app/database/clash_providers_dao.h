// ClashProvidersDao: the rule providers of `clash_providers`; rows of any other kind stay unseen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/app/clash_provider.h"
#include "platform/async/future.h"
#include "platform/sql/batch.h"
#include "platform/sql/query.h"

namespace tw::db {

class Database;

class ClashProvidersDao {
 public:
  using Providers = std::vector<ClashProvider>;
  explicit ClashProvidersDao(Database& db) : db_(db) {}

  // Rule providers by order (none last), then id; unreadable rows are skipped with a warning.
  sql::Query<Providers> query();
  // The cache file name of every rule provider (MD5 of "<id>@<url>").
  sql::Query<std::vector<std::string>> fileNames();
  async::Future<void> putAll(Providers providers);
  async::Future<void> put(ClashProvider provider);
  async::Future<int> remove(std::int64_t id);

  static Providers all(sql::Connection& c);
  static std::vector<std::string> fileNames(sql::Connection& c);
  // Writes the row as a rule provider, whatever kind a row of that id had.
  static void put(sql::Connection& c, const ClashProvider& provider);

  static void putAllWithBatch(sql::Batch& batch, const Providers& providers);
  // Deletes every row of either kind first.
  static void setAllWithBatch(sql::Batch& batch, const Providers& providers);

 private:
  Database& db_;
};

}  // namespace tw::db
