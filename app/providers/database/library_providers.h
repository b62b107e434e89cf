// Scripts, rule providers and icon sets: the user's library lists, ordered by a plain position.
#pragma once

#include <cstdint>
#include <vector>

#include "models/app/clash_provider.h"
#include "models/app/icon_set.h"
#include "models/app/script.h"
#include "providers/database/optimistic_notifier.h"

namespace tw {

using ScriptList = std::vector<Script>;
using ClashProviderList = std::vector<ClashProvider>;
using IconSetList = std::vector<IconSet>;

// put replaces in place or appends (the record's own order stays); del of an id not listed
// does nothing; order(old, new) moves one entry and renumbers the entries whose order is not
// their index, in one batch.
class Scripts : public OptimisticNotifier<ScriptList> {
 public:
  async::Future<ScriptList> build(state::Ref& ref) override;
  void put(const Script& script);
  // The script's file is the caller's to delete.
  void del(std::int64_t id);
  void order(std::size_t oldIndex, std::size_t newIndex);
};

// A new label is carried, in one transaction on the profiles' chain, into the rules and the
// overrides' rule-set names of every custom profile; global rules and other profiles keep it.
class ClashProviders : public OptimisticNotifier<ClashProviderList> {
 public:
  async::Future<ClashProviderList> build(state::Ref& ref) override;
  void put(const ClashProvider& provider);
  // Rules and overrides that name the provider keep the name; the cache files stay.
  void del(std::int64_t id);
  void order(std::size_t oldIndex, std::size_t newIndex);
};

class IconSets : public OptimisticNotifier<IconSetList> {
 public:
  async::Future<IconSetList> build(state::Ref& ref) override;
  void put(const IconSet& set);
  // Publishes and deletes even when no listed set has the id.
  void del(std::int64_t id);
  void order(std::size_t oldIndex, std::size_t newIndex);
};

// Scripts and rule providers are released when unwatched; icon sets live with the container.
extern const state::AsyncNotifierProvider<Scripts> scriptsProvider;
extern const state::AsyncNotifierProvider<ClashProviders> clashProvidersProvider;
extern const state::AsyncNotifierProvider<IconSets> iconSetsProvider;

}  // namespace tw
