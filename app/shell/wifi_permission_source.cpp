/*
 * Forwards both permission calls to the Wi-Fi client and maps its answer, once it arrives, to the
 * app's own enum.
 */
#include "shell/wifi_permission_source.h"

namespace tw {

namespace {

async::Future<WifiSsidPermission> convert(async::Future<wifi::WifiSsidPermission> answer) {
  return answer.then([](wifi::WifiSsidPermission p) {
    switch (p) {
      case wifi::WifiSsidPermission::granted:
        return WifiSsidPermission::granted;
      case wifi::WifiSsidPermission::permanentlyDenied:
        return WifiSsidPermission::permanentlyDenied;
      // Denied shares the return below the switch with any value outside the enumerators, so an
      // unexpected answer never grants.
      case wifi::WifiSsidPermission::denied:
        break;
    }
    return WifiSsidPermission::denied;
  });
}

}  // namespace

async::Future<WifiSsidPermission> WifiPermissionSource::checkPermission() {
  return convert(wifi_.checkPermission());
}

async::Future<WifiSsidPermission> WifiPermissionSource::requestPermission() {
  return convert(wifi_.requestPermission());
}

}  // namespace tw
