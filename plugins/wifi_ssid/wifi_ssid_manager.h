// WifiSsidManager: the App's typed client of the "wifi_ssid" channel (the SSID and the location
// permission).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/async/future.h"
#include "platform/channels/method_channel.h"

namespace tw::wifi {

enum class WifiSsidPermission { granted, denied, permanentlyDenied };

// 0 granted, 2 permanently denied, 1 or null denied (not decided yet); anything else fails
// with MethodError "INVALID_PERMISSION_STATE" carrying the value.
WifiSsidPermission decodePermission(const channels::Value& answer);

class WifiSsidManager {
 public:
  static constexpr const char* kChannel = "wifi_ssid";

  explicit WifiSsidManager(channels::Messenger& messenger);

  async::Future<std::optional<std::string>> getSsid();
  async::Future<WifiSsidPermission> checkPermission();
  async::Future<WifiSsidPermission> requestPermission();

 private:
  std::unique_ptr<channels::MethodChannel> channel_;
};

}  // namespace tw::wifi
