// Support tickets kept by the service: a staff reply, for tests and demos.
#pragma once

#include "gateway_state.h"

#include <string>

namespace tw::gateway_standin {

void staffReply(GatewayState& state, const std::string& ticketId, const std::string& message);

}  // namespace tw::gateway_standin
