/*
 * Binds the application's providers to the watch types the core and proxy managers take, so those
 * managers need not name the providers; the container must outlive the watches that refer to it.
 */
#include "manager/app_watches.h"

#include "providers/database/rules_providers.h"
#include "providers/setup/core_inputs.h"
#include "providers/state/proxies/selection_providers.h"

namespace tw {

CoreManagerWatches appCoreManagerWatches(state::Container& container) {
  CoreManagerWatches w;
  w.updateParams = watchValue(container, updateParamsProvider);
  w.setupPatch = watchSetupPatch(container, setupPatchProvider);
  w.globalRules = watchGlobalRules(container, globalRulesProvider);
  return w;
}

ProxyManager::Listen appProxyStateListen(state::Container& container) {
  return ProxyManager::listenTo(container, proxyStateProvider);
}

}  // namespace tw
