#include "manager/proxy_manager.h"

namespace tw {

void ProxyManager::start() {
  if (started()) return;
  subscription_ = listen_([this](const ProxyState* previous, const ProxyState& next) {
    if (previous && *previous == next) return;
    // The queue logs its own failures and its future never fails.
    if (queue_) queue_->apply(next).ignore();
  });
}

}  // namespace tw
