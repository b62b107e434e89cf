/*
 * Stores icon sets and a capped record of icon URLs with their last access time. An icon set keeps
 * its icons as a JSON array inside its own row, so reading a set means decoding that text too.
 * Writing an icon record also trims the table, dropping the URLs that were accessed longest ago.
 */
#include "database/icons_dao.h"

#include <chrono>
#include <stdexcept>

#include "database/database.h"
#include "database/table_ops.h"

namespace tw::db {

namespace {

// setValues and readSet use this order by position, so a change here has to be made in both.
const std::vector<std::string> kSetColumns{"id",   "name", "url", "icons", "last_update_time",
                                           "order"};

const std::string& upsertSet() {
  static const std::string sql = upsertSql("icon_sets", kSetColumns, {"id"});
  return sql;
}

// Whole seconds are stored, so 12.9 s is kept as 12. Floor also rounds times before 1970 down,
// where a plain cast would round them toward zero. No time gives a null.
sql::Value seconds(const std::optional<DateTime>& t) {
  if (!t) return sql::Value();
  return sql::Value(static_cast<long long>(
      std::chrono::floor<std::chrono::seconds>(*t).time_since_epoch().count()));
}

std::vector<sql::Value> setValues(const IconSet& s) {
  return {sql::Value(static_cast<long long>(s.id)),
          sql::Value(s.name),
          sql::Value(s.url),
          sql::Value(IconSetIconsConverter::toSql(s.icons)),
          seconds(s.lastUpdateTime),
          sql::Value(s.order)};
}

IconSet readSet(const sql::Statement& s) {
  IconSet out;
  out.id = requireInt(s, 0);
  out.name = requireText(s, 1);
  out.url = requireText(s, 2);
  // Damaged icon text throws here instead of reading as no icons, so the set as a whole counts as
  // unreadable.
  out.icons = IconSetIconsConverter::fromSql(requireText(s, 3));
  // The column holds seconds and the conversion takes microseconds: 12 becomes 12000000.
  if (auto t = optionalInt(s, 4)) out.lastUpdateTime = fromEpochMicros(*t * 1000000);
  out.order = optionalInt(s, 5);
  return out;
}

}  // namespace

std::string IconSetIconsConverter::toSql(const std::vector<IconSetIcon>& icons) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  // The JSON library turns a braced list of pairs that each start with a string into an object, so
  // an icon becomes {"name": ..., "url": ...} and not a nested array.
  for (const auto& i : icons) array.push_back({{"name", i.name}, {"url", i.url}});
  return array.dump();
}

std::vector<IconSetIcon> IconSetIconsConverter::fromSql(const std::string& text) {
  auto json = nlohmann::ordered_json::parse(text);
  if (!json.is_array()) throw std::invalid_argument("icons are not a JSON array");
  std::vector<IconSetIcon> out;
  for (const auto& e : json) {
    // The contains checks must come first: on a const JSON value, [] with a missing key is
    // undefined behaviour. One bad entry rejects the whole array.
    if (!e.is_object() || !e.contains("name") || !e.contains("url") || !e["name"].is_string() ||
        !e["url"].is_string())
      throw std::invalid_argument("icon is not a name and url");
    out.push_back({e["name"].get<std::string>(), e["url"].get<std::string>()});
  }
  return out;
}

IconSetsDao::Sets IconSetsDao::all(sql::Connection& c) {
  static const std::string sql =
      selectSql("icon_sets", kSetColumns) + " ORDER BY \"order\" ASC NULLS LAST, id ASC";
  return readable<IconSet>(c, sql, "icon_sets", readSet);
}

void IconSetsDao::put(sql::Connection& c, const IconSet& set) {
  c.executeValues(upsertSet(), setValues(set));
}

sql::Query<IconSetsDao::Sets> IconSetsDao::query() {
  return {db_.executor(), {"icon_sets"}, [](sql::Connection& c) { return all(c); }};
}

async::Future<void> IconSetsDao::putAll(Sets sets) {
  return db_.run([sets = std::move(sets)](sql::Connection& c) {
    sql::Batch batch;
    // Upserts by id, so stored sets that are not in the list stay.
    for (const auto& s : sets) batch.add(upsertSet(), setValues(s));
    batch.run(c);
  });
}

async::Future<void> IconSetsDao::put(IconSet set) {
  return db_.run([set = std::move(set)](sql::Connection& c) { put(c, set); });
}

async::Future<int> IconSetsDao::remove(std::int64_t id) {
  return db_.run(
      [id](sql::Connection& c) { return c.execute("DELETE FROM icon_sets WHERE id = ?", id); });
}

// Seeing a known URL again just moves its time forward to nowMillis, so the table grows only with
// new URLs.
void IconRecordsDao::put(sql::Connection& c, const std::string& url, std::int64_t nowMillis) {
  c.execute(
      "INSERT INTO icon_records (url, last_accessed) VALUES (?, ?) "
      "ON CONFLICT (url) DO UPDATE SET last_accessed = excluded.last_accessed",
      url, nowMillis);
  // Counted after the insert, so the new row is included. With three rows more than kCap, the
  // three with the smallest last_accessed are deleted. Age alone decides, so a nowMillis older
  // than the stored times could drop the row just written.
  std::int64_t n = c.scalarInt("SELECT COUNT(*) FROM icon_records").value_or(0);
  if (n > kCap) {
    c.execute(
        "DELETE FROM icon_records WHERE url IN "
        "(SELECT url FROM icon_records ORDER BY last_accessed ASC LIMIT ?)",
        n - kCap);
  }
}

std::vector<IconRecord> IconRecordsDao::all(sql::Connection& c) {
  std::vector<IconRecord> out;
  // Most recently accessed first, the reverse of the order in which put trims.
  c.query("SELECT url, last_accessed FROM icon_records ORDER BY last_accessed DESC",
          [&](sql::Statement& s) {
            out.push_back({s.text(0), s.integer(1)});
          });
  return out;
}

async::Future<void> IconRecordsDao::put(std::string url) {
  // The time is taken once, before the statements.
  auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
  // The insert, count and trim form one unit: no other statement can change the count in between,
  // and a failed trim also undoes the insert.
  return db_.transaction([url = std::move(url), now](sql::Connection& c) { put(c, url, now); });
}

async::Future<std::vector<IconRecord>> IconRecordsDao::query() {
  return db_.run([](sql::Connection& c) { return all(c); });
}

async::Future<int> IconRecordsDao::del(std::string url) {
  return db_.run([url = std::move(url)](sql::Connection& c) {
    return c.execute("DELETE FROM icon_records WHERE url = ?", url);
  });
}

}  // namespace tw::db
