// The location permission as the Wi-Fi SSID client reads and asks for it.
#pragma once

#include "plugins/wifi_ssid/wifi_ssid_manager.h"
#include "providers/state/location/location_permissions.h"

namespace tw {

class WifiPermissionSource final : public LocationPermissionSource {
 public:
  explicit WifiPermissionSource(wifi::WifiSsidManager& wifi) : wifi_(wifi) {}
  async::Future<WifiSsidPermission> checkPermission() override;
  async::Future<WifiSsidPermission> requestPermission() override;

 private:
  wifi::WifiSsidManager& wifi_;
};

}  // namespace tw
