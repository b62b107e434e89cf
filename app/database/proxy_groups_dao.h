// ProxyGroupsDao: every read and write of `proxy_groups`, the groups of custom profiles.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "database/proxy_group_rows.h"
#include "platform/async/future.h"
#include "platform/sql/batch.h"
#include "platform/sql/query.h"

namespace tw::db {

class Database;

class ProxyGroupsDao {
 public:
  using Groups = std::vector<ProxyGroup>;
  using Transform = std::function<ProxyGroup(const ProxyGroup&)>;
  explicit ProxyGroupsDao(Database& db) : db_(db) {}

  // A profile's groups by order key, keyless last; a group that cannot be built fails the read.
  sql::Query<Groups> query(std::int64_t profileId);
  // Distinct group names of every profile, or of every profile but `except`.
  sql::Query<std::vector<std::string>> names(std::optional<std::int64_t> except = std::nullopt);
  sql::Query<std::int64_t> profileGroupsCount(std::int64_t profileId);
  async::Future<std::set<std::int64_t>> profileIdsUsing(std::string provider);
  async::Future<void> renameUse(std::vector<std::int64_t> profileIds, std::string newName,
                                std::string oldName);
  async::Future<void> rewrite(Groups groups, Transform transform);
  async::Future<void> order(std::int64_t profileId, std::string key, ProxyGroup group);
  async::Future<void> delAll(std::set<std::int64_t> ids);

  // The same statements on a connection already held (inside a transaction).
  static Groups forProfile(sql::Connection& c, std::int64_t profileId);
  static std::vector<std::string> names(sql::Connection& c, std::optional<std::int64_t> except);
  static std::int64_t profileGroupsCount(sql::Connection& c, std::int64_t profileId);
  static std::set<std::int64_t> profileIdsUsing(sql::Connection& c, const std::string& provider);
  // Whole-value replacement in `use` and the use positions; opens no transaction.
  static void renameUse(sql::Connection& c, const std::vector<std::int64_t>& profileIds,
                        const std::string& newName, const std::string& oldName);
  // Writes only the groups the transform changes.
  static int rewrite(sql::Connection& c, const Groups& groups, const Transform& transform);
  static void put(sql::Connection& c, const ProxyGroup& group,
                  std::optional<std::int64_t> profileId = std::nullopt,
                  std::optional<std::string> order = std::nullopt);
  static void delAll(sql::Connection& c, const std::set<std::int64_t>& ids);

  static void setProfileGroupsWithBatch(std::int64_t profileId, sql::Batch& batch,
                                        const Groups& groups);
  // Fresh keys in list order; the groups carry their own profile ids.
  static void setAllWithBatch(sql::Batch& batch, const Groups& groups);
  static void putAllWithBatch(sql::Batch& batch, const Groups& groups);

  static RawProxyGroup readRow(const sql::Statement& s);
  static const std::string& upsertSql();

 private:
  Database& db_;
};

}  // namespace tw::db
