/*
 * Reads and writes proxy_dialers, where the pair of profile and proxy identifies a row. The static
 * members do the SQL on a given connection, and their asynchronous namesakes run them on the
 * database's worker. The batch members queue statements for the caller to run, which lets dialers
 * be replaced along with other tables.
 */
#include "database/dialers_dao.h"

#include "database/database.h"
#include "database/table_ops.h"

namespace tw::db {

namespace {

const std::string& upsertDialerSql() {
  // The conflict key is the pair, so setting a second target for the same proxy in the same
  // profile replaces the first.
  static const std::string sql =
      upsertSql("proxy_dialers", {"profile_id", "proxy_id", "target"}, {"profile_id", "proxy_id"});
  return sql;
}

std::vector<sql::Value> dialerValues(std::int64_t profileId, std::int64_t proxyId,
                                     const std::string& target) {
  return {sql::Value(static_cast<long long>(profileId)),
          sql::Value(static_cast<long long>(proxyId)), sql::Value(target)};
}

}  // namespace

ProxyDialersDao::Dialers ProxyDialersDao::forProfile(sql::Connection& c, std::int64_t profileId) {
  static const std::string sql =
      selectSql("proxy_dialers", {"profile_id", "proxy_id", "target"}) + " WHERE profile_id = ?";
  return readable<RawProxyDialer>(
      c, sql, "proxy_dialers",
      [](const sql::Statement& s) {
        // The indexes follow the SELECT list: 0 is profile_id, 1 is proxy_id, 2 is target.
        return RawProxyDialer{requireInt(s, 0), requireInt(s, 1), requireText(s, 2)};
      },
      {sql::Value(static_cast<long long>(profileId))});
}

void ProxyDialersDao::set(sql::Connection& c, std::int64_t profileId, std::int64_t proxyId,
                          const std::optional<std::string>& target) {
  if (target) {
    c.executeValues(upsertDialerSql(), dialerValues(profileId, proxyId, *target));
  } else {
    c.execute("DELETE FROM proxy_dialers WHERE profile_id = ? AND proxy_id = ?", profileId,
              proxyId);
  }
}

// Returns how many dialers changed. With proxy 1 on "A" and proxy 2 on "B", renaming "A" to "B"
// returns 1 and leaves both on "B", after which the two can no longer be told apart by target.
int ProxyDialersDao::renameTarget(sql::Connection& c, std::int64_t profileId,
                                  const std::string& newName, const std::string& oldName) {
  return c.execute("UPDATE proxy_dialers SET target = ? WHERE profile_id = ? AND target = ?",
                   newName, profileId, oldName);
}

// For names A and B and the rows (7, 1, A), (7, 2, A) and (9, 3, B) the result is 7 -> {A}, 9 ->
// {B}. A profile without a match has no entry.
std::map<std::int64_t, std::set<std::string>> ProxyDialersDao::targetsNaming(
    sql::Connection& c, const std::set<std::string>& names) {
  std::map<std::int64_t, std::set<std::string>> out;
  std::vector<std::string> all(names.begin(), names.end());
  // SQLite limits the number of bound values in one statement, so the names are looked up in
  // chunks and the matches merged in the map.
  for (const auto& chunk : sql::chunked(all)) {
    sql::Statement s =
        c.prepare("SELECT DISTINCT profile_id, target FROM proxy_dialers WHERE target IN " +
                  sql::placeholders(chunk.size()));
    s.bindValues(std::vector<sql::Value>(chunk.begin(), chunk.end()));
    while (s.step()) out[s.integer(0)].insert(s.text(1));
  }
  return out;
}

// The rows depend on their profile and custom proxy through foreign keys, so queue those first.
void ProxyDialersDao::putAllWithBatch(sql::Batch& batch, const Dialers& dialers) {
  for (const auto& d : dialers)
    batch.add(upsertDialerSql(), dialerValues(d.profileId, d.proxyId, d.target));
}

void ProxyDialersDao::setAllWithBatch(sql::Batch& batch, const Dialers& dialers) {
  // Clears the dialers of every profile, including profiles that the new list does not mention.
  batch.add("DELETE FROM proxy_dialers");
  putAllWithBatch(batch, dialers);
}

void ProxyDialersDao::setProfileDialersWithBatch(std::int64_t profileId, sql::Batch& batch,
                                                 const DialerMap& dialers) {
  // Without this delete, proxies left out of the map would keep their old dialer: replacing 1 ->
  // A, 2 -> B with 1 -> C must leave a single row.
  batch.add("DELETE FROM proxy_dialers WHERE profile_id = ?",
            {sql::Value(static_cast<long long>(profileId))});
  for (const auto& [proxyId, target] : dialers)
    batch.add(upsertDialerSql(), dialerValues(profileId, proxyId, target));
}

sql::Query<ProxyDialersDao::Dialers> ProxyDialersDao::query(std::int64_t profileId) {
  return {db_.executor(), {"proxy_dialers"}, [profileId](sql::Connection& c) {
            return forProfile(c, profileId);
          }};
}

async::Future<void> ProxyDialersDao::set(std::int64_t profileId, std::int64_t proxyId,
                                         std::optional<std::string> target) {
  // The arguments are captured by copy because the statement runs on the worker, possibly after
  // this call has returned.
  return db_.run([=](sql::Connection& c) { set(c, profileId, proxyId, target); });
}

async::Future<int> ProxyDialersDao::renameTarget(std::int64_t profileId, std::string newName,
                                                 std::string oldName) {
  return db_.run([=](sql::Connection& c) { return renameTarget(c, profileId, newName, oldName); });
}

async::Future<std::map<std::int64_t, std::set<std::string>>> ProxyDialersDao::targetsNaming(
    std::set<std::string> names) {
  return db_.run(
      [names = std::move(names)](sql::Connection& c) { return targetsNaming(c, names); });
}

}  // namespace tw::db
