// The application's own holders bound to the managers' watches, for the shell root that builds the
// managers.
#pragma once

#include "manager/core_manager.h"
#include "manager/proxy_manager.h"

namespace tw {

// updateParamsProvider, setupPatchProvider and globalRulesProvider.
CoreManagerWatches appCoreManagerWatches(state::Container& container);
// proxyStateProvider.
ProxyManager::Listen appProxyStateListen(state::Container& container);

}  // namespace tw
