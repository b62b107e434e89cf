// RouteTracker: the holder of RouteState; opens the core's route watch while probes need it and
// folds in route changes, host-network changes and resumes.
#pragma once

#include <cstdint>

#include "models/app/route_records.h"
#include "platform/async/future.h"
#include "platform/async/timer.h"
#include "platform/state/notifier.h"
#include "providers/state/route/route_state.h"

namespace tw {

class RouteTracker : public state::Notifier<RouteState> {
 public:
  RouteState build(state::Ref& ref) override;

  // One more user; the first opens the watch when everything else is ready.
  void attach();
  // One user less; the last closes the watch.
  void detach();
  // Takes over the core's route identity, whether or not anyone is attached.
  void applySnapshot(const RouteSnapshot& snapshot);
  // The network beneath the client changed.
  void bumpHostEpoch();
  void markResumed();
  // A probe saw a newer core identity than the published one: ask the core again.
  void refreshSnapshot();

  // The waits between failed watch requests, attempt by attempt; the last one repeats.
  static async::Duration retryDelay(int attempt);

 private:
  bool proxiedNow() const;
  bool ready() const;
  void subscribe();
  async::Future<void> subscribeStep();
  void unsubscribe();
  void scheduleRetry();
  void cancelRetry();
  void dropSync();
  void syncProxied();

  int attached_ = 0;
  uint64_t generation_ = 0;
  bool subscribing_ = false;
  bool resubscribe_ = false;
  async::Timer retryTimer_;
  int retryAttempt_ = 0;
};

// Lives as long as the container.
extern const state::NotifierProvider<RouteTracker> routeTrackerProvider;

}  // namespace tw
