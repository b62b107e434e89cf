/*
 * Carries out the window, tray and exit steps of the desktop and flips a few settings. Closing
 * either hides the window after a save or goes to the exit, which hands its steps to one
 * coordinator: clean-up, window, core and process end. That coordinator, once made, also marks the
 * exit as running, and closing, going back and the sudden-end save then hold back. Several desktop
 * ports are optional and are tested before use.
 */
#include "actions/system_action.h"

#include <vector>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "desktop/proxy_commands.h"
#include "platform/async/combinators.h"
#include "providers/app/list_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw {

const state::NotifierProvider<SystemAction> systemActionProvider("systemActionProvider",
                                                                 state::Lifetime::keepAlive);

namespace {

// The task is taken by value so that it lives as long as this coroutine; a failure is logged and
// the exit goes on.
async::Future<void> logTrayShutdown(VoidTask shutdown) {
  try {
    co_await shutdown();
  } catch (...) {
    commonPrint().log("Tray shutdown failed: " + compactError(std::current_exception()),
                      LogLevel::error);
  }
}

}  // namespace

std::function<void(int)> SystemAction::endProcess() const {
  const auto& end = ports().desktop.endProcess;
  return end ? end : std::function<void(int)>(endProcessNow);
}

async::Future<void> SystemAction::handleClose(bool allowQuit) {
  // Once the exit runs, closing the window is its own step: nothing more to save or hide.
  if (coordinator_) co_return;
  // Without a tray item nothing could bring a hidden window back: closing it quits.
  if (!read(trayItemShownProvider)) {
    co_await handleExit(true);
    co_return;
  }
  const bool minimize = read(appSettingProvider).minimizeOnExit;
  // Without allowQuit the window is hidden whatever the setting says; minimizeOnExit false with
  // allowQuit true goes on to the exit.
  if (minimize || !allowQuit) {
    co_await savePreferencesSafely();
    // The platform's back hook does nothing here.
    const auto& window = ports().desktop.window;
    if (window && window->hide) co_await window->hide();
    co_return;
  }
  co_await handleExit(true);
}

async::Future<void> SystemAction::handleBack() {
  // Unlike a close, going back does nothing without a tray item, where handleClose would quit.
  if (coordinator_ || !read(trayItemShownProvider)) co_return;
  co_await handleClose(true);
}

async::Future<void> SystemAction::handleExit(bool save) {
  // Made once and kept, so later calls reach the same coordinator; its presence is what
  // handleClose, handleBack and saveAtSuddenEnd test.
  if (!coordinator_) {
    coordinator_ = std::make_unique<SystemExitCoordinator>(
        [this] { return closeWindow(); }, [this] { return closeCore(); },
        [this] { return exitApplication(); }, endProcess(), watchdogTime_);
  }
  return coordinator_->exit([this, save] { return cleanupExitResources(save); });
}

async::Future<void> SystemAction::cleanupExitResources(bool save) {
  std::vector<async::Future<void>> waits;
  // A failed save is only logged by savePreferencesSafely, so it cannot fail the joint wait below.
  if (save) waits.push_back(savePreferencesSafely());
  const auto& desktop = ports().desktop;
  // Awaited on its own: the steps below are called after the tray is done, then waited for
  // together.
  if (desktop.tray && desktop.tray->shutdown) co_await logTrayShutdown(desktop.tray->shutdown);
  waits.push_back(desktop.bootGuardExit ? desktop.bootGuardExit() : async::makeReadyFuture());
  if (desktop.systemDnsShutdown) waits.push_back(desktop.systemDnsShutdown());
  if (desktop.systemProxyClose) waits.push_back(desktop.systemProxyClose());
  auto all = async::whenAll(std::move(waits));
  co_await all;
}

bool SystemAction::saveAtSuddenEnd() {
  // The running exit has its own choice about saving; after handleClear a save here would restore
  // the cleared settings.
  if (coordinator_) return false;
  const auto& save = ports().desktop.saveConfig;
  if (!save) return false;
  try {
    // The store writes at once; the future only reports it.
    const auto done = save(read(configProvider));
    // Nothing is awaited here, so a future still pending counts as not saved.
    return done.isReady() && done.hasValue();
  } catch (...) {
    commonPrint().log("Preferences save failed: " + compactError(std::current_exception()),
                      LogLevel::error);
    return false;
  }
}

async::Future<void> SystemAction::savePreferences() {
  const auto& window = ports().desktop.window;
  if (window && window->captureNormalGeometry) {
    try {
      auto geometry = co_await window->captureNormalGeometry(read(windowSettingProvider));
      if (geometry) container().notifier(windowSettingProvider).setValue(*geometry);
    } catch (...) {
      commonPrint().log("Window geometry capture failed: " + compactError(std::current_exception()),
                        LogLevel::warning);
    }
  }
  // Read after the geometry is stored, so the saved configuration can include it. A failed or
  // empty capture keeps the earlier geometry and still saves.
  const Config config = read(configProvider);
  co_await ports().desktop.saveConfig(config);
}

async::Future<void> SystemAction::savePreferencesSafely() {
  try {
    co_await savePreferences();
  } catch (...) {
    commonPrint().log("Preferences save failed: " + compactError(std::current_exception()),
                      LogLevel::error);
  }
}

async::Future<void> SystemAction::closeWindow() {
  const auto& window = ports().desktop.window;
  if (window && window->close) co_await window->close();
}

async::Future<void> SystemAction::closeCore() {
  co_await core().close();
  commonPrint().log("exit", LogLevel::info);
}

async::Future<void> SystemAction::exitApplication() {
  // The platform's exit hook does nothing here; without a window nothing is ours to end.
  if (ports().desktop.window) endProcess()(0);
  return async::makeReadyFuture();
}

async::Future<void> SystemAction::updateTray() {
  const auto& tray = ports().desktop.tray;
  if (!tray || !tray->update) co_return;
  const auto& samples = read(trafficsProvider);
  // The newest sample is the last one; the empty test matters because size() - 1 is no valid index
  // then.
  const Traffic latest = samples.empty() ? Traffic{} : samples[samples.size() - 1];
  co_await tray->update(latest);
}

void SystemAction::updateAutoLaunch() {
  container().notifier(appSettingProvider).update([](AppSettingProps p) {
    p.autoLaunch = !p.autoLaunch;
    return p;
  });
}

async::Future<void> SystemAction::updateLocalIp() {
  // Cleared first, so the old address is not shown during the pause and lookup, nor kept when the
  // lookup fails.
  container().notifier(localIpProvider).setValue(std::nullopt);
  auto pause = async::delay(async::Duration(300), container().scheduler());
  co_await pause;
  auto address = co_await ports().desktop.localIpAddress();
  container().notifier(localIpProvider).setValue(address);
}

void SystemAction::copyProxyEnv() {
  ports().desktop.setClipboard(desktop::proxyEnvCommand(read(patchClashConfigProvider).mixedPort));
}

void SystemAction::updateTun() {
  // Flips the stored setting only; the core is not called here.
  container().notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.tun.enable = !p.tun.enable;
    return p;
  });
}

void SystemAction::updateSystemProxy() {
  container().notifier(networkSettingProvider).update([](NetworkProps p) {
    p.systemProxy = !p.systemProxy;
    return p;
  });
}

async::Future<void> SystemAction::updateVisible() {
  const auto& window = ports().desktop.window;
  if (window && window->toggle) co_await window->toggle();
}

}  // namespace tw
