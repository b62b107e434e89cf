// The client's own secrets that its log lines may spell out, for masking a log wherever it is
// shown or leaves the program.
#pragma once

#include "base/secret_mask.h"
#include "platform/state/provider.h"

namespace tw {

// The controller secret, the proxy password, the credentials in subscription URLs and those of
// every profile's proxies (the core quotes a proxy's definition when it refuses one). Rebuilt
// when a setting or the profile library changes; a profile file is read again when its record
// changes (an update stamps it).
extern const state::Provider<SecretMask> logSecretsProvider;

}  // namespace tw
