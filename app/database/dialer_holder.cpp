/*
 * Shows one profile's dialers as a map and applies edits to that map together with the matching
 * database write.
 */
#include "database/dialer_holder.h"

#include "database/database.h"

namespace tw::db {

namespace {
DialerMap toMap(const ProxyDialersDao::Dialers& rows) {
  DialerMap out;
  for (const auto& d : rows) out[d.proxyId] = d.target;
  return out;
}
}  // namespace

ProxyDialers::ProxyDialers(Database& db, std::int64_t profileId) : db_(db), profileId_(profileId) {
  settled(db.proxyDialersDao().query(profileId), toMap);
}

void ProxyDialers::set(std::int64_t proxyId, std::optional<std::string> target) {
  // Edits a copy, so the current value stays whole until optimistic receives the new map.
  DialerMap next = value();
  if (target) {
    next[proxyId] = *target;
  } else {
    next.erase(proxyId);
  }
  optimistic(std::move(next), [this, proxyId, target] {
    return db_.proxyDialersDao().set(profileId_, proxyId, target);
  });
}

void ProxyDialers::setAll(DialerMap dialers) {
  optimistic(dialers, [this, dialers] {
    // The inner lambda runs on the worker, so it takes the profile id by value instead of reading
    // the holder.
    return db_.run([pid = profileId_, dialers](sql::Connection& c) {
      sql::Batch batch;
      ProxyDialersDao::setProfileDialersWithBatch(pid, batch, dialers);
      batch.run(c);
    });
  });
}

}  // namespace tw::db
