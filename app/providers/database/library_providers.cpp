/*
 * Keeps the three library lists in step with their tables. Each holder's build watches a query,
 * and each edit derives a new list from the current one, publishes it and then writes the matching
 * change. The small templates above the holders do the list work and never touch the database.
 * Renaming a rule provider is the exception to the plain path: its write goes through Profiles, so
 * that custom profiles and the provider row change together.
 */
#include "providers/database/library_providers.h"

#include <algorithm>

#include "common/list_ext.h"
#include "database/clash_providers_dao.h"
#include "database/icons_dao.h"
#include "database/profiles_dao.h"
#include "database/rules_dao.h"
#include "database/scripts_dao.h"
#include "models/clash/references.h"
#include "providers/database/profiles_provider.h"

namespace tw {

namespace {

// Replaces the entry with the record's id in place, or appends it.
template <class T>
std::vector<T> putOrAppend(std::vector<T> list, const T& item) {
  auto it = std::find_if(list.begin(), list.end(), [&](const T& x) { return x.id == item.id; });
  if (it != list.end()) {
    *it = item;
  } else {
    list.push_back(item);
  }
  return list;
}

template <class T>
bool listed(const std::vector<T>& list, std::int64_t id) {
  return std::any_of(list.begin(), list.end(), [&](const T& x) { return x.id == id; });
}

template <class T>
std::vector<T> without(const std::vector<T>& list, std::int64_t id) {
  std::vector<T> out;
  for (const auto& x : list)
    if (x.id != id) out.push_back(x);
  return out;
}

// The moved list, each entry's order its index; `changed` gets the entries that were renumbered.
template <class T>
std::vector<T> renumbered(const std::vector<T>& list, std::size_t oldIndex, std::size_t newIndex,
                          std::vector<T>& changed) {
  std::vector<T> moved = copyAndReorder(list, oldIndex, newIndex);
  // Runs after the move, so the final index decides. Moving the last of orders 0, 1, 2 to the
  // front gives 2, 0, 1, and all three are renumbered; an entry already at its index stays out of
  // the write.
  for (std::size_t i = 0; i < moved.size(); ++i) {
    auto index = static_cast<std::int64_t>(i);
    if (moved[i].order == index) continue;
    moved[i].order = index;
    changed.push_back(moved[i]);
  }
  return moved;
}

}  // namespace

const state::AsyncNotifierProvider<Scripts> scriptsProvider(
    "scriptsProvider", state::Lifetime::autoDispose, [] { return std::make_shared<Scripts>(); },
    state::noRetry);
const state::AsyncNotifierProvider<ClashProviders> clashProvidersProvider(
    "clashProvidersProvider", state::Lifetime::autoDispose,
    [] { return std::make_shared<ClashProviders>(); }, state::noRetry);
const state::AsyncNotifierProvider<IconSets> iconSetsProvider(
    "iconSetsProvider", state::Lifetime::keepAlive, [] { return std::make_shared<IconSets>(); },
    state::noRetry);

async::Future<ScriptList> Scripts::build(state::Ref& ref) {
  return settled(ref, [](db::Database& db) { return db.scriptsDao().query(); });
}

void Scripts::put(const Script& script) {
  db::Database* db = &database();
  optimistic(putOrAppend(value(), script), [db, script] { return db->scriptsDao().put(script); });
}

void Scripts::del(std::int64_t id) {
  ScriptList current = value();
  if (!listed(current, id)) return;
  db::Database* db = &database();
  // The empty continuation drops the int that remove yields, because a write must return a future
  // without a value.
  optimistic(without(current, id),
             [db, id] { return db->scriptsDao().remove(id).then([](int) {}); });
}

void Scripts::order(std::size_t oldIndex, std::size_t newIndex) {
  ScriptList changed;
  ScriptList moved = renumbered(value(), oldIndex, newIndex, changed);
  db::Database* db = &database();
  // Only the renumbered scripts are written, while the published list holds them all.
  optimistic(std::move(moved), [db, changed] { return db->scriptsDao().putAll(changed); });
}

async::Future<ClashProviderList> ClashProviders::build(state::Ref& ref) {
  return settled(ref, [](db::Database& db) { return db.clashProvidersDao().query(); });
}

void ClashProviders::put(const ClashProvider& provider) {
  const ClashProviderList current = value();
  auto found = std::find_if(current.begin(), current.end(),
                            [&](const ClashProvider& p) { return p.id == provider.id; });
  // A provider not yet in the list is no rename, since nothing can refer to it through an earlier
  // label held here.
  const bool renamed = found != current.end() && found->label != provider.label;
  ClashProviderList next = putOrAppend(current, provider);
  db::Database* db = &database();
  if (!renamed) {
    optimistic(std::move(next), [db, provider] { return db->clashProvidersDao().put(provider); });
    return;
  }
  // The write is tracked twice, by this holder and by Profiles, so both hold back query events
  // until the shared transaction ends.
  Profiles& profiles = container().notifier(profilesProvider);
  // The old label is copied into the closure because found points into current, which is gone once
  // this call returns.
  optimistic(std::move(next), [&profiles, provider, from = found->label] {
    return profiles.rewriteCustom([provider, from](sql::Connection& c) {
      // The ids are read inside the transaction, so the rules and the overrides are changed for
      // the same set of profiles.
      const auto ids = db::ProfilesDao::customIds(c);
      db::RulesDao::renameRuleProvider(c, ids, provider.label, from);
      db::ClashProvidersDao::put(c, provider);
      const NameRenames renames{{from, provider.label}};
      db::ProfileRewrites out;
      for (std::int64_t id : ids) {
        // rewriteCustom applies this function to the copy it stores and again to the list
        // published by then, so it must depend only on its argument and its captured values. With
        // a rename from "ads" to "block", overrides naming "ads" come back naming "block".
        out[id] = [renames](const Profile& p) {
          Profile copy = p;
          copy.overrides = renamedRuleSets(p.overrides, renames);
          return copy;
        };
      }
      // Nothing is written to the profile rows here; rewriteCustom applies the returned functions
      // and stores the profiles that differ, still within this transaction.
      return out;
    });
  });
}

void ClashProviders::del(std::int64_t id) {
  ClashProviderList current = value();
  if (!listed(current, id)) return;
  db::Database* db = &database();
  optimistic(without(current, id),
             [db, id] { return db->clashProvidersDao().remove(id).then([](int) {}); });
}

void ClashProviders::order(std::size_t oldIndex, std::size_t newIndex) {
  ClashProviderList changed;
  ClashProviderList moved = renumbered(value(), oldIndex, newIndex, changed);
  db::Database* db = &database();
  optimistic(std::move(moved), [db, changed] { return db->clashProvidersDao().putAll(changed); });
}

async::Future<IconSetList> IconSets::build(state::Ref& ref) {
  return settled(ref, [](db::Database& db) { return db.iconSetsDao().query(); });
}

void IconSets::put(const IconSet& set) {
  db::Database* db = &database();
  optimistic(putOrAppend(value(), set), [db, set] { return db->iconSetsDao().put(set); });
}

void IconSets::del(std::int64_t id) {
  db::Database* db = &database();
  optimistic(without(value(), id),
             [db, id] { return db->iconSetsDao().remove(id).then([](int) {}); });
}

void IconSets::order(std::size_t oldIndex, std::size_t newIndex) {
  IconSetList changed;
  IconSetList moved = renumbered(value(), oldIndex, newIndex, changed);
  db::Database* db = &database();
  optimistic(std::move(moved), [db, changed] { return db->iconSetsDao().putAll(changed); });
}

}  // namespace tw
