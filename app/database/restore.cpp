/*
 * Reads a backup database into plain row lists and writes such lists into the live tables. The
 * write queues the work of all DAOs in one batch, either replacing tables or merging by key, runs
 * it, and then purges rows whose parents did not arrive. The asynchronous form wraps the same
 * steps in one transaction on the worker.
 */
#include "database/restore.h"

#include "database/clash_providers_dao.h"
#include "database/custom_proxies_dao.h"
#include "database/database.h"
#include "database/dialers_dao.h"
#include "database/profiles_dao.h"
#include "database/proxy_groups_dao.h"
#include "database/rules_dao.h"
#include "database/scripts_dao.h"
#include "database/table_ops.h"
#include "platform/sql/batch.h"
#include "platform/sql/connection.h"

namespace tw::db {

// One non-empty list is enough for a restore to run. With `isOverride`, the tables whose lists are
// empty are then emptied as well.
bool RestoreData::empty() const {
  return profiles.empty() && scripts.empty() && rules.empty() && disabledRules.empty() &&
         proxyGroups.empty() && providers.empty() && customProxies.empty() && proxyDialers.empty();
}

void purgeOrphans(sql::Connection& c) {
  // Global rules have a null `profile_id` and no parent profile, so they are kept.
  c.exec(
      "DELETE FROM rules WHERE profile_id IS NOT NULL AND profile_id NOT IN (SELECT id FROM "
      "profiles)");
  // Runs after the rules are purged, so a switch-off that points to a rule just deleted goes too.
  c.exec(
      "DELETE FROM disabled_rules WHERE profile_id NOT IN (SELECT id FROM profiles) "
      "OR rule_id NOT IN (SELECT id FROM rules)");
  c.exec("DELETE FROM proxy_groups WHERE profile_id NOT IN (SELECT id FROM profiles)");
  c.exec(
      "DELETE FROM proxy_dialers WHERE profile_id NOT IN (SELECT id FROM profiles) "
      "OR proxy_id NOT IN (SELECT id FROM custom_proxies)");
}

void restore(sql::Connection& c, const RestoreData& d, bool isOverride) {
  if (d.empty()) return;
  // Checked at commit, so the batch may write children before their parents.
  c.exec("PRAGMA defer_foreign_keys = ON");
  sql::Batch batch;
  if (isOverride) {
    ProfilesDao::setAllWithBatch(batch, d.profiles);
    ScriptsDao::setAllWithBatch(batch, d.scripts);
    RulesDao::setAllWithBatch(batch, d.rules, d.disabledRules);
    ProxyGroupsDao::setAllWithBatch(batch, d.proxyGroups);
    CustomProxiesDao::setAllWithBatch(batch, d.customProxies);
    ClashProvidersDao::setAllWithBatch(batch, d.providers);
    ProxyDialersDao::setAllWithBatch(batch, d.proxyDialers);
  } else {
    ProfilesDao::putAllWithBatch(batch, d.profiles);
    ScriptsDao::putAllWithBatch(batch, d.scripts);
    RulesDao::putAllWithBatch(batch, d.rules, d.disabledRules);
    ProxyGroupsDao::putAllWithBatch(batch, d.proxyGroups);
    CustomProxiesDao::putAllWithBatch(batch, d.customProxies);
    ClashProvidersDao::putAllWithBatch(batch, d.providers);
    ProxyDialersDao::putAllWithBatch(batch, d.proxyDialers);
  }
  batch.run(c);
  // Has to come before the commit, where the deferred foreign keys are checked and a leftover
  // orphan could fail the whole restore.
  purgeOrphans(c);
}

RestoreData readBackup(const std::string& path) {
  auto c = Database::open(path, true);
  RestoreData d;
  d.profiles = ProfilesDao::all(*c);
  d.scripts = ScriptsDao::all(*c);
  // The sort order matters because a restore gives new keys in list order. Two global rules
  // followed by one rule of profile 5 come back as "a0", "a1" and "a2", which keeps the order
  // within each owner.
  c->query(selectSql("rules", {"id", "profile_id", "rule_action", "content", "rule_target",
                               "rule_provider", "sub_rule", "no_resolve", "src", "order"}) +
               " ORDER BY profile_id IS NOT NULL, profile_id, \"order\" ASC NULLS LAST",
           [&](sql::Statement& s) { d.rules.push_back(RulesDao::readRule(s)); });
  c->query("SELECT profile_id, rule_id FROM disabled_rules", [&](sql::Statement& s) {
    d.disabledRules.push_back({s.integer(0), s.integer(1)});
  });
  // Groups are fetched through their profiles, so a group whose profile is missing from the backup
  // is not picked up.
  for (const auto& p : d.profiles)
    for (auto& g : ProxyGroupsDao::forProfile(*c, p.id)) d.proxyGroups.push_back(std::move(g));
  d.providers = ClashProvidersDao::all(*c);
  d.customProxies = CustomProxiesDao::all(*c);
  c->query("SELECT profile_id, proxy_id, target FROM proxy_dialers", [&](sql::Statement& s) {
    d.proxyDialers.push_back({s.integer(0), s.integer(1), s.text(2)});
  });
  return d;
}

async::Future<void> restore(Database& db, RestoreData data, bool isOverride) {
  return db.transaction(
      [data = std::move(data), isOverride](sql::Connection& c) { restore(c, data, isOverride); });
}

}  // namespace tw::db
