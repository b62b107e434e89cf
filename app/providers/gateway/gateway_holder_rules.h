// The building blocks of the gateway's data holders: their retry rule, expiry timers and the
// signed-in flag they follow.
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

#include "gateway/gateway_client.h"
#include "platform/state/ref.h"
#include "platform/state/retry_rule.h"

namespace tw {

// An unreachable gateway is tried again after 2 s, 4 s and 8 s; every other failure, and a fourth
// one, is published at once.
std::optional<state::Duration> gatewayRetry(int retryCount, std::exception_ptr error);

// In a build: arms, once the load succeeded, a one-shot timer that invalidates the holder; a
// rebuild or the disposal first cancels it.
std::function<void(std::chrono::milliseconds)> expireAfter(state::Ref& ref);

// In a build: the session's signed-in flag, watched alone.
bool watchSignedIn(state::Ref& ref);
// The process's client, read (not watched).
gateway::GatewayClient& gatewayClientOf(state::Ref& ref);

}  // namespace tw
