/*
 * Holds the list of custom proxies and writes changes to the database. Each edit computes the
 * complete next list from value() and hands it to optimistic() together with the matching database
 * write. Positions are kept as order keys that sort between their neighbours, so adding or moving
 * an entry leaves the other rows' keys alone; setAll() alone renumbers everything. A rename also
 * passes through the profiles notifier, because profiles refer to proxies by name.
 */
#include "providers/database/custom_proxies_provider.h"

#include <algorithm>

#include "base/indexing.h"
#include "common/list_ext.h"
#include "database/custom_proxies_dao.h"
#include "database/custom_proxy_convert.h"
#include "database/proxy_renames.h"
#include "database/query_map.h"
#include "platform/sql/batch.h"
#include "providers/database/order_keys.h"
#include "providers/database/profiles_provider.h"

namespace tw {

namespace {

std::vector<db::RawCustomProxy> rows(const CustomProxyList& proxies) {
  std::vector<db::RawCustomProxy> out;
  out.reserve(proxies.size());
  for (const auto& p : proxies) out.push_back(db::toRow(p));
  return out;
}

}  // namespace

const state::AsyncNotifierProvider<CustomProxies> customProxiesProvider(
    "customProxiesProvider", state::Lifetime::autoDispose,
    [] { return std::make_shared<CustomProxies>(); }, state::noRetry);

async::Future<CustomProxyList> CustomProxies::build(state::Ref& ref) {
  return settled(ref, [](db::Database& db) {
    return db::mapQuery(
        db, db.customProxiesDao().query(), [](const db::CustomProxiesDao::Proxies& rs) {
          return db::convertRows(rs, "custom_proxies",
                                 [](const db::RawCustomProxy& r) { return db::toCustomProxy(r); });
        });
  });
}

// Adds the proxy when its id is new and replaces the held one otherwise. A replaced entry keeps
// its list position and takes the order key that `proxy` carries; only a new one gets a key here.
void CustomProxies::put(const CustomProxy& proxy) {
  // A copy that must outlive `found`, an iterator into it that is used further down.
  const CustomProxyList current = value();
  auto found = std::find_if(current.begin(), current.end(),
                            [&](const CustomProxy& p) { return p.id == proxy.id; });
  std::optional<std::string> oldName;
  // Set only when an existing proxy changes its name; this chooses between the plain row write and
  // the rewrite of everything that names it.
  if (found != current.end() && found->name() != proxy.name()) oldName = found->name();
  CustomProxy stored = proxy;
  CustomProxyList next = current;
  if (found == current.end()) {
    stored.order = indexing().generateKeyBetween(detail::lastKey(current), std::nullopt);
    next.push_back(stored);
  } else {
    next[static_cast<std::size_t>(found - current.begin())] = stored;
  }
  const db::RawCustomProxy row = db::toRow(stored);
  db::Database* db = &database();
  if (!oldName) {
    optimistic(std::move(next), [db, row] {
      return db->run([row](sql::Connection& c) { db::CustomProxiesDao::put(c, row); });
    });
    return;
  }
  Profiles& profiles = container().notifier(profilesProvider);
  optimistic(std::move(next), [&profiles, row, from = *oldName, to = stored.name()] {
    // The references and the row are written in one callback on the same connection, and the
    // rewrites are returned to the profiles notifier. Note that renameProxyEverywhere takes the
    // new name before the old one.
    return profiles.rewriteCustom([row, from, to](sql::Connection& c) {
      db::ProfileRewrites out = db::renameProxyEverywhere(c, to, from);
      db::CustomProxiesDao::put(c, row);
      return out;
    });
  });
}

void CustomProxies::putAll(const CustomProxyList& proxies) {
  if (proxies.empty()) return;
  const CustomProxyList current = value();
  // One key per proxy, all after the last held one, so the batch is appended in the order given.
  auto keys = indexing().generateNKeysBetween(detail::lastKey(current), std::nullopt,
                                              static_cast<int>(proxies.size()));
  CustomProxyList keyed = proxies;
  for (std::size_t i = 0; i < keyed.size(); ++i) keyed[i].order = keys[i];
  CustomProxyList next = current;
  next.insert(next.end(), keyed.begin(), keyed.end());
  db::Database* db = &database();
  optimistic(std::move(next), [db, added = rows(keyed)] {
    return db->run([added](sql::Connection& c) {
      sql::Batch batch;
      db::CustomProxiesDao::putAllWithBatch(batch, added);
      batch.run(c);
    });
  });
}

void CustomProxies::setAll(const CustomProxyList& proxies) {
  // The given list replaces the whole order, so each entry gets a new key and the old ones are
  // ignored.
  auto keys = indexing().generateNKeys(static_cast<int>(proxies.size()));
  CustomProxyList keyed = proxies;
  std::set<std::int64_t> kept;
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    keyed[i].order = keys[i];
    kept.insert(keyed[i].id);
  }
  // Held proxies absent from the new list. Holding 1, 2, 3 and being given 3, 1 leaves 2 to
  // delete.
  std::set<std::int64_t> dropped;
  for (const auto& p : value())
    if (!kept.count(p.id)) dropped.insert(p.id);
  db::Database* db = &database();
  // `keyed` is passed as a copy because rows(keyed) reads it in the same call, and arguments have
  // no fixed order of evaluation.
  optimistic(keyed, [db, all = rows(keyed), dropped] {
    // Writes and deletions share a transaction, so a failure cannot leave the new rows stored
    // beside the dropped ones.
    return db->transaction([all, dropped](sql::Connection& c) {
      sql::Batch batch;
      db::CustomProxiesDao::putAllWithBatch(batch, all);
      batch.run(c);
      db::CustomProxiesDao::delAll(c, dropped);
    });
  });
}

// Ids that are not held change nothing in the list.
void CustomProxies::delAll(const std::set<std::int64_t>& ids) {
  CustomProxyList next;
  for (const auto& p : value())
    if (!ids.count(p.id)) next.push_back(p);
  db::Database* db = &database();
  optimistic(std::move(next), [db, ids] { return db->customProxiesDao().delAll(ids); });
}

// Both positions must be valid indexes: moved[to] is not range checked.
void CustomProxies::order(std::size_t from, std::size_t to) {
  CustomProxyList moved = copyAndReorder(value(), from, to);
  // Neighbours are looked up after the move, so they are those of the new place. Moving A to the
  // end of A, B, C gives B, C, A, and A's key is made to follow C's; only A's row is written.
  auto [previous, following] = detail::neighbourKeys(moved, to);
  moved[to].order = indexing().generateKeyBetween(previous, following);
  db::Database* db = &database();
  optimistic(moved, [db, row = db::toRow(moved[to])] {
    return db->customProxiesDao().order(*row.order, row);
  });
}

}  // namespace tw
