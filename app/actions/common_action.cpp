/*
 * Serves the small commands that tray, hot keys and ticker share by reading and updating providers
 * in the container. A traffic poll starts the current and the total read, waits for both and hands
 * each to its own notifier; a read that fails is logged and leaves its notifier untouched. The
 * toggles flip a stored setting in place, while starting and stopping go through the set-up
 * action. The busy flag is the one piece of state kept here.
 */
#include "actions/common_action.h"

#include <optional>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "core/core_method_exception.h"
#include "platform/async/combinators.h"
#include "actions/setup_action.h"
#include "providers/app/list_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"

namespace tw {

const state::NotifierProvider<CommonAction> commonActionProvider("commonActionProvider",
                                                                 state::Lifetime::keepAlive);

namespace {

// Turns a failed read into an empty optional, so one failing call does not cost the poll the
// other's result.
async::Future<std::optional<Traffic>> readTraffic(async::Future<Traffic> call) {
  std::exception_ptr failure;
  std::optional<Traffic> value;
  try {
    value = co_await call;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    commonPrint().log("updateTraffic error: " + compactError(failure),
                      core::coreFailureLogLevel(failure));
  co_return value;
}

}  // namespace

async::Future<void> CommonAction::updateTraffic() {
  if (trafficBusy_) co_return;
  trafficBusy_ = true;
  std::exception_ptr failure;
  try {
    co_await pollTraffic();
  } catch (...) {
    failure = std::current_exception();
  }
  // Cleared on success and on failure alike, before the rethrow; a flag left set would make later
  // ticks return at the check above.
  trafficBusy_ = false;
  if (failure) std::rethrow_exception(failure);
}

async::Future<void> CommonAction::pollTraffic() {
  const bool onlyProxy = read(appSettingProvider).onlyStatisticsProxy;
  // Both calls are made before the wait, so the second does not queue behind the first.
  auto current = readTraffic(core().getTraffic(onlyProxy));
  auto total = readTraffic(core().getTotalTraffic(onlyProxy));
  const auto both = co_await async::whenAllOf(current, total);
  if (const auto& sample = std::get<0>(both))
    container().notifier(trafficsProvider).addTraffic(*sample);
  if (const auto& sum = std::get<1>(both))
    container().notifier(totalTrafficProvider).setValue(*sum);
}

void CommonAction::updateMode() {
  container().notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    // Rule becomes global, and whatever else is set becomes rule, so a mode outside this pair
    // returns to rule first.
    p.mode = p.mode == Mode::rule ? Mode::global : Mode::rule;
    return p;
  });
}

void CommonAction::toggleRunning() {
  const auto& isStart = ports().data.isStart;
  const bool on = isStart ? isStart() : read(runTimeProvider).has_value();
  const bool target = !on;
  // True just for a start made while initProvider still reads false. A stop gives target false and
  // so initialize false, whatever initProvider says.
  const bool initialize = target && !read(initProvider);
  auto& setup = container().notifier(setupActionProvider);
  globalState().safeRun<bool>(
      [&setup, target, initialize] { return setup.setRunning(target, initialize); });
}

void CommonAction::updateMonochromeTrayIcon() {
  container().notifier(appSettingProvider).update([](AppSettingProps p) {
    p.monochromeTrayIcon = !p.monochromeTrayIcon;
    return p;
  });
}

void CommonAction::updateSpeedStatistics() {
  container().notifier(appSettingProvider).update([](AppSettingProps p) {
    p.showTrayTitle = !p.showTrayTitle;
    return p;
  });
}

async::Future<void> CommonAction::autoCheckUpdate() { return ports().desktop.autoCheckUpdate(); }

}  // namespace tw
