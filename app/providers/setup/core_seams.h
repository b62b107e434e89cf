// The start-up overrides that connect the custom-profile and set-up holders to the core controller.
#pragma once

#include <vector>

#include "platform/state/detail/provider_base.h"

namespace tw {

namespace core {
class CoreController;
}

// profileOutboundsFetchProvider (getProfileOutbounds), proxyValidatorProvider (validateProxies),
// filterValidatorProvider (validateFilters) and shareLinkCodecProvider (encodeShareLinks,
// decodeShareLinks) bound to the controller, which must outlive the container.
std::vector<state::Override> coreSeamOverrides(core::CoreController& controller);

}  // namespace tw
