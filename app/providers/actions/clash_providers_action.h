// ClashProvidersAction: making sure the rule-set file the core reads exists, and compiling new
// rule-set content through a staging copy that never replaces the cache until the core accepts it.
#pragma once

#include <string>

#include "models/app/clash_provider.h"
#include "providers/actions/action_base.h"
#include "providers/actions/rule_set_services.h"

namespace tw {

class ClashProvidersAction : public ActionBase {
 public:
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
};

extern const state::NotifierProvider<ClashProvidersAction> clashProvidersActionProvider;

// Binds the set-up's rule-provider preparation to this action.
void bindProvidersPorts(ActionPorts& ports, state::Container& container);

}  // namespace tw
