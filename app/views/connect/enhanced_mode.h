// Enhanced mode (the core's TUN mode) switched on or off, with the user's consent asked once
// before the system's authorization is first needed.
#pragma once

#include "platform/async/future.h"
#include "platform/state/container.h"
#include "views/connect/connect_message.h"

namespace tw::connect {

// Completes when the setting is written or the user declined; the authorization itself follows
// when the actions next set up the core with the new patch.
async::Future<void> setEnhancedMode(state::Container& container, bool on, AskMessage ask);

}  // namespace tw::connect
