// ProxyManager: hands every change of the derived proxy state to the system-proxy queue.
#pragma once

#include <functional>

#include "desktop/system_proxy_queue.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"

namespace tw {

class ProxyManager {
 public:
  using Listener = std::function<void(const ProxyState* previous, const ProxyState& next)>;
  // Subscribes with an immediate first call (a null previous value).
  using Listen = std::function<state::Subscription(Listener)>;

  // The proxy-state holder of a container, whatever kind of holder it is.
  template <class P>
  static Listen listenTo(state::Container& container, const P& provider) {
    return [&container, &provider](Listener fn) {
      return container.listen(provider, std::move(fn), true);
    };
  }

  // A null queue (none on this desktop) makes the manager a no-op.
  ProxyManager(Listen listen, desktop::SystemProxyQueue* queue)
      : listen_(std::move(listen)), queue_(queue) {}
  ~ProxyManager() { stop(); }
  ProxyManager(const ProxyManager&) = delete;
  ProxyManager& operator=(const ProxyManager&) = delete;

  void start();
  void stop() { subscription_.cancel(); }
  bool started() const { return subscription_.isActive(); }

 private:
  Listen listen_;
  desktop::SystemProxyQueue* queue_;
  state::Subscription subscription_;
};

}  // namespace tw
