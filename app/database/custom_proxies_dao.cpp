/*
 * Maps custom proxies to rows of custom_proxies and back, and runs the reads and writes on that
 * table. The members that return a Query or Future pass the static overloads to the database's
 * worker, while the batch members just queue statements, which take effect when the caller runs
 * the batch.
 */
#include "database/custom_proxies_dao.h"

#include "base/indexing.h"
#include "database/database.h"
#include "database/table_ops.h"

namespace tw::db {

namespace {

// The positions matter: proxyValues lists its values in this order and readProxyRow reads columns
// 0 to 3 by index, so the three must change together.
const std::vector<std::string> kProxyColumns{"id", "definition", "order", "empty_options"};

const std::string& upsertProxySql() {
  static const std::string sql = upsertSql("custom_proxies", kProxyColumns, {"id"});
  return sql;
}

std::vector<sql::Value> proxyValues(const RawCustomProxy& p,
                                    const std::optional<std::string>& order) {
  // Stays null when the options are absent, which keeps "absent" apart from an empty set, stored
  // as [].
  sql::Value empty;
  if (p.emptyOptions) empty = sql::Value(StringSetConverter::toSql(*p.emptyOptions));
  return {sql::Value(static_cast<long long>(p.id)),
          sql::Value(JsonMapConverter::toSql(p.definition)), sql::Value(order ? order : p.order),
          empty};
}

RawCustomProxy readProxyRow(const sql::Statement& s) {
  RawCustomProxy p;
  p.id = requireInt(s, 0);
  // Text that is not a JSON object throws here and costs the row, whereas damaged options in
  // column 3 read as an empty set.
  p.definition = JsonMapConverter::fromSql(requireText(s, 1));
  p.order = optionalText(s, 2);
  if (auto text = optionalText(s, 3)) p.emptyOptions = StringSetConverter::fromSql(*text);
  return p;
}

}  // namespace

std::string customProxyName(const RawCustomProxy& proxy) {
  auto it = proxy.definition.find("name");
  if (it == proxy.definition.end() || !it->is_string()) return "";
  return it->get<std::string>();
}

CustomProxiesDao::Proxies CustomProxiesDao::all(sql::Connection& c) {
  static const std::string sql =
      selectSql("custom_proxies", kProxyColumns) + " ORDER BY \"order\" ASC NULLS LAST";
  return readable<RawCustomProxy>(c, sql, "custom_proxies", readProxyRow);
}

void CustomProxiesDao::put(sql::Connection& c, const RawCustomProxy& proxy,
                           std::optional<std::string> order) {
  c.executeValues(upsertProxySql(), proxyValues(proxy, order));
}

void CustomProxiesDao::delAll(sql::Connection& c, const std::set<std::int64_t>& ids) {
  sql::Batch batch;
  deleteInChunks(batch, "custom_proxies", "id", std::vector<std::int64_t>(ids.begin(), ids.end()));
  batch.run(c);
}

void CustomProxiesDao::putAllWithBatch(sql::Batch& batch, const Proxies& proxies) {
  for (const auto& p : proxies) batch.add(upsertProxySql(), proxyValues(p, std::nullopt));
}

void CustomProxiesDao::setAllWithBatch(sql::Batch& batch, const Proxies& proxies) {
  auto keys = indexing().generateNKeys(static_cast<int>(proxies.size()));
  // Must be queued before the inserts, or it would delete the new rows. With foreign keys on it
  // also removes the dialers of these proxies, and inserting the same ids again does not bring
  // them back, so dialers have to be written afterwards.
  batch.add("DELETE FROM custom_proxies");
  for (std::size_t i = 0; i < proxies.size(); ++i)
    batch.add(upsertProxySql(), proxyValues(proxies[i], keys[i]));
}

sql::Query<CustomProxiesDao::Proxies> CustomProxiesDao::query() {
  return {db_.executor(), {"custom_proxies"}, [](sql::Connection& c) { return all(c); }};
}

async::Future<void> CustomProxiesDao::put(RawCustomProxy proxy) {
  return db_.run([proxy = std::move(proxy)](sql::Connection& c) { put(c, proxy); });
}

async::Future<void> CustomProxiesDao::delAll(std::set<std::int64_t> ids) {
  return db_.run([ids = std::move(ids)](sql::Connection& c) { delAll(c, ids); });
}

// Goes through put, so the whole row is written from this proxy and not just its order key.
async::Future<void> CustomProxiesDao::order(std::string key, RawCustomProxy proxy) {
  return db_.run(
      [key = std::move(key), proxy = std::move(proxy)](sql::Connection& c) { put(c, proxy, key); });
}

}  // namespace tw::db
