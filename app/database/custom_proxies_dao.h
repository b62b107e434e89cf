// CustomProxiesDao: every read and write of `custom_proxies`, the shared custom proxy list.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "database/custom_proxy_rows.h"
#include "platform/async/future.h"
#include "platform/sql/batch.h"
#include "platform/sql/query.h"

namespace tw::db {

class Database;

class CustomProxiesDao {
 public:
  using Proxies = std::vector<RawCustomProxy>;
  explicit CustomProxiesDao(Database& db) : db_(db) {}

  // Every row by order key, keyless last; a row whose definition is no object is skipped.
  sql::Query<Proxies> query();
  async::Future<void> put(RawCustomProxy proxy);
  async::Future<void> delAll(std::set<std::int64_t> ids);
  async::Future<void> order(std::string key, RawCustomProxy proxy);

  static Proxies all(sql::Connection& c);
  static void put(sql::Connection& c, const RawCustomProxy& proxy,
                  std::optional<std::string> order = std::nullopt);
  // Deleting a proxy removes its dialer entries in every profile (foreign key).
  static void delAll(sql::Connection& c, const std::set<std::int64_t>& ids);

  // Each proxy keeps its own order key.
  static void putAllWithBatch(sql::Batch& batch, const Proxies& proxies);
  // Fresh keys in list order, after deleting every row.
  static void setAllWithBatch(sql::Batch& batch, const Proxies& proxies);

 private:
  Database& db_;
};

}  // namespace tw::db
