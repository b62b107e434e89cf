// What the running core must be told and when: live updates, re-applications, VPN options, suspend,
// system DNS.
#pragma once

#include <string>
#include <vector>

#include "models/app/update_params.h"
#include "models/app/vpn_options.h"
#include "models/clash/patch_clash_config.h"
#include "platform/state/async_provider.h"
#include "platform/state/provider.h"

namespace tw {

// The settings that need the profile to be applied again.
struct SetupPatch {
  bool appendSystemDns = false;
  bool bypassPrivateRoute = false;
  PatchClashConfig patchConfig;  // the patch's setup-only part
  bool operator==(const SetupPatch&) const = default;
};

// Settings a running core takes live: changes go to the debounced config update.
extern const state::Provider<UpdateParams> updateParamsProvider;
// Changes go to the debounced profile application (forced when the test URL changed).
extern const state::Provider<SetupPatch> setupPatchProvider;
// The TUN routes minus the excluded ones, on a worker; recomputed only when the two route lists
// or bypassPrivateRoute change. Lives as long as the container.
extern const state::AsyncProvider<std::vector<std::string>> vpnRouteAddressProvider;
// The options the core's listeners start with. Lives as long as the container.
extern const state::AsyncProvider<VpnOptions> vpnOptionsProvider;
// The proxy is switched on.
extern const state::Provider<bool> isStartProvider;
// The current Wi-Fi is one of the excluded SSIDs; false off Wi-Fi.
extern const state::Provider<bool> suspendProvider;
// Set the system DNS: the setting is on, not safe mode, the proxy on with TUN enabled and
// authorised.
extern const state::Provider<bool> shouldPatchSystemDnsProvider;

}  // namespace tw
