/*
 * Reads and writes the `profiles` table as raw rows, leaving conversion to the application's
 * record to other code. One column list feeds both the SELECT and the upsert, and the binding and
 * reading functions follow it by position. The static functions work on a connection or batch
 * supplied by the caller; the members wrap them in a query or hand them to the database to run.
 */
#include "database/profiles_dao.h"

#include <stdexcept>

#include "database/database.h"
#include "database/table_ops.h"

namespace tw::db {

namespace {

// The sequence is a contract: profileValues binds in this order and readProfile reads by index, so
// `order` is 15 and `overrides` 16. A column added or moved here must be changed in both.
const std::vector<std::string> kProfileColumns{"id",
                                               "type",
                                               "label",
                                               "current_group_name",
                                               "url",
                                               "age_secret_key",
                                               "last_update_date",
                                               "extend_type",
                                               "script_id",
                                               "match_target",
                                               "auto_update_duration_millis",
                                               "subscription_info",
                                               "auto_update",
                                               "selected_map",
                                               "unfold_set",
                                               "order",
                                               "overrides"};

const std::string& selectAll() {
  static const std::string sql = selectSql("profiles", kProfileColumns);
  return sql;
}

// Conflicts are resolved on `id`, so writing a known profile updates its row.
const std::string& upsertProfileSql() {
  static const std::string sql = upsertSql("profiles", kProfileColumns, {"id"});
  return sql;
}

// Absent optionals are bound as NULL, and an empty age key is treated as absent.
std::vector<sql::Value> profileValues(const RawProfile& p) {
  return {sql::Value(static_cast<long long>(p.id)),
          sql::Value(p.type),
          sql::Value(p.label),
          sql::Value(p.currentGroupName),
          sql::Value(p.url),
          p.ageSecretKey && !p.ageSecretKey->empty() ? sql::Value(*p.ageSecretKey) : sql::Value(),
          sql::Value(p.lastUpdateDate),
          sql::Value(p.extendType),
          sql::Value(p.scriptId),
          sql::Value(p.matchTarget),
          sql::Value(static_cast<long long>(p.autoUpdateDurationMillis)),
          sql::Value(p.subscriptionInfo),
          sql::Value(p.autoUpdate),
          sql::Value(StringMapConverter::toSql(p.selectedMap)),
          sql::Value(StringSetConverter::toSql(p.unfoldSet)),
          sql::Value(p.order),
          sql::Value(p.overrides)};
}

}  // namespace

// Gives the same sequence as the ORDER BY in `all`; change them together. A profile with order 2
// and id 9 comes before one with no order and id 1.
int compareProfiles(const RawProfile& a, const RawProfile& b) {
  if (a.order && b.order && *a.order != *b.order) return *a.order < *b.order ? -1 : 1;
  if (!a.order && b.order) return 1;
  if (a.order && !b.order) return -1;
  // Reached when both orders are equal or both are missing.
  return a.id < b.id ? -1 : (a.id > b.id ? 1 : 0);
}

// Throws on a row that does not fit, for instance one with an unknown type; `all` and `byId` pass
// it to `readable`, which makes the calls.
RawProfile ProfilesDao::readProfile(const sql::Statement& s) {
  RawProfile p;
  p.id = requireInt(s, 0);
  p.type = requireText(s, 1);
  // The accepted names are spelled out here, so a new profile type has to be added to this test
  // before its rows can be read.
  if (p.type != "file" && p.type != "url" && p.type != "custom")
    throw std::invalid_argument("Unknown profile type: " + p.type);
  p.label = requireText(s, 2);
  p.currentGroupName = optionalText(s, 3);
  p.url = requireText(s, 4);
  p.ageSecretKey = optionalText(s, 5);
  p.lastUpdateDate = optionalInt(s, 6);
  p.extendType = requireText(s, 7);
  if (p.extendType != "standard" && p.extendType != "script")
    throw std::invalid_argument("Unknown extend type: " + p.extendType);
  p.scriptId = optionalInt(s, 8);
  p.matchTarget = optionalText(s, 9);
  p.autoUpdateDurationMillis = requireInt(s, 10);
  p.subscriptionInfo = optionalText(s, 11);
  p.autoUpdate = requireBool(s, 12);
  p.selectedMap = StringMapConverter::fromSql(requireText(s, 13));
  p.unfoldSet = StringSetConverter::fromSql(requireText(s, 14));
  p.order = optionalInt(s, 15);
  p.overrides = optionalText(s, 16);
  return p;
}

ProfilesDao::Profiles ProfilesDao::all(sql::Connection& c) {
  static const std::string sql = selectAll() + " ORDER BY \"order\" ASC NULLS LAST, id ASC";
  return readable<RawProfile>(c, sql, "profiles", readProfile);
}

std::optional<RawProfile> ProfilesDao::byId(sql::Connection& c, std::int64_t id) {
  static const std::string sql = selectAll() + " WHERE id = ?";
  auto rows = readable<RawProfile>(c, sql, "profiles", readProfile,
                                   {sql::Value(static_cast<long long>(id))});
  // The id is the upsert key, so there is at most one row to return.
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

// Reads just the id, so a custom profile is listed even if its other columns would not decode.
std::vector<std::int64_t> ProfilesDao::customIds(sql::Connection& c) {
  std::vector<std::int64_t> out;
  c.query("SELECT id FROM profiles WHERE type = 'custom'",
          [&](sql::Statement& s) { out.push_back(s.integer(0)); });
  return out;
}

void ProfilesDao::put(sql::Connection& c, const RawProfile& profile) {
  c.executeValues(upsertProfileSql(), profileValues(profile));
}

// Adds or updates the given profiles with the order each one carries, and leaves all other rows
// alone.
void ProfilesDao::putAllWithBatch(sql::Batch& batch, const Profiles& profiles) {
  for (const auto& p : profiles) batch.add(upsertProfileSql(), profileValues(p));
}

// Makes the table match the list exactly: positions become orders, and rows not listed are
// deleted. For ids 5 and 3, profile 5 gets order 0, profile 3 gets order 1, and the final DELETE
// receives [5,3].
void ProfilesDao::setAllWithBatch(sql::Batch& batch, const Profiles& profiles) {
  std::vector<sql::Value> keep;
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    // A copy, because the caller's list is const and its own order values are to be ignored.
    RawProfile p = profiles[i];
    p.order = static_cast<std::int64_t>(i);
    batch.add(upsertProfileSql(), profileValues(p));
    keep.emplace_back(static_cast<long long>(p.id));
  }
  // An empty list leaves nothing to keep, so the table is cleared.
  if (keep.empty()) {
    batch.add("DELETE FROM profiles");
    return;
  }
  // Rows written again are never deleted, so no cascade runs for them. The kept ids go
  // through a JSON array: one bound parameter whatever their number.
  nlohmann::json ids = nlohmann::json::array();
  for (const auto& v : keep) ids.push_back(v.asInt());
  batch.add("DELETE FROM profiles WHERE id NOT IN (SELECT value FROM json_each(?))",
            {sql::Value(ids.dump())});
}

sql::Query<ProfilesDao::Profiles> ProfilesDao::query() {
  return {db_.executor(), {"profiles"}, [](sql::Connection& c) { return all(c); }};
}

// No ORDER BY, so callers must not rely on the sequence of the ids. Rows that readProfile would
// reject are included.
sql::Query<std::vector<std::int64_t>> ProfilesDao::ids() {
  return {db_.executor(), {"profiles"}, [](sql::Connection& c) {
            std::vector<std::int64_t> out;
            c.query("SELECT id FROM profiles",
                    [&](sql::Statement& s) { out.push_back(s.integer(0)); });
            return out;
          }};
}

sql::Query<std::vector<std::int64_t>> ProfilesDao::customIds() {
  return {db_.executor(), {"profiles"}, [](sql::Connection& c) { return customIds(c); }};
}

async::Future<void> ProfilesDao::put(RawProfile profile) {
  // The lambda owns the profile, so the row stays valid however late the work runs. Inside it, the
  // connection argument selects the static `put`.
  return db_.run([profile = std::move(profile)](sql::Connection& c) { put(c, profile); });
}

}  // namespace tw::db
