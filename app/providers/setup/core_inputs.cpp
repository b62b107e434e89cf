/*
 * Derives the values that configure the core from the settings holders: live update parameters,
 * the part that needs a new set-up, TUN routes, VPN options and three on/off conditions. Most
 * lookups pass a selector that picks out the few fields used, so a change to another field of the
 * same settings record leaves the result as it is. The routes and the VPN options are asynchronous
 * and chained: the options finish after the routes arrive. The other providers compute at once
 * from what they watch.
 */
#include "providers/setup/core_inputs.h"

#include <algorithm>
#include <utility>

#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw {

namespace {

// The settings behind the VPN options, copied out before the wait for the routes. The routes are
// the one input not held here, since they arrive later.
struct VpnInputs {
  bool authenticated = false;
  std::vector<std::string> bypassDomain;
  int64_t mixedPort = 0;
  Tun tun;
  VpnProps vpn;
  bool safeMode = false;
};

// Safe mode clears enable and systemProxy but leaves the rest filled in: with vpn.enable true and
// safeMode true, enable is false while port, mtu and stack still carry the settings. The system
// proxy is also left off when the proxy has credentials.
VpnOptions vpnOptionsOf(const VpnInputs& in, std::vector<std::string> routes) {
  VpnOptions o;
  o.enable = in.vpn.enable && !in.safeMode;
  o.port = in.mixedPort;
  o.ipv6 = in.vpn.ipv6;
  o.dnsHijacking = in.vpn.dnsHijacking;
  o.accessControlProps = in.vpn.accessControlProps;
  o.allowBypass = in.vpn.allowBypass;
  o.systemProxy = in.vpn.systemProxy && !in.authenticated && !in.safeMode;
  o.bypassDomain = in.bypassDomain;
  o.stack = std::string(Enum<TunStack>::name(in.tun.stack));
  o.routeAddress = std::move(routes);
  o.mtu = in.tun.mtu;
  o.congestionController = in.tun.congestionController;
  return o;
}

// All watches are made in the synchronous part, so each setting is a dependency before the future
// is returned. The continuation works on copies and does not touch ref.
async::Future<VpnOptions> buildVpnOptions(state::Ref& ref) {
  VpnInputs in;
  auto network = ref.watch(networkSettingProvider, [](const NetworkProps& n) {
    // Just the presence of credentials is selected, so replacing one password with another gives
    // the same pair.
    return std::make_pair(!n.authentication.credentials().empty(), n.bypassDomain);
  });
  in.authenticated = network.first;
  in.bypassDomain = std::move(network.second);
  auto patch = ref.watch(patchClashConfigProvider, [](const PatchClashConfig& p) {
    return std::make_pair(p.mixedPort, p.tun);
  });
  in.mixedPort = patch.first;
  in.tun = std::move(patch.second);
  in.vpn = ref.watch(vpnSettingProvider);
  in.safeMode = ref.watch(safeModeProvider);
  // The continuation takes its own copy of in, because the local is gone by the time the routes
  // are there.
  return state::watchFuture(ref, vpnRouteAddressProvider)
      .then([in](const std::vector<std::string>& routes) { return vpnOptionsOf(in, routes); });
}

}  // namespace

const state::Provider<UpdateParams> updateParamsProvider(
    "updateParamsProvider", state::Lifetime::autoDispose, [](state::Ref& ref) {
      const auto auth =
          ref.watch(networkSettingProvider, [](const NetworkProps& n) { return n.authentication; });
      const bool check = ref.watch(appSettingProvider,
                                   [](const AppSettingProps& a) { return a.checkCertificate; });
      return ref.watch(patchClashConfigProvider,
                       [credentials = auth.credentials(), check](const PatchClashConfig& p) {
                         // The parameter is the inverse of the setting: checkCertificate true is
                         // passed as false.
                         return p.toUpdateParams(credentials, !check);
                       });
    });

// SetupPatch compares by value over its three fields, so a patch edit that setupOnly() leaves out
// yields an equal patch.
const state::Provider<SetupPatch> setupPatchProvider(
    "setupPatchProvider", state::Lifetime::autoDispose, [](state::Ref& ref) {
      SetupPatch s;
      s.patchConfig = ref.watch(patchClashConfigProvider,
                                [](const PatchClashConfig& p) { return p.setupOnly(); });
      s.appendSystemDns = ref.watch(networkSettingProvider,
                                    [](const NetworkProps& n) { return n.appendSystemDns; });
      s.bypassPrivateRoute = ref.watch(networkSettingProvider,
                                       [](const NetworkProps& n) { return n.bypassPrivateRoute; });
      return s;
    });

const state::AsyncProvider<std::vector<std::string>> vpnRouteAddressProvider(
    "vpnRouteAddressProvider", state::Lifetime::keepAlive, [](state::Ref& ref) {
      // Only the two route lists count: every other TUN field stays at its default.
      const Tun routes = ref.watch(patchClashConfigProvider, [](const PatchClashConfig& p) {
        // Starting from a default Tun makes the selected value equal before and after an edit of,
        // say, the stack or the MTU, so such an edit does not compute the routes again.
        Tun t;
        t.routeAddress = p.tun.routeAddress;
        t.routeExcludeAddress = p.tun.routeExcludeAddress;
        return t;
      });
      const bool bypass = ref.watch(networkSettingProvider,
                                    [](const NetworkProps& n) { return n.bypassPrivateRoute; });
      return routes.vpnRouteAddress(bypass);
    });

const state::AsyncProvider<VpnOptions> vpnOptionsProvider("vpnOptionsProvider",
                                                          state::Lifetime::keepAlive,
                                                          buildVpnOptions);

const state::Provider<bool> isStartProvider("isStartProvider", state::Lifetime::autoDispose,
                                            [](state::Ref& ref) {
                                              // Presence is tested, not the amount: a run time of
                                              // 0 counts as started, and going from one run time
                                              // to another keeps the result true.
                                              return ref.watch(runTimeProvider,
                                                               [](const std::optional<int64_t>& t) {
                                                                 return t.has_value();
                                                               });
                                            });

const state::Provider<bool> suspendProvider("suspendProvider", state::Lifetime::autoDispose,
                                            [](state::Ref& ref) {
                                              const auto& excluded =
                                                  ref.watch(excludeSSIDsProvider);
                                              const auto& ssid = ref.watch(currentSSIDProvider);
                                              // The presence test must come first, as an empty
                                              // optional may not be dereferenced. An empty
                                              // exclusion list gives false.
                                              return ssid.has_value() &&
                                                     std::find(excluded.begin(), excluded.end(),
                                                               *ssid) != excluded.end();
                                            });

// The conditions are checked in steps, and a return skips the watches after it. With the setting
// off, neither safe mode nor the TUN state is a dependency of that computation; turning the
// setting on runs the body again and picks them up.
const state::Provider<bool> shouldPatchSystemDnsProvider(
    "shouldPatchSystemDnsProvider", state::Lifetime::autoDispose, [](state::Ref& ref) {
      if (!ref.watch(networkSettingProvider,
                     [](const NetworkProps& n) { return n.autoSetSystemDns; }))
        return false;
      if (ref.watch(safeModeProvider)) return false;
      const bool started =
          ref.watch(runTimeProvider, [](const std::optional<int64_t>& t) { return t.has_value(); });
      const bool tun = ref.watch(patchClashConfigProvider,
                                 [](const PatchClashConfig& p) { return p.tun.enable; });
      // The authorisation is watched only when the proxy is started and TUN is enabled, because &&
      // stops at the first false operand.
      return started && tun &&
             ref.watch(authorizedTunEnableProvider) == TunAuthorizationState::authorized;
    });

}  // namespace tw
