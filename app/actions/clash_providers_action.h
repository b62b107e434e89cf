// ClashProvidersAction: making sure the rule-set file the core reads exists, compiling new
// rule-set content through a staging copy that never replaces the cache until the core accepts
// it, storing providers against edits made meanwhile, and the profiles that refer to them.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "models/app/clash_provider.h"
#include "models/app/profile.h"
#include "actions/action_base.h"
#include "actions/rule_set_services.h"

namespace tw {

// What a name refers to: a rule set (rules, overrides) or a proxy provider (groups' `use`).
enum class ReferenceKind { rule, proxy };

class ClashProvidersAction : public ActionBase {
 public:
  // Stores the provider (fetching or compiling first), then reloads it in the core or applies
  // the current profile again when it refers to it. A deletion or URL change made during the
  // slow step wins: nothing is stored and the fresh cache files go.
  async::Future<ClashProvider> putProvider(ClashProvider provider,
                                           std::optional<std::string> content = std::nullopt,
                                           std::optional<ClashProvider> previous = std::nullopt,
                                           bool refresh = false);
  // Removes the row at once and the cache files; nothing is applied again.
  void delProvider(const ClashProvider& provider);
  async::Future<std::vector<Profile>> profilesUsing(const ClashProvider& provider);
  // In the order of the profile list.
  async::Future<std::vector<Profile>> profilesReferencing(ReferenceKind kind, std::string name);
  async::Future<void> applyIfReferenced(ReferenceKind kind, std::set<std::string> names,
                                        bool force);
  async::Future<void> applyIfProxiesNamed(std::set<std::string> names);

  // Never fails: on a failure it logs and returns the provider unchanged.
  async::Future<ClashProvider> prepare(ClashProvider provider);
  // The provider with the behavior and format the core found; the cache files change only
  // when the core accepted the content.
  async::Future<ClashProvider> compileContent(ClashProvider provider, std::string content);
  // Deletes the source and the compiled cache files.
  void clearCache(const ClashProvider& provider) const;

 private:
  async::Future<ClashProvider> compile(ClashProvider provider, bool download);
  RuleSetServices& services() const { return *read(ruleSetServicesProvider); }
  async::Future<std::optional<ClashProvider>> stored(int64_t id) const;
  async::Future<bool> isReferenced(int64_t profileId, ReferenceKind kind,
                                   std::set<std::string> names) const;
  std::optional<int64_t> currentCustomProfileId() const;
  async::Future<void> reloadIfReferenced(ClashProvider provider);
};

extern const state::NotifierProvider<ClashProvidersAction> clashProvidersActionProvider;

// Binds the set-up's rule-provider preparation to this action.
void bindProvidersPorts(ActionPorts& ports, state::Container& container);

}  // namespace tw
