#include "shell/init_app.h"

#include <memory>
#include <mutex>
#include <vector>

#include "base/common_print.h"
#include "l10n/app_localizations.h"
#include "models/app/log_entry.h"
#include "platform/async/scheduler.h"
#include "providers/app/list_holders.h"

namespace tw {

namespace {

// A started step runs on its own; its failure reaches the guarded context's warning line.
void start(const StartupTask& task, const std::function<void(std::exception_ptr)>& report) {
  if (!task) return;
  try {
    task().onDone([report](const async::Future<void>& done) {
      if (done.hasError() && report) report(done.error());
    });
  } catch (...) {
    if (report) report(std::current_exception());
  }
}

// A failed wait for the first frame only means there is nothing left to wait for.
async::Future<void> firstFrame(const StartupTask& shown) {
  if (!shown) return async::makeReadyFuture();
  try {
    return shown().catchError([](std::exception_ptr) {});
  } catch (...) {
    return async::makeReadyFuture();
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
    auto update = steps.updateAutoLaunch;
    start([update, wanted] { return update(wanted); }, report);
  }
  start(steps.silentLaunch ? steps.hideWindow : steps.showWindow, report);
  // The core, the session and the dialogs below must not hold back the frame the show asked for.
  if (!steps.silentLaunch) {
    auto shown = firstFrame(steps.firstFrameShown);
    co_await shown;
  }
  // Everything below may read or write the settings: the fresh folder's write comes first.
  if (steps.settingsWritten) {
    std::exception_ptr unwritten;
    try {
      auto written = steps.settingsWritten();
      co_await written;
    } catch (...) {
      unwritten = std::current_exception();
    }
    if (unwritten) {
      if (steps.settingsUnwritten) steps.settingsUnwritten(unwritten);
      co_return false;
    }
  }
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
  // Lines come from any thread; the list is the UI thread's. Lines gather here and reach the
  // holder as one batch per UI turn, so a burst of logging publishes (and redraws) once.
  struct Batch {
    std::mutex mutex;
    std::vector<Log> lines;
    bool posted = false;
  };
  auto batch = std::make_shared<Batch>();
  std::weak_ptr<async::detail::SchedulerLink> link = async::Scheduler::require().link();
  state::Container* target = &container;
  commonPrint().setSink([link, target, batch](const std::string& line, LogLevel level) {
    {
      std::lock_guard lock(batch->mutex);
      batch->lines.push_back(Log{level, line});
      if (batch->posted) return;
      batch->posted = true;
    }
    auto l = link.lock();
    const bool queued = l && l->post([target, batch] {
      std::vector<Log> lines;
      {
        std::lock_guard lock(batch->mutex);
        lines.swap(batch->lines);
        batch->posted = false;
      }
      target->notifier(logsProvider).addAll(std::move(lines));
    });
    if (!queued) {
      // The UI thread is gone: nothing will ever read these lines.
      std::lock_guard lock(batch->mutex);
      batch->lines.clear();
      batch->posted = false;
    }
  });
}

}  // namespace tw
