/*
 * Turns each edit of one profile's proxy groups into a next list, worked out from the shown value,
 * and a write closure, and hands both to optimistic(). Positions are string keys made between
 * neighbouring keys, so a move or an insert leaves the other groups' keys alone. The closures hold
 * copies of the profile id and the groups rather than this notifier. A put that renames a group
 * goes through Profiles::rewriteCustom to take its turn among the profile writes; the other edits
 * go straight to the database.
 */
#include "providers/database/proxy_groups_provider.h"

#include <algorithm>
#include <chrono>

#include "base/indexing.h"
#include "common/list_ext.h"
#include "database/icons_dao.h"
#include "database/proxy_groups_dao.h"
#include "database/proxy_renames.h"
#include "database/query_map.h"
#include "models/clash/references.h"
#include "platform/sql/batch.h"
#include "providers/database/order_keys.h"
#include "providers/database/profiles_provider.h"

namespace tw {

namespace {

std::int64_t nowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

const state::Family<std::int64_t, state::AsyncNotifierProvider<ProxyGroups>> proxyGroupsProvider =
    state::asyncNotifierFamily<ProxyGroups, std::int64_t>(
        "proxyGroupsProvider", state::Lifetime::autoDispose, state::noRetry);
const state::Family<std::int64_t, state::AsyncNotifierProvider<ProfileGroupsCount>>
    profileGroupsCountProvider = state::asyncNotifierFamily<ProfileGroupsCount, std::int64_t>(
        "profileGroupsCountProvider", state::Lifetime::autoDispose, state::noRetry);
const state::AsyncNotifierProvider<CustomGroupNames> customGroupNamesProvider(
    "customGroupNamesProvider", state::Lifetime::autoDispose,
    [] { return std::make_shared<CustomGroupNames>(); }, state::noRetry);

async::Future<ProxyGroupList> ProxyGroups::build(state::Ref& ref) {
  const std::int64_t id = profileId_;
  return settled(
      ref, [id](db::Database& db) { return db.proxyGroupsDao().query(id); },
      /*publishErrors=*/true);
}

bool ProxyGroups::put(const ProxyGroup& group) {
  const ProxyGroupList current = value();
  auto found = std::find_if(current.begin(), current.end(),
                            [&](const ProxyGroup& g) { return g.id == group.id; });
  // Checked before anything is published. The id comparison lets a group be saved again under its
  // own name; only a different group with that name refuses the put.
  for (const auto& g : current)
    if (g.name == group.name && g.id != group.id) return false;
  std::optional<std::string> oldName;
  // Stays empty for a new group and for an edit that keeps the name, which selects the plain
  // transaction below.
  if (found != current.end() && found->name != group.name) oldName = found->name;
  std::optional<std::string> icon;
  if (group.icon && !group.icon->empty()) icon = group.icon;

  ProxyGroupList next = current;
  if (oldName) {
    const NameRenames renames{{*oldName, group.name}};
    // The old name is replaced across the list before the edited group takes its slot, so that
    // group ends up exactly as the caller passed it.
    for (auto& g : next) g = renamedProxies(g, renames);
  }
  ProxyGroup stored = group;
  if (found == current.end()) {
    // A new group's own order is dropped here, while a replaced group keeps the order the caller
    // gave.
    stored.order = indexing().generateKeyBetween(detail::lastKey(current), std::nullopt);
    next.push_back(stored);
  } else {
    // found points into current; next has the same positions, so the offset holds for both.
    next[static_cast<std::size_t>(found - current.begin())] = stored;
  }

  const std::int64_t pid = profileId_;
  const std::int64_t now = nowMillis();
  auto writeStep = [stored, pid, icon, now](sql::Connection& c) {
    if (icon) db::IconRecordsDao::put(c, *icon, now);
    db::ProxyGroupsDao::put(c, stored, pid);
  };
  db::Database* db = &database();
  if (!oldName) {
    optimistic(std::move(next), [db, writeStep] { return db->transaction(writeStep); });
    return true;
  }
  // This notifier may be released before the write runs, but Profiles lives as long as the
  // container, so the closure can hold it by reference.
  Profiles& profiles = container().notifier(profilesProvider);
  optimistic(std::move(next), [&profiles, writeStep, pid, from = *oldName, to = group.name] {
    return profiles.rewriteCustom([writeStep, pid, from, to](sql::Connection& c) {
      db::ProfileRewrites out;
      // The rename goes over the stored profile first and the group is written last, so its row
      // holds what the caller gave.
      if (auto rewrite = db::renameProxyIn(c, pid, to, from, /*group=*/true))
        out[pid] = std::move(*rewrite);
      writeStep(c);
      return out;
    });
  });
  return true;
}

void ProxyGroups::setAll(const ProxyGroupList& groups) {
  auto keys = indexing().generateNKeys(static_cast<int>(groups.size()));
  ProxyGroupList keyed = groups;
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    keyed[i].profileId = profileId_;
    keyed[i].order = keys[i];
  }
  db::Database* db = &database();
  optimistic(keyed, [db, keyed, pid = profileId_] {
    return db->run([keyed, pid](sql::Connection& c) {
      sql::Batch batch;
      db::ProxyGroupsDao::setProfileGroupsWithBatch(pid, batch, keyed);
      batch.run(c);
    });
  });
}

void ProxyGroups::delAll(const std::set<std::int64_t>& ids) {
  ProxyGroupList next;
  for (const auto& g : value())
    if (!ids.count(g.id)) next.push_back(g);
  db::Database* db = &database();
  optimistic(std::move(next), [db, ids] { return db->proxyGroupsDao().delAll(ids); });
}

void ProxyGroups::order(std::size_t from, std::size_t to) {
  ProxyGroupList moved = copyAndReorder(value(), from, to);
  // Neighbours come from the reordered list. With keys a0, a1, a2, moving 0 to 2 gives a1, a2, a0,
  // so the new key lies after a2 with no upper bound.
  auto [previous, following] = detail::neighbourKeys(moved, to);
  moved[to].order = indexing().generateKeyBetween(previous, following);
  db::Database* db = &database();
  // The list is copied, not moved, because the capture reads moved[to] and the evaluation order of
  // arguments is not fixed.
  optimistic(moved, [db, pid = profileId_, group = moved[to]] {
    return db->proxyGroupsDao().order(pid, *group.order, group);
  });
}

void ProxyGroups::insertAfterEach(const std::map<std::int64_t, ProxyGroup>& anchored) {
  const ProxyGroupList current = value();
  ProxyGroupList next, inserted;
  for (std::size_t i = 0; i < current.size(); ++i) {
    next.push_back(current[i]);
    auto it = anchored.find(current[i].id);
    if (it == anchored.end()) continue;
    ProxyGroup added = it->second;
    // The bounds come from current, not from the growing next, and an id has one entry in the map,
    // so each gap gets at most one new key.
    added.order =
        indexing().generateKeyBetween(detail::keyAt(current, i), detail::keyAt(current, i + 1));
    next.push_back(added);
    inserted.push_back(added);
  }
  // Empty when no anchor is in the list; then nothing is published or written.
  if (inserted.empty()) return;
  db::Database* db = &database();
  optimistic(std::move(next), [db, inserted, pid = profileId_] {
    return db->transaction([inserted, pid](sql::Connection& c) {
      for (const auto& g : inserted) db::ProxyGroupsDao::put(c, g, pid);
    });
  });
}

sql::Query<std::int64_t> ProfileGroupsCount::query(db::Database& db) {
  return db.proxyGroupsDao().profileGroupsCount(profileId_);
}

sql::Query<std::set<std::string>> CustomGroupNames::query(db::Database& db) {
  return db::mapQuery(db, db.proxyGroupsDao().names(), [](const std::vector<std::string>& names) {
    // Names shared by several profiles collapse into one entry.
    return std::set<std::string>(names.begin(), names.end());
  });
}

}  // namespace tw
