// Restore: writes a backup's rows into every table at once, then purges rows left without a parent.
#pragma once

#include <string>
#include <vector>

#include "database/custom_proxy_rows.h"
#include "database/dialer_rows.h"
#include "database/profile_rows.h"
#include "database/rule_rows.h"
#include "models/app/clash_provider.h"
#include "models/app/script.h"
#include "models/clash/proxy_group.h"
#include "platform/async/future.h"

namespace tw::sql {
class Connection;
}

namespace tw::db {

class Database;

struct RestoreData {
  std::vector<RawProfile> profiles;
  std::vector<Script> scripts;
  std::vector<RawRule> rules;
  std::vector<RawDisabledRule> disabledRules;
  std::vector<ProxyGroup> proxyGroups;
  std::vector<ClashProvider> providers;
  std::vector<RawCustomProxy> customProxies;
  std::vector<RawProxyDialer> proxyDialers;

  bool empty() const;
};

// With `isOverride` each table ends holding exactly the backup's rows; without, the backup's
// rows are written over those with the same key. All or nothing; empty data runs no statement.
async::Future<void> restore(Database& db, RestoreData data, bool isOverride = false);
void restore(sql::Connection& c, const RestoreData& data, bool isOverride);

// Reads every table of a backup's database file. The file is outside input: it is opened
// defensively, checked for integrity first (a damaged file throws sql::SqlError) and brought
// to the current schema.
RestoreData readBackup(const std::string& path);

// Deletes rules, disabled rules, groups and dialers whose parent row is missing.
void purgeOrphans(sql::Connection& c);

}  // namespace tw::db
