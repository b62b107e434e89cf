/*
 * Implements the set-up reads on top of the database's DAOs, turning rows into model objects where
 * the DAO does not already return them. Each method starts a new query and keeps no result, so two
 * calls may see different rows. The provider at the end creates the one source that the set-up
 * code shares.
 */
#include "providers/setup/setup_state_source.h"

#include "database/clash_providers_dao.h"
#include "database/custom_proxies_dao.h"
#include "database/custom_proxy_convert.h"
#include "database/database.h"
#include "database/dialers_dao.h"
#include "database/proxy_groups_dao.h"
#include "database/rule_convert.h"
#include "database/rules_dao.h"
#include "database/scripts_dao.h"
#include "providers/database/database_provider.h"

namespace tw {

namespace {

// Keeps the order of the rows, so the query alone decides the order of the rules.
std::vector<Rule> rulesOfRows(const db::RulesDao::Rules& rows) {
  std::vector<Rule> out;
  out.reserve(rows.size());
  for (const auto& r : rows) out.push_back(db::toRule(r));
  return out;
}

// Holds a plain reference, so the database must outlive the source and the queries started through
// it.
class DatabaseSetupStateSource final : public SetupStateSource {
 public:
  explicit DatabaseSetupStateSource(db::Database& d) : db_(d) {}

  async::Future<std::vector<Rule>> addedRules(int64_t id) override {
    return db_.rulesDao().queryAddedRules(id).get().then(rulesOfRows);
  }
  async::Future<std::optional<Script>> script(int64_t scriptId) override {
    return db_.scriptsDao().get(scriptId).get().then([](const db::ScriptsDao::Scripts& s) {
      // The query answers with a list even for a single id; an empty list, as for a deleted
      // script, becomes none.
      return s.empty() ? std::optional<Script>() : std::optional<Script>(s.front());
    });
  }
  async::Future<std::vector<Rule>> profileRules(int64_t id) override {
    return db_.rulesDao().queryProfileRules(id).get().then(rulesOfRows);
  }
  async::Future<std::vector<ProxyGroup>> proxyGroups(int64_t id) override {
    return db_.proxyGroupsDao().query(id).get();
  }
  async::Future<std::vector<ClashProvider>> clashProviders() override {
    return db_.clashProvidersDao().query().get();
  }
  async::Future<std::vector<CustomProxy>> customProxies() override {
    return db_.customProxiesDao().query().get().then([](const db::CustomProxiesDao::Proxies& rows) {
      std::vector<CustomProxy> out;
      out.reserve(rows.size());
      for (const auto& r : rows) out.push_back(db::toCustomProxy(r));
      return out;
    });
  }
  async::Future<std::map<int64_t, std::string>> proxyDialers(int64_t id) override {
    return db_.proxyDialersDao().query(id).get().then([](const db::ProxyDialersDao::Dialers& rows) {
      std::map<int64_t, std::string> out;
      // A repeated proxy id keeps the last row: (3, A) followed by (3, B) gives 3 to B.
      for (const auto& r : rows) out[r.proxyId] = r.target;
      return out;
    });
  }

 private:
  db::Database& db_;
};

}  // namespace

std::shared_ptr<SetupStateSource> databaseSetupStateSource(db::Database& database) {
  return std::make_shared<DatabaseSetupStateSource>(database);
}

// The database is read, not watched, so the source stays bound to the one found when it was
// created.
const state::Provider<std::shared_ptr<SetupStateSource>> setupStateSourceProvider(
    "setupStateSourceProvider", state::Lifetime::keepAlive,
    [](state::Ref& ref) { return databaseSetupStateSource(*ref.read(databaseProvider)); });

}  // namespace tw
