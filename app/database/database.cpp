/*
 * Opens the database file, brings its schema to kSchemaVersion and hands out the table DAOs. The
 * constructor just gives the executor a function that calls open, so the file is touched when the
 * executor first needs a connection. The DAOs are made on demand and refer back to this object for
 * their statements.
 */
#include "database/database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "database/clash_providers_dao.h"
#include "database/custom_proxies_dao.h"
#include "database/dialers_dao.h"
#include "database/icons_dao.h"
#include "database/migrations.h"
#include "database/profiles_dao.h"
#include "database/proxy_groups_dao.h"
#include "database/rules_dao.h"
#include "database/schema.h"
#include "database/scripts_dao.h"
#include "platform/sql/transaction.h"

namespace tw::db {

namespace {

// The file holds subscription URLs and keys: owner-only from its first byte.
void prepareFile(const std::string& path) {
  // These forms do not name a plain file path, so there is nothing to create or restrict.
  if (path.empty() || path == ":memory:" || path.starts_with("file:")) return;
  // The mode applies only when open creates the file; the chmod below narrows one that already
  // existed.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  ::chmod(path.c_str(), 0600);
}

}  // namespace

Database::Database(std::function<std::string()> path, bool defensive)
    : executor_([path = std::move(path), defensive] { return open(path(), defensive); }) {}

// Defined here because the unique_ptr members need the complete DAO types, which the header merely
// declares.
Database::~Database() = default;

std::unique_ptr<sql::Connection> Database::open(const std::string& path, bool defensive) {
  prepareFile(path);
  auto c = std::make_unique<sql::Connection>(path, sql::OpenOptions{.defensive = defensive});
  if (defensive) c->checkIntegrity();
  std::int64_t stored = c->userVersion();
  if (stored != kSchemaVersion) {
    // Foreign keys stay off while tables are rebuilt, so no cascade deletes rows.
    c->exec("PRAGMA foreign_keys = OFF");
    sql::Transaction tx(*c);
    // SQLite reports user_version 0 for a new file, so 0 means that no schema exists yet.
    if (stored == 0) {
      createSchema(*c);
    } else if (stored < kSchemaVersion) {
      migrate(*c, static_cast<int>(stored));
    }
    // In the same transaction: a crash after the steps must not leave the old version to
    // run them again on the upgraded tables.
    c->setUserVersion(kSchemaVersion);
    tx.commit();
  }
  c->exec("PRAGMA foreign_keys = ON");
  c->takeChanges();
  return c;
}

async::Future<int> Database::deleteProfile(std::int64_t id) {
  return run([id](sql::Connection& c) { return deleteProfile(c, id); });
}

int Database::deleteProfile(sql::Connection& c, std::int64_t id) {
  // The count leaves out rows removed by cascade, so a profile with fifty rules still gives 1.
  return c.execute("DELETE FROM profiles WHERE id = ?", id);
}

namespace {
// The slot is checked without a lock, so two threads must not make the first call together.
template <class Dao>
Dao& made(std::unique_ptr<Dao>& slot, Database& db) {
  if (!slot) slot = std::make_unique<Dao>(db);
  return *slot;
}
}  // namespace

ProfilesDao& Database::profilesDao() { return made(profiles_, *this); }
RulesDao& Database::rulesDao() { return made(rules_, *this); }
ProxyDialersDao& Database::proxyDialersDao() { return made(dialers_, *this); }
ProxyGroupsDao& Database::proxyGroupsDao() { return made(groups_, *this); }
CustomProxiesDao& Database::customProxiesDao() { return made(customProxies_, *this); }
ScriptsDao& Database::scriptsDao() { return made(scripts_, *this); }
ClashProvidersDao& Database::clashProvidersDao() { return made(providers_, *this); }
IconSetsDao& Database::iconSetsDao() { return made(iconSets_, *this); }
IconRecordsDao& Database::iconRecordsDao() { return made(iconRecords_, *this); }

}  // namespace tw::db
