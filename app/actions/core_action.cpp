/*
 * Drives the core's life cycle and keeps coreStatusProvider in step with it. A start and a restart
 * both pass their result through applyLifecycleResult, which initialises the core unless the
 * result was superseded. A restart then sets the current profile up again, as often as requests
 * keep arriving. The request counter and the stored worker future are what let concurrent restarts
 * share that work.
 */
#include "actions/core_action.h"

#include <exception>
#include <utility>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "core/core_method_exception.h"
#include "actions/setup_action.h"
#include "providers/app/external_providers.h"
#include "providers/app/runtime_providers.h"
#include "providers/global_state.h"

namespace tw {

const state::NotifierProvider<CoreAction> coreActionProvider("coreActionProvider",
                                                             state::Lifetime::keepAlive);

async::Future<void> CoreAction::startCore() {
  auto& status = container().notifier(coreStatusProvider);
  status.setValue(CoreStatus::connecting);
  std::exception_ptr failure;
  try {
    const CoreLifecycleResult result = co_await core().start();
    co_await applyLifecycleResult(result, false);
  } catch (...) {
    failure = std::current_exception();
  }
  // Written on success too, so a later good start clears an earlier failure.
  startFailed_ = static_cast<bool>(failure);
  if (!failure) co_return;
  status.setValue(CoreStatus::disconnected);
  if (auto* messenger = globalState().messenger)
    messenger->showErrorNotifier(userFacingError(failure));
}

// Gives false for a superseded result and touches neither status nor core then. With statusFirst
// the core shows as connected before initCore runs, as a restart does; otherwise it does so once
// initCore has succeeded.
async::Future<bool> CoreAction::applyLifecycleResult(CoreLifecycleResult result, bool statusFirst) {
  if (result.outcome == CoreLifecycleOutcome::superseded) co_return false;
  auto& status = container().notifier(coreStatusProvider);
  if (statusFirst) {
    status.setValue(CoreStatus::connected);
    co_await initCore();
  } else {
    co_await initCore();
    status.setValue(CoreStatus::connected);
  }
  co_return true;
}

async::Future<void> CoreAction::initCore() {
  const bool initialised = co_await core().isInit();
  // A core that is already initialised is not initialised again; the groups and providers are
  // refreshed from it instead.
  if (initialised) {
    co_await ports().neighbours.updateGroups();
    co_await container().notifier(providersProvider).syncProviders();
    co_return;
  }
  const bool answer = co_await core().init(read(versionProvider));
  commonPrint().log(std::string("init result: ") + (answer ? "true" : "false"), LogLevel::info);
}

async::Future<bool> CoreAction::restartCore() {
  ++restartRequests_;
  // The request is already counted above, so the running worker sees it in its loop and this
  // caller shares its result.
  if (restartWorker_) return *restartWorker_;
  async::Promise<bool> done;
  auto result = done.future();
  // Stored before the worker starts: it may finish (and clear it) before returning here.
  restartWorker_ = result;
  runRestartWorker(std::move(done));
  return result;
}

async::Future<void> CoreAction::runRestartWorker(async::Promise<bool> done) {
  std::exception_ptr failure;
  bool result = false;
  try {
    result = co_await restartAndReapply();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) container().notifier(coreStatusProvider).setValue(CoreStatus::disconnected);
  // Cleared before the promise is settled, so a caller that restarts again from its continuation
  // gets a new worker and not the finished one.
  restartWorker_.reset();
  if (failure) {
    done.setError(failure);
  } else {
    done.setValue(result);
  }
}

async::Future<bool> CoreAction::restartAndReapply() {
  container().notifier(coreStatusProvider).setValue(CoreStatus::connecting);
  const CoreLifecycleResult lifecycle = co_await core().restart();
  const bool applied = co_await applyLifecycleResult(lifecycle, true);
  if (!applied) co_return false;
  // Requests before a pass began are covered by it; any arriving during it add one more.
  int64_t handled = 0;
  bool last = false;
  // With one request the counter is 1 and a pass runs. If two more arrive during it, handled
  // becomes 1 against 3, so one further pass covers both and the loop ends at 3.
  while (handled < restartRequests_) {
    // Taken before the wait; read afterwards, it would count requests that the pass did not cover.
    const int64_t seen = restartRequests_;
    last = co_await reapplyPass();
    handled = seen;
  }
  co_return last;
}

async::Future<bool> CoreAction::reapplyPass() {
  auto& setup = container().notifier(setupActionProvider);
  const auto& isStart = ports().data.isStart;
  const bool on = isStart ? isStart() : read(runTimeProvider).has_value();
  // A running connection goes through the whole run again; a stopped one just gets its profile
  // applied by force.
  if (on) return setup.run(true, true, false);
  ApplyOptions options;
  options.force = true;
  return setup.applyProfile(options);
}

async::Future<void> CoreAction::clearDnsCacheOnNetworkChange() {
  if (read(coreStatusProvider) != CoreStatus::connected) co_return;
  std::exception_ptr failure;
  try {
    co_await core().clearDnsCache();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    commonPrint().log("clearDnsCache error: " + compactError(failure),
                      core::coreFailureLogLevel(failure));
}

async::Future<void> CoreAction::crash() { return core().crash(); }

}  // namespace tw
