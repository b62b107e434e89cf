// Run state of SetupAction: start and stop requests (newest wins), listeners, rollback and the
// ticker.
#include <exception>

#include "core/core_method_exception.h"
#include "actions/common_action.h"
#include "actions/connect_gate.h"
#include "actions/setup_action.h"
#include "providers/app/list_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/gateway/gateway_session.h"
#include "providers/global_state.h"

namespace tw {

namespace {

std::exception_ptr unanswered(const std::string& method) {
  return std::make_exception_ptr(
      core::CoreMethodException(core::code::kNoResponse, "Core did not answer " + method));
}

int64_t epochMillisFloor(WallTime t) {
  return std::chrono::floor<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

}  // namespace

std::monostate SetupAction::build(state::Ref& ref) {
  // The periodic callback holds this, so it must not outlive the notifier.
  ref.onDispose([this] { stopRuntimeTicker(); });
  ref.listen(appVisibleProvider, [this](const bool*, const bool&) { syncRuntimeTicker(); });
  ref.listen(appSettingProvider,
             [this](const AppSettingProps* previous, const AppSettingProps& next) {
               if (!previous || previous->showTrayTitle != next.showTrayTitle) syncRuntimeTicker();
             });
  // Signed out means not connected: an ended session (expired, revoked, signed out) stops the
  // proxy, so traffic never flows behind the sign-in screen.
  ref.listen(gatewaySessionProvider,
             [this](const GatewaySessionState* previous, const GatewaySessionState& next) {
               if (previous && previous->signedIn && !next.signedIn && isStart())
                 globalState().safeRun<bool>([this] { return setRunning(false, false); });
             });
  return {};
}

WallTime SetupAction::now() const { return ports().wallClock(); }

bool SetupAction::isStart() const {
  const auto& isStart = ports().data.isStart;
  return isStart ? isStart() : read(runTimeProvider).has_value();
}

async::Future<bool> SetupAction::setRunning(bool running, bool initialize) {
  // A plain start before start-up finished is ignored; the toggle asks for a full set-up then.
  if (running && !initialize && !read(initProvider)) return async::makeReadyFuture(true);
  return run(running, running && initialize, false);
}

// A start has to pass the connect gate first, a stop does not. While the gate is pending or has
// failed, no run state has changed, so nothing needs rolling back. A gate that is ready at once
// lets the start go on within this call.
async::Future<bool> SetupAction::run(bool running, bool initialize, bool resume) {
  if (running) {
    auto gate = passConnectGate(ports());
    if (!gate.isReady())
      return gate.then(
          [this, initialize, resume] { return runPastGate(true, initialize, resume); });
    if (gate.hasError()) return async::makeFailedFuture<bool>(gate.error());
  }
  return runPastGate(running, initialize, resume);
}

async::Future<bool> SetupAction::runPastGate(bool running, bool initialize, bool resume) {
  auto request = std::make_shared<RunRequest>();
  request->running = running;
  request->initialize = initialize;
  request->resume = resume;
  // Saved before setLocalRunning changes it, for rollbackRunning: a proxy on since 10:00 whose
  // stop fails goes back to 10:00 rather than counting from zero.
  request->time = startTime_;
  runRequest_ = request;
  setLocalRunning(running);
  // This start does the set-up itself, so initStatus finds nothing pending and returns.
  if (initialize) globalState().bootStatusPending = false;
  return running ? start(request) : stop(request);
}

async::Future<bool> SetupAction::start(Request request) {
  if (request->initialize) {
    ApplyOptions options;
    options.force = !request->resume;
    // The listener starts alongside the apply, and its failure comes back through applyProfile, so
    // the catch below covers both.
    options.preloadInvoke = [this, request] { return startCoreRunning(request); };
    bool ok = false;
    try {
      ok = co_await applyProfile(options);
    } catch (...) {
      ok = false;
    }
    // A full stop rather than rollbackRunning, because the listener may already be up when the
    // apply fails. A newer request is left alone.
    if (!ok && isNewest(request)) {
      auto stopping = globalState().safeRun<bool>([this] { return setRunning(false, false); });
      co_await stopping;
    }
    co_return ok;
  }
  std::exception_ptr failure;
  try {
    co_await startCoreRunning(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    rollbackRunning(request);
    std::rethrow_exception(failure);
  }
  // Turning off cancels a waiting apply, and settings can change while off, so the inputs are
  // checked again here. The apply is only scheduled: true comes back without waiting for it.
  const bool applied = co_await inputsApplied();
  if (isNewest(request) && !applied) applyProfileDebounce(true);
  co_return true;
}

async::Future<void> SetupAction::startCoreRunning(Request request) {
  const bool confirmed = co_await setCoreRunningFor(request);
  if (!confirmed && isNewest(request)) std::rethrow_exception(unanswered("startListener"));
}

// Two failures end differently. When the call throws, the proxy is shown as on again with its old
// start time. When the core answers false, it stays off, the traffic is cleared and an error is
// still thrown.
async::Future<bool> SetupAction::stop(Request request) {
  std::exception_ptr failure;
  bool confirmed = false;
  try {
    confirmed = co_await setCoreRunningFor(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    rollbackRunning(request);
    std::rethrow_exception(failure);
  }
  if (!isNewest(request)) co_return true;
  resetCoreTraffic();
  container().notifier(trafficsProvider).clear();
  container().notifier(totalTrafficProvider).setValue(Traffic{});
  // Not rolled back: the proxy stays shown as off.
  if (!confirmed) std::rethrow_exception(unanswered("stopListener"));
  co_return true;
}

async::Future<bool> SetupAction::setCoreRunningFor(Request request) {
  return listenerScheduler_.run([this, request]() -> async::Future<bool> {
    // These checks sit inside the scheduled task because the request, suspension or safe mode can
    // change before it runs. True here means nothing to report, not that the core was called.
    if (!isNewest(request)) return async::makeReadyFuture(true);
    // The start still succeeds; suspendFollow opens the listener when it runs after the
    // suspension.
    if (request->running && ports().data.suspended()) return async::makeReadyFuture(true);
    if (safeMode()) return async::makeReadyFuture(true);
    return setListening(request->running);
  });
}

async::Future<bool> SetupAction::setListening(bool listen) {
  const VpnOptions options = co_await ports().data.vpnOptions();
  const bool confirmed = co_await setCoreRunning(listen);
  auto& running = container().notifier(runningVpnOptionsProvider);
  // A stop and an unconfirmed start both clear the options; if the core call throws, the earlier
  // value stays.
  if (listen && confirmed) {
    running.setValue(options);
  } else {
    running.setValue(std::nullopt);
  }
  co_return confirmed;
}

async::Future<bool> SetupAction::setCoreRunning(bool running) {
  return running ? core().startListener() : core().stopListener();
}

void SetupAction::resetCoreTraffic() { core().resetTraffic(); }

void SetupAction::rollbackRunning(const Request& request) {
  if (!isNewest(request)) return;
  // Restored first: setLocalRunning(true) keeps a start time that is set and would otherwise take
  // the current time.
  startTime_ = request->time;
  setLocalRunning(!request->running);
}

void SetupAction::setLocalRunning(bool on) {
  // Without this, syncRuntimeTicker could see an active ticker and skip its immediate refresh.
  stopRuntimeTicker();
  if (on) {
    if (!startTime_) startTime_ = now();
    updateRunTime();
    syncRuntimeTicker();
    return;
  }
  startTime_.reset();
  // An apply still waiting must not run after the stop, nor may its force flag leak into the next
  // one. The key has to match the one in applyProfileDebounce.
  debouncer().cancel(std::string(Enum<FunctionTag>::name(FunctionTag::applyProfile)));
  pendingForce_ = false;
  updateRunTime();
}

void SetupAction::updateRunTime() {
  std::optional<int64_t> runTime;
  // Both ends are cut to whole milliseconds before subtracting: a start at 1000.9 and now at
  // 2000.1 give 2000 - 1000 = 1000, though 999.2 passed.
  if (startTime_) runTime = epochMillisFloor(now()) - epochMillisFloor(*startTime_);
  container().notifier(runTimeProvider).setValue(runTime);
}

bool SetupAction::isTrafficShown() const {
  if (read(appVisibleProvider)) return true;
  if (safeMode()) return false;
  return read(appSettingProvider).showTrayTitle;
}

void SetupAction::syncRuntimeTicker() {
  if (!startTime_ || !isTrafficShown()) {
    stopRuntimeTicker();
    return;
  }
  if (runtimeTicker_.isActive()) return;
  refreshRunningState();
  runtimeTicker_ =
      container().scheduler().periodic(kTickerInterval, [this] { refreshRunningState(); });
}

void SetupAction::refreshRunningState() {
  updateRunTime();
  // The poll guards itself against overlap; its failures are its own.
  container().notifier(commonActionProvider).updateTraffic().ignore();
}

void SetupAction::stopRuntimeTicker() {
  runtimeTicker_.cancel();
  runtimeTicker_ = {};
}

void SetupAction::changeMode(Mode mode) {
  container().notifier(patchClashConfigProvider).update([mode](PatchClashConfig p) {
    p.mode = mode;
    return p;
  });
  if (mode == Mode::global) ports().neighbours.updateCurrentGroupName("GLOBAL");
}

void SetupAction::syncSuspend() {
  debouncer().call(std::string(Enum<FunctionTag>::name(FunctionTag::suspend)),
                   [this] { return listenerScheduler_.run([this] { return suspendFollow(); }); });
}

// Reads the suspension when it runs, so quick changes within the debounce settle on the last
// state. startTime_ is untouched, so the run time keeps counting while the listener is closed.
async::Future<void> SetupAction::suspendFollow() {
  if (!isStart() || safeMode()) co_return;
  co_await setListening(!ports().data.suspended());
}

}  // namespace tw
