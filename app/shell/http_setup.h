// installHttpOverrides: the client's own HTTP follows the core (proxy, core CA roots, certificate
// switch).
#pragma once

#include <filesystem>

#include "desktop/http_overrides.h"
#include "platform/async/future.h"
#include "platform/state/container.h"

namespace tw {

// The CA bundle that comes with the core, beside the executable.
std::filesystem::path coreCaBundlePath(const std::filesystem::path& executableDir);

// What the proxy decision reads of the container: the run and suspend state, the mixed port and
// the proxy authentication.
desktop::ProxyReader coreProxyReader(state::Container& container);

// Every Qt network client of the process asks the core's proxy decision from now on, and the
// download client also takes the user agent and the certificate switch from the settings.
void installHttpOverrides(state::Container& container);

}  // namespace tw
