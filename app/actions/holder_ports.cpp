/*
 * Builds the data part of an ActionPorts from callbacks over the container's providers and a few
 * lookup helpers. Ports not assigned here keep their defaults and are left to other binders.
 */
#include "actions/holder_ports.h"

#include "actions/connect_gate.h"
#include "providers/database/profiles_provider.h"
#include "providers/setup/app_proxies_payload.h"
#include "providers/setup/core_inputs.h"
#include "providers/setup/profile_lookups.h"
#include "providers/setup/setup_state_provider.h"
#include "providers/state/proxies/selection_providers.h"

namespace tw {

ActionPorts holderPorts(state::Container& container) {
  auto* c = &container;
  ActionPorts ports;
  auto& data = ports.data;
  data.profiles = [c] { return c->read(profilesProvider); };
  data.putProfile = [c](Profile p) {
    // The returned future is ready as soon as put returns, so awaiting it tells nothing about work
    // the holder may still do afterwards.
    c->notifier(profilesProvider).put(p);
    return async::makeReadyFuture();
  };
  data.currentProfile = [c] { return c->read(currentProfileProvider); };
  data.setupState = [c](std::optional<int64_t> id) { return readSetupState(*c, id); };
  data.isStart = [c] { return c->read(isStartProvider); };
  // Lives as long as the container: the current load's options, waited for when loading.
  data.vpnOptions = [c] { return c->element(vpnOptionsProvider).settled(); };
  data.selectedMap = [c] { return c->read(selectedMapProvider); };
  data.suspended = [c] { return c->read(suspendProvider); };
  data.signedIn = sessionSignedIn(*c);
  // Needs no container: the payload comes from the given set-up state alone. With no proxies the
  // result is still an empty JSON array, not null.
  data.appProxiesPayload = [](const SetupState& s) {
    Json list = Json::array();
    for (auto& proxy : appProxiesPayload(s.appProxies, s.proxyDialers, s.proxyGroups))
      list.push_back(std::move(proxy));
    return list;
  };
  return ports;
}

}  // namespace tw
