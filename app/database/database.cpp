#include "database/database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "database/dialers_dao.h"
#include "database/migrations.h"
#include "database/profiles_dao.h"
#include "database/rules_dao.h"
#include "database/schema.h"
#include "platform/sql/transaction.h"

namespace tw::db {

namespace {

// The file holds subscription URLs and keys: owner-only from its first byte.
void prepareFile(const std::string& path) {
  if (path.empty() || path == ":memory:" || path.starts_with("file:")) return;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  ::chmod(path.c_str(), 0600);
}

}  // namespace

Database::Database(std::function<std::string()> path, bool defensive)
    : executor_([path = std::move(path), defensive] { return open(path(), defensive); }) {}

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
    if (stored == 0) {
      createSchema(*c);
    } else if (stored < kSchemaVersion) {
      migrate(*c, static_cast<int>(stored));
    }
    tx.commit();
  }
  c->exec("PRAGMA foreign_keys = ON");
  if (stored != kSchemaVersion) c->setUserVersion(kSchemaVersion);
  c->takeChanges();
  return c;
}

async::Future<int> Database::deleteProfile(std::int64_t id) {
  return run([id](sql::Connection& c) { return deleteProfile(c, id); });
}

int Database::deleteProfile(sql::Connection& c, std::int64_t id) {
  return c.execute("DELETE FROM profiles WHERE id = ?", id);
}

ProfilesDao& Database::profilesDao() {
  if (!profiles_) profiles_ = std::make_unique<ProfilesDao>(*this);
  return *profiles_;
}

RulesDao& Database::rulesDao() {
  if (!rules_) rules_ = std::make_unique<RulesDao>(*this);
  return *rules_;
}

ProxyDialersDao& Database::proxyDialersDao() {
  if (!dialers_) dialers_ = std::make_unique<ProxyDialersDao>(*this);
  return *dialers_;
}

}  // namespace tw::db
