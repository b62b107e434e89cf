/*
 * Runs the second half of start-up as a fixed sequence of injected steps, and holds the crash tip
 * and the log routing that go with it. Steps passed to start() run on their own and only report
 * failures, while the awaited ones hold back everything after them. A false answer from the
 * preference step ends the run before the core starts.
 */
#include "features/startup/init_app.h"

#include "common/common_print.h"
#include "l10n/app_localizations.h"
#include "models/app/log_entry.h"
#include "platform/async/scheduler.h"
#include "providers/app/list_holders.h"

namespace tw {

namespace {

// A started step runs on its own; its failure reaches the guarded context's warning line.
void start(const StartupTask& task, const std::function<void(std::exception_ptr)>& report) {
  // An empty step counts as not available on this host and is skipped.
  if (!task) return;
  try {
    task().onDone([report](const async::Future<void>& done) {
      if (done.hasError() && report) report(done.error());
    });
  } catch (...) {
    if (report) report(std::current_exception());
  }
}

}  // namespace

async::Future<bool> runInitApp(InitAppSteps steps) {
  const auto& report = steps.reportUncaught;
  start(steps.updateTray, report);
  start(steps.autoUpdateProfiles, report);
  start(steps.autoCheckUpdate, report);
  if (steps.updateAutoLaunch) {
    const bool wanted = steps.autoLaunch;
    // The lambda owns a copy of the function, so it does not depend on how long steps lives.
    auto update = steps.updateAutoLaunch;
    start([update, wanted] { return update(wanted); }, report);
  }
  // The window is requested before the awaited steps, so a slow core start does not delay it.
  start(steps.silentLaunch ? steps.hideWindow : steps.showWindow, report);
  // A throw or failed future from an awaited step leaves the coroutine through the returned
  // future, and the later steps, markInitialized() included, do not run.
  auto preferences = steps.handleFailedPreference();
  if (!co_await preferences) co_return false;
  auto tip = steps.showCrashRecoveryTip();
  co_await tip;
  start(steps.startGatewaySession, report);
  auto core = steps.startCore();
  co_await core;
  auto status = steps.initStatus();
  co_await status;
  steps.markInitialized();
  start(steps.autoUpdateResources, report);
  start(steps.refreshLocationPermissions, report);
  co_return true;
}

// Picks the alert for the boot guard's decision. The profile label is looked up only for repeated
// crashes, the one text that names a profile.
async::Future<void> showCrashRecoveryTip(
    const BootDecision& decision, const AlertShower& alert,
    const std::function<std::string(std::optional<int64_t>)>& profileLabel) {
  const auto texts = currentAppLocalizations();
  switch (decision.recovery) {
    case BootRecovery::none:
      return async::makeReadyFuture();
    case BootRecovery::interruptedLaunch:
      return alert(texts->launchInterrupted().toStdString(),
                   texts->launchInterruptedTip().toStdString());
    case BootRecovery::repeatedCrashes:
      return alert(texts->crashDetected().toStdString(),
                   texts->crashDetectedTip(QString::fromStdString(profileLabel(decision.profileId)))
                       .toStdString());
  }
  return async::makeReadyFuture();
}

void routeLogsToMemory(state::Container& container) {
  // Lines come from any thread; the list is the UI thread's, so each line is posted there.
  std::weak_ptr<async::detail::SchedulerLink> link = async::Scheduler::require().link();
  // The sink keeps a raw pointer, so the container must outlive every line logged from here on.
  // The scheduler is held weakly: once its link is gone, lines no longer reach the in-memory list.
  state::Container* target = &container;
  commonPrint().setSink([link, target](const std::string& line, LogLevel level) {
    if (auto l = link.lock())
      l->post([target, line, level] { target->notifier(logsProvider).add(Log{level, line}); });
  });
}

}  // namespace tw
