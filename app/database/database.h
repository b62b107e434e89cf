// Database: the one object through which every table is reached; its connection lives on a worker
// thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/async/future.h"
#include "platform/sql/executor.h"

namespace tw::db {

class ProfilesDao;
class RulesDao;
class ProxyDialersDao;
class ProxyGroupsDao;
class CustomProxiesDao;
class ScriptsDao;
class ClashProvidersDao;
class IconSetsDao;
class IconRecordsDao;

class Database {
 public:
  // `path` is resolved on the worker at the first statement, where the file is opened
  // (created owner-only when missing) and brought to the current schema. `defensive`
  // is for files from outside, such as a backup's copy.
  explicit Database(std::function<std::string()> path, bool defensive = false);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  sql::Executor& executor() { return executor_; }

  template <class F>
  auto run(F fn) {
    return executor_.run(std::move(fn));
  }
  // Keeps every other statement out until fn returns; a throw rolls all of it back.
  template <class F>
  auto transaction(F fn) {
    return executor_.transaction(std::move(fn));
  }

  // Deletes one profile row; its rules, disabled rules, groups and dialers go by cascade.
  // Yields the number of profiles deleted (0 or 1).
  async::Future<int> deleteProfile(std::int64_t id);
  static int deleteProfile(sql::Connection& c, std::int64_t id);

  // Closes the connection after what is queued; later statements fail.
  async::Future<void> close() { return executor_.close(); }

  // Made on first use, on the UI thread; kept for the database's life.
  ProfilesDao& profilesDao();
  RulesDao& rulesDao();
  ProxyDialersDao& proxyDialersDao();
  ProxyGroupsDao& proxyGroupsDao();
  CustomProxiesDao& customProxiesDao();
  ScriptsDao& scriptsDao();
  ClashProvidersDao& clashProvidersDao();
  IconSetsDao& iconSetsDao();
  IconRecordsDao& iconRecordsDao();

  // The open procedure: create or upgrade the schema, then foreign keys on.
  static std::unique_ptr<sql::Connection> open(const std::string& path, bool defensive);

 private:
  sql::Executor executor_;
  std::unique_ptr<ProfilesDao> profiles_;
  std::unique_ptr<RulesDao> rules_;
  std::unique_ptr<ProxyDialersDao> dialers_;
  std::unique_ptr<ProxyGroupsDao> groups_;
  std::unique_ptr<CustomProxiesDao> customProxies_;
  std::unique_ptr<ScriptsDao> scripts_;
  std::unique_ptr<ClashProvidersDao> providers_;
  std::unique_ptr<IconSetsDao> iconSets_;
  std::unique_ptr<IconRecordsDao> iconRecords_;
};

}  // namespace tw::db
