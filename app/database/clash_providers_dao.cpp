/*
 * Maps rule providers to rows of clash_providers and back. The static functions work on a given
 * connection or batch, while the member functions run such work through the database's executor or
 * run(). Reads select only kind 'rule', and writes store that kind.
 */
#include "database/clash_providers_dao.h"

#include <stdexcept>

#include "database/database.h"
#include "database/table_ops.h"

namespace tw::db {

namespace {

// values() must list its values in this same order; a column added here needs its value at the
// same position there.
const std::vector<std::string> kColumns{"id",       "kind",   "label", "url",
                                        "behavior", "format", "order"};

const std::string& upsert() {
  static const std::string sql = upsertSql("clash_providers", kColumns, {"id"});
  return sql;
}

std::vector<sql::Value> values(const ClashProvider& p) {
  return {sql::Value(static_cast<long long>(p.id)),
          sql::Value("rule"),
          sql::Value(p.label),
          sql::Value(p.url),
          sql::Value(Enum<RuleProviderBehavior>::name(p.behavior)),
          sql::Value(Enum<RuleProviderFormat>::name(p.format)),
          sql::Value(p.order)};
}

// NULL gives the default, but an unrecognised name throws: a NULL format reads as yaml, a misspelt
// one is an error.
template <class E>
E byName(const std::optional<std::string>& name, E absent) {
  if (!name) return absent;
  auto v = Enum<E>::fromName(*name);
  if (!v) throw std::invalid_argument("unknown " + std::string(Enum<E>::typeName()) + " " + *name);
  return *v;
}

// Indexes follow the SELECT in all(), not kColumns: kind is not selected, so label is 1 here and
// not 2.
ClashProvider readRow(const sql::Statement& s) {
  ClashProvider p;
  p.id = requireInt(s, 0);
  p.label = requireText(s, 1);
  p.url = requireText(s, 2);
  p.behavior = byName(optionalText(s, 3), RuleProviderBehavior::classical);
  p.format = byName(optionalText(s, 4), RuleProviderFormat::yaml);
  p.order = optionalInt(s, 5);
  return p;
}

}  // namespace

ClashProvidersDao::Providers ClashProvidersDao::all(sql::Connection& c) {
  // Rows without an order come last, and id settles ties, so the list has one fixed order.
  static const std::string sql =
      "SELECT id, label, url, behavior, format, \"order\" FROM clash_providers WHERE kind = 'rule' "
      "ORDER BY \"order\" ASC NULLS LAST, id ASC";
  return readable<ClashProvider>(c, sql, "clash_providers", readRow);
}

std::vector<std::string> ClashProvidersDao::fileNames(sql::Connection& c) {
  std::vector<std::string> out;
  c.query("SELECT id, url FROM clash_providers WHERE kind = 'rule'", [&](sql::Statement& s) {
    // Only id and url are filled in, so if fileName() comes to use another field, the query must
    // read that too.
    ClashProvider p;
    p.id = s.integer(0);
    p.url = s.text(1);
    out.push_back(p.fileName());
  });
  return out;
}

void ClashProvidersDao::put(sql::Connection& c, const ClashProvider& provider) {
  c.executeValues(upsert(), values(provider));
}

void ClashProvidersDao::putAllWithBatch(sql::Batch& batch, const Providers& providers) {
  for (const auto& p : providers) batch.add(upsert(), values(p));
}

void ClashProvidersDao::setAllWithBatch(sql::Batch& batch, const Providers& providers) {
  // Queued ahead of the inserts, which it would otherwise wipe out. It clears the table whatever
  // the kind.
  batch.add("DELETE FROM clash_providers");
  putAllWithBatch(batch, providers);
}

sql::Query<ClashProvidersDao::Providers> ClashProvidersDao::query() {
  return {db_.executor(), {"clash_providers"}, [](sql::Connection& c) { return all(c); }};
}

sql::Query<std::vector<std::string>> ClashProvidersDao::fileNames() {
  return {db_.executor(), {"clash_providers"}, [](sql::Connection& c) { return fileNames(c); }};
}

async::Future<void> ClashProvidersDao::putAll(Providers providers) {
  // The list moves into the task, which then does not depend on the caller's copy.
  return db_.run([providers = std::move(providers)](sql::Connection& c) {
    sql::Batch batch;
    putAllWithBatch(batch, providers);
    batch.run(c);
  });
}

async::Future<void> ClashProvidersDao::put(ClashProvider provider) {
  return db_.run([provider = std::move(provider)](sql::Connection& c) { put(c, provider); });
}

async::Future<int> ClashProvidersDao::remove(std::int64_t id) {
  return db_.run([id](sql::Connection& c) {
    // Matches by id alone, without looking at the kind.
    return c.execute("DELETE FROM clash_providers WHERE id = ?", id);
  });
}

}  // namespace tw::db
