/*
 * Reads and writes proxy groups, with the SQL work in static methods that take a connection. The
 * instance methods wrap these as queries or hand them to the database to run, while the batch
 * methods add statements for the caller to run. Rows pass through RawProxyGroup in both
 * directions, in the column order of proxyGroupColumns().
 */
#include "database/proxy_groups_dao.h"

#include <algorithm>

#include "base/indexing.h"
#include "database/converters.h"
#include "database/database.h"
#include "database/table_ops.h"

namespace tw::db {

namespace {

// A NULL column gives no list at all, which is not the same as an empty list.
std::optional<std::vector<std::string>> optionalListAt(const sql::Statement& s, int column) {
  auto text = optionalText(s, column);
  if (!text) return std::nullopt;
  return StringListConverter::fromSql(*text);
}

sql::Value id(std::int64_t v) { return sql::Value(static_cast<long long>(v)); }

void addPuts(sql::Batch& batch, const ProxyGroupsDao::Groups& groups, bool freshKeys) {
  // All keys are generated in one call and matched to the groups by index, so the stored order
  // follows the list.
  auto keys = indexing().generateNKeys(static_cast<int>(groups.size()));
  for (std::size_t i = 0; i < groups.size(); ++i) {
    auto key = freshKeys ? std::optional<std::string>(keys[i]) : std::nullopt;
    // With no fallback id given, a group without a profile id throws here, while the batch is
    // still being filled.
    batch.add(ProxyGroupsDao::upsertSql(),
              proxyGroupValues(toRawProxyGroup(groups[i], std::nullopt, key)));
  }
}

}  // namespace

// Reads by position, so the statement must select exactly proxyGroupColumns(), in that order.
RawProxyGroup ProxyGroupsDao::readRow(const sql::Statement& s) {
  RawProxyGroup r;
  r.id = requireInt(s, 0);
  r.profileId = requireInt(s, 1);
  r.name = requireText(s, 2);
  r.type = requireText(s, 3);
  r.proxies = optionalListAt(s, 4);
  r.use = optionalListAt(s, 5);
  r.definition = requireText(s, 6);
  r.order = optionalText(s, 7);
  return r;
}

const std::string& ProxyGroupsDao::upsertSql() {
  // The qualified name is needed, as the member of the same name hides the free function. The text
  // is built once, on first use.
  static const std::string sql = tw::db::upsertSql("proxy_groups", proxyGroupColumns(), {"id"});
  return sql;
}

ProxyGroupsDao::Groups ProxyGroupsDao::forProfile(sql::Connection& c, std::int64_t profileId) {
  // SQLite puts NULL first in an ascending sort, so keyless groups need NULLS LAST to come at the
  // end. `order` is an SQL keyword and has to be quoted.
  static const std::string sql = selectSql("proxy_groups", proxyGroupColumns()) +
                                 " WHERE profile_id = ? ORDER BY \"order\" ASC NULLS LAST";
  std::vector<RawProxyGroup> rows;
  c.query(
      sql, [&](sql::Statement& s) { rows.push_back(readRow(s)); }, profileId);
  Groups out;
  // Conversion waits until the query is done, so a group that fails to convert throws outside the
  // row callback.
  for (const auto& r : rows) out.push_back(toProxyGroup(r));
  return out;
}

std::vector<std::string> ProxyGroupsDao::names(sql::Connection& c,
                                               std::optional<std::int64_t> except) {
  std::vector<std::string> out;
  auto add = [&](sql::Statement& s) { out.push_back(s.text(0)); };
  if (except) {
    // This leaves out the rows of one profile, not its names: a name that another profile uses too
    // is still listed.
    c.query("SELECT DISTINCT name FROM proxy_groups WHERE profile_id <> ?", add, *except);
  } else {
    c.query("SELECT DISTINCT name FROM proxy_groups", add);
  }
  return out;
}

std::int64_t ProxyGroupsDao::profileGroupsCount(sql::Connection& c, std::int64_t profileId) {
  return c.scalarInt("SELECT COUNT(*) FROM proxy_groups WHERE profile_id = ?", profileId)
      .value_or(0);
}

std::set<std::int64_t> ProxyGroupsDao::profileIdsUsing(sql::Connection& c,
                                                       const std::string& provider) {
  std::set<std::int64_t> out;
  c.query("SELECT profile_id, \"use\" FROM proxy_groups WHERE \"use\" IS NOT NULL",
          [&](sql::Statement& s) {
            // The list is decoded and compared by whole entries, so looking for "a" does not find
            // "ab". The set keeps a profile with several matching groups to one entry.
            auto use = StringListConverter::fromSql(s.text(1));
            if (std::find(use.begin(), use.end(), provider) != use.end()) out.insert(s.integer(0));
          });
  return out;
}

void ProxyGroupsDao::renameUse(sql::Connection& c, const std::vector<std::int64_t>& profileIds,
                               const std::string& newName, const std::string& oldName) {
  if (profileIds.empty()) return;
  // The ids are bound as one JSON array, such as [3,5], which json_each turns into rows. The
  // statement text thus stays the same for any number of ids.
  static const std::string sql =
      selectSql("proxy_groups", proxyGroupColumns()) +
      " WHERE profile_id IN (SELECT value FROM json_each(?)) AND \"use\" IS NOT NULL";
  std::vector<RawProxyGroup> rows;
  // All rows are collected before the first update, so the table is not changed while it is being
  // read.
  c.query(
      sql, [&](sql::Statement& s) { rows.push_back(readRow(s)); }, Json(profileIds).dump());
  for (auto& r : rows) {
    // The query skips rows where `use` is NULL, so the optional holds a list here.
    auto& use = *r.use;
    if (std::find(use.begin(), use.end(), oldName) == use.end()) continue;
    ProxyGroup g = toProxyGroup(r);
    std::replace(use.begin(), use.end(), oldName, newName);
    std::optional<std::string> definition;
    // usePosition is not a column and can only come from the definition, so when it is set the
    // text has already parsed as an object.
    if (g.usePosition && g.usePosition->contains(oldName)) {
      // Edits the stored text rather than writing `g` back, so options that toProxyGroup dropped
      // as damaged stay in the row.
      Json def = Json::parse(r.definition);
      Json positions = Json::object();
      // A JSON key cannot be renamed in place, so the object is rebuilt. Renaming "a" to "c" in
      // {"a":1,"b":2} gives "c" the value 1 and leaves "b" alone.
      for (const auto& [key, value] : def["use-position"].items())
        positions[key == oldName ? newName : key] = value;
      def["use-position"] = positions;
      definition = def.dump();
    }
    std::string useText = StringListConverter::toSql(use);
    if (definition) {
      c.execute("UPDATE proxy_groups SET \"use\" = ?, definition = ? WHERE id = ?", useText,
                *definition, r.id);
    } else {
      c.execute("UPDATE proxy_groups SET \"use\" = ? WHERE id = ?", useText, r.id);
    }
  }
}

// Compares against the groups passed in, not against the table, and a changed group overwrites
// every column but `id`.
int ProxyGroupsDao::rewrite(sql::Connection& c, const Groups& groups, const Transform& transform) {
  int written = 0;
  for (const auto& g : groups) {
    ProxyGroup next = transform(g);
    if (next == g) continue;
    // An update only: a group deleted meanwhile stays deleted.
    RawProxyGroup r = toRawProxyGroup(next);
    auto v = proxyGroupValues(r);
    // The id comes first in the values but last in the statement: it is cut off here and added
    // again for the WHERE, giving seven SET values and one id.
    std::vector<sql::Value> params(v.begin() + 1, v.end());
    // Uses the id of the original group, so a transform that changes the id still updates the row
    // it started from.
    params.push_back(id(g.id));
    written += c.executeValues(
        "UPDATE proxy_groups SET profile_id = ?, name = ?, type = ?, proxies = ?, \"use\" = ?, "
        "definition = ?, "
        "\"order\" = ? WHERE id = ?",
        params);
  }
  return written;
}

void ProxyGroupsDao::put(sql::Connection& c, const ProxyGroup& group,
                         std::optional<std::int64_t> profileId, std::optional<std::string> order) {
  c.executeValues(upsertSql(),
                  proxyGroupValues(toRawProxyGroup(group, profileId, std::move(order))));
}

void ProxyGroupsDao::delAll(sql::Connection& c, const std::set<std::int64_t>& ids) {
  sql::Batch batch;
  deleteInChunks(batch, "proxy_groups", "id", std::vector<std::int64_t>(ids.begin(), ids.end()));
  batch.run(c);
}

void ProxyGroupsDao::setProfileGroupsWithBatch(std::int64_t profileId, sql::Batch& batch,
                                               const Groups& groups) {
  // The delete must be added before the upserts, or it would remove the groups just written.
  batch.add("DELETE FROM proxy_groups WHERE profile_id = ?", {id(profileId)});
  for (const auto& g : groups) {
    ProxyGroup own = g;
    // Set on a copy because a group's own profile id wins in toRawProxyGroup; a group taken from
    // another profile would otherwise be written to that one. Order keys are kept as the groups
    // carry them.
    own.profileId = profileId;
    batch.add(upsertSql(), proxyGroupValues(toRawProxyGroup(own)));
  }
}

void ProxyGroupsDao::setAllWithBatch(sql::Batch& batch, const Groups& groups) {
  batch.add("DELETE FROM proxy_groups");
  addPuts(batch, groups, true);
}

// Adds no delete, so rows whose ids are not in the list stay as they are.
void ProxyGroupsDao::putAllWithBatch(sql::Batch& batch, const Groups& groups) {
  addPuts(batch, groups, true);
}

sql::Query<ProxyGroupsDao::Groups> ProxyGroupsDao::query(std::int64_t profileId) {
  return {db_.executor(), {"proxy_groups"}, [profileId](sql::Connection& c) {
            return forProfile(c, profileId);
          }};
}

sql::Query<std::vector<std::string>> ProxyGroupsDao::names(std::optional<std::int64_t> except) {
  // The reader calls the static overload and captures no pointer to this DAO, only the value of
  // `except`.
  return {
      db_.executor(), {"proxy_groups"}, [except](sql::Connection& c) { return names(c, except); }};
}

sql::Query<std::int64_t> ProxyGroupsDao::profileGroupsCount(std::int64_t profileId) {
  return {db_.executor(), {"proxy_groups"}, [profileId](sql::Connection& c) {
            return profileGroupsCount(c, profileId);
          }};
}

async::Future<std::set<std::int64_t>> ProxyGroupsDao::profileIdsUsing(std::string provider) {
  return db_.run([provider = std::move(provider)](sql::Connection& c) {
    return profileIdsUsing(c, provider);
  });
}

async::Future<void> ProxyGroupsDao::renameUse(std::vector<std::int64_t> profileIds,
                                              std::string newName, std::string oldName) {
  // Everything is captured by copy, so the work does not depend on this call's parameters still
  // existing.
  return db_.run([=](sql::Connection& c) { renameUse(c, profileIds, newName, oldName); });
}

async::Future<void> ProxyGroupsDao::rewrite(Groups groups, Transform transform) {
  return db_.run([groups = std::move(groups), transform = std::move(transform)](
                     sql::Connection& c) { rewrite(c, groups, transform); });
}

async::Future<void> ProxyGroupsDao::order(std::int64_t profileId, std::string key,
                                          ProxyGroup group) {
  // Stores the whole group, not just its key, and inserts it if its id is absent. `key` replaces
  // the group's own key, while `profileId` counts only when the group has none.
  return db_.run([=](sql::Connection& c) { put(c, group, profileId, key); });
}

async::Future<void> ProxyGroupsDao::delAll(std::set<std::int64_t> ids) {
  return db_.run([ids = std::move(ids)](sql::Connection& c) { delAll(c, ids); });
}

}  // namespace tw::db
