// CoreAction: starting the core once, initialising it, and the coalesced restart with its
// re-set-ups.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/async/promise.h"
#include "actions/action_base.h"

namespace tw {

class CoreAction : public ActionBase {
 public:
  // Never throws: a failure shows the core as disconnected with a notifier; no retry.
  async::Future<void> startCore();
  // Concurrent calls share one worker; requests arriving during a re-set-up add one more pass.
  async::Future<bool> restartCore();
  async::Future<void> initCore();
  async::Future<void> crash();
  async::Future<void> clearDnsCacheOnNetworkChange();
  async::Future<bool> applyLifecycleResult(CoreLifecycleResult result, bool statusFirst);

  int64_t restartRequests() const { return restartRequests_; }
  // The last start failed and the user was told why; nothing can reach the core until a restart.
  bool startFailed() const { return startFailed_; }
  bool restarting() const { return restartWorker_.has_value(); }

 private:
  async::Future<void> runRestartWorker(async::Promise<bool> done);
  async::Future<bool> restartAndReapply();
  async::Future<bool> reapplyPass();

  int64_t restartRequests_ = 0;
  bool startFailed_ = false;
  std::optional<async::Future<bool>> restartWorker_;
};

extern const state::NotifierProvider<CoreAction> coreActionProvider;

}  // namespace tw
