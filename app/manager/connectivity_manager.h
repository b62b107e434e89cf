// ConnectivityManager: forwards connectivity reports to the shell and keeps the current Wi-Fi SSID
// when exclusions need it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/connectivity.h"
#include "manager/state_watch.h"
#include "platform/async/future.h"
#include "platform/state/container.h"

namespace tw {

class ConnectivityManager {
 public:
  using SsidReader = std::function<async::Future<std::optional<std::string>>()>;
  using Handler = std::function<void(const desktop::ConnectivityReport&)>;

  struct Deps {
    state::Container* container = nullptr;
    desktop::ConnectivitySource* source = nullptr;
    SsidReader readSsid;          // the Wi-Fi SSID client's getSsid
    Handler onConnectivity;       // the root's connectivity handler
    ChangeWatch locationGranted;  // fires when "location permission is granted" flips
  };

  explicit ConnectivityManager(Deps deps);
  ~ConnectivityManager() { stop(); }
  ConnectivityManager(const ConnectivityManager&) = delete;
  ConnectivityManager& operator=(const ConnectivityManager&) = delete;

  // Neither watch fires at start: the first SSID step comes with the first report.
  void start();
  void stop();
  bool started() const { return alive_ && *alive_; }

  bool onWifi() const { return onWifi_; }
  std::int64_t ssidGeneration() const { return ssidGeneration_; }

 private:
  void reportStep(const desktop::ConnectivityReport& report);
  void ssidStep();
  bool publish(std::int64_t generation, std::optional<std::string> ssid);

  Deps deps_;
  std::shared_ptr<bool> alive_;
  std::vector<state::Subscription> subscriptions_;
  std::int64_t ssidGeneration_ = 0;
  bool onWifi_ = false;
};

}  // namespace tw
