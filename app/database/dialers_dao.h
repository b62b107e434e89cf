// ProxyDialersDao: the dialers of custom profiles, one target per (profile, proxy).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "database/dialer_rows.h"
#include "platform/async/future.h"
#include "platform/sql/batch.h"
#include "platform/sql/query.h"

namespace tw::db {

class Database;

// Proxy id -> dialer target: the dialers of one profile.
using DialerMap = std::map<std::int64_t, std::string>;

class ProxyDialersDao {
 public:
  using Dialers = std::vector<RawProxyDialer>;
  // Keeps a reference, so the database must outlive this object.
  explicit ProxyDialersDao(Database& db) : db_(db) {}

  // The rows come in no promised order, since the SELECT has no ORDER BY.
  sql::Query<Dialers> query(std::int64_t profileId);
  // With a target: insert or update the row; without: delete it.
  async::Future<void> set(std::int64_t profileId, std::int64_t proxyId,
                          std::optional<std::string> target);
  // The new name comes before the old one, and both are strings, so swapped arguments still
  // compile. Yields the number of dialers changed.
  async::Future<int> renameTarget(std::int64_t profileId, std::string newName, std::string oldName);
  // For each profile that dials through one of the names, the names it uses; other profiles are
  // left out.
  async::Future<std::map<std::int64_t, std::set<std::string>>> targetsNaming(
      std::set<std::string> names);

  static Dialers forProfile(sql::Connection& c, std::int64_t profileId);
  static void set(sql::Connection& c, std::int64_t profileId, std::int64_t proxyId,
                  const std::optional<std::string>& target);
  static int renameTarget(sql::Connection& c, std::int64_t profileId, const std::string& newName,
                          const std::string& oldName);
  static std::map<std::int64_t, std::set<std::string>> targetsNaming(
      sql::Connection& c, const std::set<std::string>& names);

  // Adds or updates the given dialers and leaves other rows alone.
  static void putAllWithBatch(sql::Batch& batch, const Dialers& dialers);
  // Replaces the dialers of all profiles, so an empty list clears the table.
  static void setAllWithBatch(sql::Batch& batch, const Dialers& dialers);
  // Replaces the dialers of this profile and leaves other profiles alone.
  static void setProfileDialersWithBatch(std::int64_t profileId, sql::Batch& batch,
                                         const DialerMap& dialers);

 private:
  Database& db_;
};

}  // namespace tw::db
