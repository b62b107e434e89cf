/*
 * Changes the selection in the chosen group, then in GLOBAL under whichever name globalChoiceOf
 * finds there.
 */
#include "views/shared/node_choice.h"

#include "actions/proxies_action.h"
#include "providers/app/runtime_providers.h"
#include "views/shared/node_picker.h"

namespace tw::connect {

void chooseNode(state::Container& container, const std::string& groupName,
                const std::string& proxyName) {
  auto& proxies = container.notifier(proxiesActionProvider);
  proxies.changeProxyDebounce(groupName, proxyName);
  const auto global = lines::globalChoiceOf(container.read(groupsProvider), proxyName, groupName);
  // None when the choice was made in GLOBAL itself, so that group is not changed twice.
  if (global) proxies.changeProxyDebounce("GLOBAL", *global);
}

}  // namespace tw::connect
