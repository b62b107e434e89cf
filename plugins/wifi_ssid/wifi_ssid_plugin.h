// WifiSsidPlugin: the host side of "wifi_ssid" on Linux, reading the SSID from NetworkManager
// (nmcli).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/async/future.h"
#include "platform/channels/method_channel.h"
#include "platform/process/process_runner.h"

namespace tw::wifi {

// Linux asks no location permission for the SSID, so both permission methods answer 0
// (granted), as macOS before 14 does. SSID reads run one after another.
class WifiSsidPlugin {
 public:
  WifiSsidPlugin(channels::Messenger& messenger, std::shared_ptr<process::ProcessRunner> runner);

  // `nmcli -t -f active,ssid device wifi`: the SSID of the line marked "yes", with nmcli's
  // "\:" and "\\" escapes undone; none when no network is active.
  static std::optional<std::string> parseActiveSsid(const std::string& output);
  static process::Argv ssidCommand() {
    return {"nmcli", "-t", "-f", "active,ssid", "device", "wifi"};
  }

 private:
  async::Future<channels::Value> readSsid();

  std::shared_ptr<process::ProcessRunner> runner_;
  std::unique_ptr<channels::MethodChannel> channel_;
  async::Future<void> queue_;
};

}  // namespace tw::wifi
