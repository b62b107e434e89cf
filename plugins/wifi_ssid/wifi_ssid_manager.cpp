/*
 * Wraps the channel's calls in typed futures: each method sends a call without arguments and
 * converts the answer in a continuation. Both permission methods share decodePermission, so they
 * accept the same set of answers.
 */
#include "plugins/wifi_ssid/wifi_ssid_manager.h"

namespace tw::wifi {

WifiSsidPermission decodePermission(const channels::Value& answer) {
  // Null has to be handled ahead of the integer test, or it would end in the throw below.
  if (answer.isNull()) return WifiSsidPermission::denied;
  if (answer.type() == channels::Value::Type::integer) {
    switch (answer.asInt()) {
      case 0:
        return WifiSsidPermission::granted;
      case 1:
        return WifiSsidPermission::denied;
      case 2:
        return WifiSsidPermission::permanentlyDenied;
      default:
        // An unknown number such as 3 leaves the switch and meets the same error as an answer of
        // another type.
        break;
    }
  }
  throw channels::MethodError("INVALID_PERMISSION_STATE",
                              "Native wifi_ssid returned an invalid permission state.", answer);
}

WifiSsidManager::WifiSsidManager(channels::Messenger& messenger)
    : channel_(channels::MethodChannel::client(messenger, kChannel)) {}

async::Future<std::optional<std::string>> WifiSsidManager::getSsid() {
  return channel_->invoke("getSsid").then(
      [](const channels::Value& v) -> std::optional<std::string> {
        // Null is an ordinary answer meaning that no SSID is available, so it is sorted out before
        // the value is read as a string.
        if (v.isNull()) return std::nullopt;
        return v.asString();
      });
}

async::Future<WifiSsidPermission> WifiSsidManager::checkPermission() {
  return channel_->invoke("checkPermission").then([](const channels::Value& v) {
    return decodePermission(v);
  });
}

async::Future<WifiSsidPermission> WifiSsidManager::requestPermission() {
  return channel_->invoke("requestPermission").then([](const channels::Value& v) {
    return decodePermission(v);
  });
}

}  // namespace tw::wifi
