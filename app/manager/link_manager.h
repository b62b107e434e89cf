// LinkManager: sorts each link the desktop opens the client with into a gateway link or an install
// link.
#pragma once

#include <functional>
#include <string>

#include "gateway/login_code.h"
#include "platform/async/future.h"

namespace tw {

class LinkManager {
 public:
  using Listener = std::function<void(const std::string& uri)>;
  // Subscribes to the incoming links; the returned function ends the subscription.
  using LinkSource = std::function<std::function<void()>(Listener)>;
  using InstallHandler = std::function<void(const std::string& url)>;
  using GatewayHandler = std::function<void(const gateway::GatewayLink& link)>;

  explicit LinkManager(LinkSource source);
  ~LinkManager() { destroy(); }
  LinkManager(const LinkManager&) = delete;
  LinkManager& operator=(const LinkManager&) = delete;

  // Replaces any earlier subscription, so each link is handled once.
  async::Future<void> initAppLinksListen(InstallHandler install, GatewayHandler gateway);
  void destroy();

  // One link: never throws; a link of neither kind is only logged.
  static void handle(const std::string& uri, const InstallHandler& install,
                     const GatewayHandler& gateway);

 private:
  LinkSource source_;
  std::function<void()> cancel_;
};

}  // namespace tw
