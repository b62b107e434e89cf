// The gateway session's secrets (its access and refresh tokens and the device key's seed), as
// the gateway client last reported them, for the by-value mask of the logs and the diagnostic.
#pragma once

#include <string>
#include <vector>

#include "platform/state/notifier.h"

namespace tw {

class GatewaySecrets : public state::Notifier<std::vector<std::string>> {
 public:
  std::vector<std::string> build(state::Ref&) override { return {}; }
};

// Empty until the session's client has loaded; set again after each sign-in, token refresh,
// sign-out and new device key.
extern const state::NotifierProvider<GatewaySecrets> gatewaySecretsProvider;

}  // namespace tw
