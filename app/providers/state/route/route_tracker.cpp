/*
 * Keeps the published RouteState in step with the core through a watch that needs an attached
 * user, a visible app, finished init and a connected core. Attaching, provider listeners and the
 * retry timer lead to subscribe, which has one watchRoute(true) request open at a time and hands
 * its snapshot to applySnapshot; an unanswered request leads to scheduleRetry. Opening the watch,
 * releasing it and losing the core each advance generation_, so an answer to an older request is
 * dropped.
 */
#include "providers/state/route/route_tracker.h"

#include <algorithm>
#include <array>
#include <memory>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "core/core_method_exception.h"
#include "platform/async/scheduler.h"
#include "providers/app/runtime_providers.h"
#include "providers/setup/core_inputs.h"
#include "providers/state/route/route_core.h"

namespace tw {

namespace {
constexpr std::array<async::Duration, 5> kRetrySchedule = {
    async::Duration(1000), async::Duration(2000), async::Duration(5000), async::Duration(10000),
    async::Duration(30000)};
}  // namespace

const state::NotifierProvider<RouteTracker> routeTrackerProvider("routeTrackerProvider",
                                                                 state::Lifetime::keepAlive);

async::Duration RouteTracker::retryDelay(int attempt) {
  // Attempts past the table stay on its last entry: attempt 7 clamps to index 4, a wait of 30000.
  return kRetrySchedule[static_cast<size_t>(std::clamp(attempt, 0, 4))];
}

RouteState RouteTracker::build(state::Ref& ref) {
  ref.onDispose([this] { cancelRetry(); });
  ref.listen(isStartProvider, [this](const bool*, const bool&) { syncProxied(); });
  ref.listen(suspendProvider, [this](const bool*, const bool&) { syncProxied(); });
  ref.listen(initProvider, [this](const bool*, const bool&) { subscribe(); });
  ref.listen(appVisibleProvider, [this](const bool*, const bool& visible) {
    if (visible) {
      subscribe();
    } else if (attached_ > 0) {
      // attached_ is left alone, so the watch can reopen when the app is visible again.
      unsubscribe();
    }
  });
  ref.listen(coreStatusProvider, [this](const CoreStatus*, const CoreStatus& status) {
    if (status == CoreStatus::connected) {
      subscribe();
    } else {
      dropSync();
    }
  });
  RouteState initial;
  initial.proxied = ref.read(isStartProvider) && !ref.read(suspendProvider);
  return initial;
}

bool RouteTracker::proxiedNow() const { return read(isStartProvider) && !read(suspendProvider); }

bool RouteTracker::ready() const {
  return attached_ > 0 && read(appVisibleProvider) && read(initProvider) &&
         read(coreStatusProvider) == CoreStatus::connected;
}

void RouteTracker::attach() {
  if (++attached_ == 1) subscribe();
}

void RouteTracker::detach() {
  // An extra detach must not take the count below zero: from -1 the next attach would reach 0, not
  // 1, and would not open the watch.
  if (attached_ == 0) return;
  if (--attached_ == 0) unsubscribe();
}

void RouteTracker::refreshSnapshot() { subscribe(); }

void RouteTracker::subscribe() {
  if (!mounted()) return;
  subscribeStep().onDone([](const async::Future<void>& f) { f.ignore(); });
}

async::Future<void> RouteTracker::subscribeStep() {
  auto keep = shared();
  // This call takes the place of a waiting retry, so the two do not both ask.
  retryTimer_.cancel();
  if (!ready()) co_return;
  // No second request is sent beside the first; the flag makes the running step subscribe again
  // once it ends.
  if (subscribing_) {
    resubscribe_ = true;
    co_return;
  }
  subscribing_ = true;
  resubscribe_ = false;
  const uint64_t generation = ++generation_;
  std::optional<RouteSnapshot> snapshot;
  try {
    auto core = read(routeCoreProvider);
    snapshot = co_await core->watchRoute(true);
  } catch (...) {
    auto error = std::current_exception();
    commonPrint().log("watchRoute failed: " + compactError(error),
                      core::coreFailureLogLevel(error));
  }
  subscribing_ = false;
  if (!mounted()) co_return;
  // After an unsubscribe or dropSync during the wait the numbers differ and the snapshot is
  // ignored. An exception and a missing answer both leave snapshot empty and are retried, unless
  // resubscribe_ is about to ask again anyway.
  if (generation_ == generation) {
    if (snapshot) {
      retryAttempt_ = 0;
      applySnapshot(*snapshot);
    } else if (!resubscribe_) {
      scheduleRetry();
    }
  }
  if (resubscribe_) subscribe();
}

void RouteTracker::scheduleRetry() {
  const async::Duration delay = retryDelay(retryAttempt_);
  ++retryAttempt_;
  retryTimer_ = container().scheduler().timer(delay, [this] { subscribe(); });
}

void RouteTracker::cancelRetry() {
  retryTimer_.cancel();
  retryTimer_ = async::Timer();
  retryAttempt_ = 0;
}

void RouteTracker::unsubscribe() {
  cancelRetry();
  const uint64_t generation = ++generation_;
  std::weak_ptr<state::Notifier<RouteState>> weak = shared();
  // A subscribe that starts a request before this task runs takes a newer generation, so a detach
  // followed at once by an attach can leave live true. synced is kept, so reopening the watch does
  // not advance hostEpoch.
  container().scheduler().microtask([this, weak, generation] {
    auto self = weak.lock();
    if (!self || !mounted() || generation_ != generation || !value().live) return;
    setValue(value().copyWith({.live = false}));
  });
  if (read(coreStatusProvider) != CoreStatus::connected) return;
  try {
    read(routeCoreProvider)
        ->watchRoute(false)
        .onDone([](const async::Future<std::optional<RouteSnapshot>>& f) {
          if (!f.hasError()) return;
          commonPrint().log("watchRoute release failed: " + compactError(f.error()),
                            core::coreFailureLogLevel(f.error()));
        });
  } catch (...) {
    auto error = std::current_exception();
    commonPrint().log("watchRoute release failed: " + compactError(error),
                      core::coreFailureLogLevel(error));
  }
}

void RouteTracker::dropSync() {
  cancelRetry();
  ++generation_;
  if (!mounted()) return;
  if (value().synced || value().live) setValue(value().copyWith({.live = false, .synced = false}));
}

void RouteTracker::applySnapshot(const RouteSnapshot& snapshot) {
  if (!mounted()) return;
  const RouteState& now = value();
  // Results from before a lost sync are not carried over: at hostEpoch 3 with synced false the
  // snapshot publishes 4, and stamps holding 3 no longer match the route.
  setValue(now.copyWith({.coreEpoch = snapshot.coreEpoch,
                         .hostEpoch = now.synced ? now.hostEpoch : now.hostEpoch + 1,
                         .live = true,
                         .routeVersion = snapshot.routeVersion,
                         .synced = true}));
}

void RouteTracker::bumpHostEpoch() {
  if (mounted()) setValue(value().copyWith({.hostEpoch = value().hostEpoch + 1}));
}

void RouteTracker::markResumed() {
  // The change is what counts: RoutedProbe compares the counter and queues failed, watched keys
  // again.
  if (mounted()) setValue(value().copyWith({.resumes = value().resumes + 1}));
}

void RouteTracker::syncProxied() {
  std::weak_ptr<state::Notifier<RouteState>> weak = shared();
  // proxiedNow is read when the task runs, so changes to both providers in one turn are judged by
  // their final values.
  container().scheduler().microtask([this, weak] {
    auto self = weak.lock();
    if (!self || !mounted()) return;
    const bool proxied = proxiedNow();
    if (proxied != value().proxied) setValue(value().copyWith({.proxied = proxied}));
  });
}

}  // namespace tw
