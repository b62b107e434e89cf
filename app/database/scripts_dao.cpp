#include "database/scripts_dao.h"

#include "database/database.h"
#include "database/table_ops.h"
#include "record/record.h"

namespace tw::db {

namespace {

const std::vector<std::string> kScriptColumns{"id", "label", "last_update_time", "url", "order"};

const std::string& upsertScriptSql() {
  static const std::string sql = upsertSql("scripts", kScriptColumns, {"id"});
  return sql;
}

std::int64_t wholeSeconds(const Timestamp& t) {
  // Floor, so a time before the epoch loses its fraction the same way.
  std::int64_t s = t.micros / 1000000;
  return (t.micros % 1000000 < 0) ? s - 1 : s;
}

std::vector<sql::Value> scriptValues(const Script& s) {
  return {sql::Value(static_cast<long long>(s.id)), sql::Value(s.label),
          sql::Value(static_cast<long long>(wholeSeconds(s.lastUpdateTime))), sql::Value(s.url),
          sql::Value(s.order)};
}

Script readScriptRow(const sql::Statement& s) {
  Script out;
  out.id = requireInt(s, 0);
  out.label = requireText(s, 1);
  out.lastUpdateTime = Timestamp::ofMicros(requireInt(s, 2) * 1000000);
  out.url = optionalText(s, 3);
  out.order = optionalInt(s, 4);
  return out;
}

const std::string& selectOrdered() {
  static const std::string sql =
      selectSql("scripts", kScriptColumns) + " ORDER BY \"order\" ASC NULLS LAST, id ASC";
  return sql;
}

}  // namespace

ScriptsDao::Scripts ScriptsDao::all(sql::Connection& c) {
  return readable<Script>(c, selectOrdered(), "scripts", readScriptRow);
}

ScriptsDao::Scripts ScriptsDao::get(sql::Connection& c, std::int64_t id) {
  static const std::string sql = selectSql("scripts", kScriptColumns) + " WHERE id = ?";
  return readable<Script>(c, sql, "scripts", readScriptRow,
                          {sql::Value(static_cast<long long>(id))});
}

void ScriptsDao::put(sql::Connection& c, const Script& script) {
  c.executeValues(upsertScriptSql(), scriptValues(script));
}

void ScriptsDao::putAllWithBatch(sql::Batch& batch, const Scripts& scripts) {
  for (const auto& s : scripts) batch.add(upsertScriptSql(), scriptValues(s));
}

void ScriptsDao::setAllWithBatch(sql::Batch& batch, const Scripts& scripts) {
  putAllWithBatch(batch, scripts);
  std::vector<std::int64_t> keep;
  for (const auto& s : scripts) keep.push_back(s.id);
  batch.add("DELETE FROM scripts WHERE id NOT IN (SELECT value FROM json_each(?))",
            {sql::Value(Json(keep).dump())});
}

sql::Query<ScriptsDao::Scripts> ScriptsDao::query() {
  return {db_.executor(), {"scripts"}, [](sql::Connection& c) { return all(c); }};
}

sql::Query<ScriptsDao::Scripts> ScriptsDao::get(std::int64_t id) {
  return {db_.executor(), {"scripts"}, [id](sql::Connection& c) { return get(c, id); }};
}

sql::Query<std::vector<std::int64_t>> ScriptsDao::ids() {
  return {db_.executor(), {"scripts"}, [](sql::Connection& c) {
            std::vector<std::int64_t> out;
            c.query("SELECT id FROM scripts",
                    [&](sql::Statement& s) { out.push_back(s.integer(0)); });
            return out;
          }};
}

async::Future<void> ScriptsDao::putAll(Scripts scripts) {
  return db_.run([scripts = std::move(scripts)](sql::Connection& c) {
    sql::Batch batch;
    putAllWithBatch(batch, scripts);
    batch.run(c);
  });
}

async::Future<void> ScriptsDao::put(Script script) {
  return db_.run([script = std::move(script)](sql::Connection& c) { put(c, script); });
}

async::Future<int> ScriptsDao::remove(std::int64_t id) {
  return db_.run(
      [id](sql::Connection& c) { return c.execute("DELETE FROM scripts WHERE id = ?", id); });
}

}  // namespace tw::db
