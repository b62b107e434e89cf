// The client's own secrets that its log lines may spell out, for masking a log wherever it is
// shown or leaves the program.
#pragma once

#include "base/secret_mask.h"
#include "platform/state/async_provider.h"

namespace tw {

// The controller secret, the proxy password, the WebDAV password, the subscription URLs and
// their credentials, those of the WebDAV address, the gateway's tokens and device key seed, and
// those of every profile's proxies (the core quotes a proxy's definition when it refuses one):
// the one list the logs page, the log export and the support diagnostic mask. Rebuilt when a
// setting or the profile library changes; a profile file is read again when its record changes (an
// update stamps it). The files are read and parsed on a worker: until the mask is loaded, whoever
// shows or writes a line waits for it.
extern const state::AsyncProvider<SecretMask> logSecretsProvider;

}  // namespace tw
