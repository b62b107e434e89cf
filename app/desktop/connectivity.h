// Connectivity reports: the kinds of connection the system has now, and a source that pushes them
// on change.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/future.h"
#include "platform/state/subscription.h"

namespace tw::desktop {

enum class ConnectionKind { wifi, ethernet, mobile, vpn, bluetooth, satellite, other, none };
using ConnectivityReport = std::vector<ConnectionKind>;

bool containsWifi(const ConnectivityReport& report);
std::string connectivityText(const ConnectivityReport& report);  // "[wifi, vpn]", for logs

class ConnectivitySource {
 public:
  using Listener = std::function<void(const ConnectivityReport&)>;
  virtual ~ConnectivitySource() = default;
  // Listens until the subscription goes.
  virtual state::Subscription subscribe(Listener listener) = 0;
};

// What Qt's network information reports, as plain values so the mapping tests without a backend.
enum class QtReachability { unknown, disconnected, local, site, online };
enum class QtTransport { unknown, bluetooth, ethernet, cellular, wifi };
// Not reachable at all is [none]; otherwise the transport, an unknown one as `other`.
ConnectivityReport reportOf(QtReachability reachability, QtTransport transport);

// Linux: NetworkManager through Qt's network-information backend. It reports the current
// state once on the next turn after subscribing, then every change. Without a backend it
// reports [other] once, so the shell still runs its first connectivity step.
// Given `loadAfter`, the backend (plug-in scan, system bus) is loaded only once that completes,
// and the first reports wait for it.
class QtConnectivitySource final : public ConnectivitySource {
 public:
  explicit QtConnectivitySource(std::optional<async::Future<void>> loadAfter = std::nullopt);
  ~QtConnectivitySource() override;
  state::Subscription subscribe(Listener listener) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tw::desktop
