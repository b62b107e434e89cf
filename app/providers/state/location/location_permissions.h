// LocationPermissions: the location permission that reading the Wi-Fi SSID needs, asked for once on
// its own.
#pragma once

#include <memory>
#include <optional>

#include "platform/async/future.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

namespace tw {

enum class WifiSsidPermission { granted, denied, permanentlyDenied };

// The desktop's permission check and request (the Wi-Fi SSID client).
class LocationPermissionSource {
 public:
  virtual ~LocationPermissionSource() = default;
  virtual async::Future<WifiSsidPermission> checkPermission() = 0;
  virtual async::Future<WifiSsidPermission> requestPermission() = 0;
};

// None until the shell installs the desktop's source; refresh then does nothing.
extern const state::Provider<std::shared_ptr<LocationPermissionSource>>
    locationPermissionSourceProvider;

class LocationPermissions : public state::Notifier<WifiSsidPermission> {
 public:
  WifiSsidPermission build(state::Ref&) override { return WifiSsidPermission::denied; }

  // Re-reads the permission and, while SSIDs are excluded and it is undecided, asks once.
  async::Future<void> refresh();
  // The new permission; none when a request is already waiting for the user.
  async::Future<std::optional<WifiSsidPermission>> request();

  bool requestInFlight() const { return inFlight_; }
  bool askedAutomatically() const { return asked_; }

 private:
  static async::Future<void> runRefresh(std::shared_ptr<LocationPermissions> self,
                                        std::shared_ptr<LocationPermissionSource> source);
  void publishChecked(WifiSsidPermission answer);

  bool inFlight_ = false;
  bool asked_ = false;
};

extern const state::NotifierProvider<LocationPermissions> locationPermissionsProvider;

}  // namespace tw
