/*
 * Holds one custom profile's dialer map. A watched query feeds it; both edits publish the new map
 * first and write it afterwards, and a failed write puts the old map back unless a later publish
 * has replaced it.
 */
#include "providers/database/dialers_provider.h"

#include "database/query_map.h"
#include "platform/sql/batch.h"

namespace tw {

const state::Family<std::int64_t, state::AsyncNotifierProvider<ProxyDialers>> proxyDialersProvider =
    state::asyncNotifierFamily<ProxyDialers, std::int64_t>(
        "proxyDialersProvider", state::Lifetime::autoDispose, state::noRetry);

async::Future<DialerTargets> ProxyDialers::build(state::Ref& ref) {
  const std::int64_t id = profileId_;
  return settled(ref, [id](db::Database& db) {
    return db::mapQuery(db, db.proxyDialersDao().query(id),
                        [](const db::ProxyDialersDao::Dialers& rows) {
                          DialerTargets out;
                          for (const auto& d : rows) out[d.proxyId] = d.target;
                          return out;
                        });
  });
}

void ProxyDialers::set(std::int64_t proxyId, std::optional<std::string> target) {
  DialerTargets next = value();
  if (target) {
    next[proxyId] = *target;
  } else {
    // Erasing an absent id leaves the map as it was, yet the write below still runs.
    next.erase(proxyId);
  }
  db::Database* db = &database();
  optimistic(std::move(next), [db, pid = profileId_, proxyId, target] {
    return db->proxyDialersDao().set(pid, proxyId, target);
  });
}

void ProxyDialers::setAll(DialerTargets dialers) {
  db::Database* db = &database();
  optimistic(dialers, [db, pid = profileId_, dialers] {
    // The map is captured by value because the batch is filled on the database's worker, when this
    // call may already have returned.
    return db->run([pid, dialers](sql::Connection& c) {
      sql::Batch batch;
      db::ProxyDialersDao::setProfileDialersWithBatch(pid, batch, dialers);
      batch.run(c);
    });
  });
}

}  // namespace tw
