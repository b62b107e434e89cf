// The gateway session's profile library over the profile actions: update with the loading mark,
// and the profile action's deletion.
#pragma once

#include <memory>

#include "platform/state/container.h"
#include "providers/gateway/gateway_providers.h"

namespace tw {

std::shared_ptr<const GatewayProfileLibrary> actionsProfileLibrary(state::Container& container);

}  // namespace tw
