// runInitApp: the second half of start-up, run once after the root's first frame.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "common/boot_guard.h"
#include "platform/async/future.h"
#include "platform/state/container.h"

namespace tw {

using StartupTask = std::function<async::Future<void>()>;

// Each step as its owner provides it. An empty started step is skipped; the awaited ones are
// required. Steps that are only started report a failure through reportUncaught.
struct InitAppSteps {
  StartupTask updateTray;
  StartupTask autoUpdateProfiles;
  StartupTask autoCheckUpdate;
  // Empty: this desktop has no launch-at-login object.
  std::function<async::Future<void>(bool wanted)> updateAutoLaunch;
  bool autoLaunch = false;
  bool silentLaunch = false;
  StartupTask showWindow;
  StartupTask hideWindow;
  // After a show, the awaited steps wait for this: the window's first frame on screen. It must
  // complete even when no frame comes; empty when there is nothing to wait for.
  StartupTask firstFrameShown;
  // After the frame, before the awaited steps: a fresh folder's settings on disk (empty: they
  // are). Its failure goes to settingsUnwritten and ends the run there.
  StartupTask settingsWritten;
  std::function<void(std::exception_ptr)> settingsUnwritten;
  // False: the settings store did not open and the client is on its way out.
  std::function<async::Future<bool>()> handleFailedPreference;
  StartupTask showCrashRecoveryTip;
  StartupTask startGatewaySession;
  StartupTask startCore;
  StartupTask initStatus;
  std::function<void()> markInitialized;
  StartupTask autoUpdateResources;
  StartupTask refreshLocationPermissions;
  std::function<void(std::exception_ptr)> reportUncaught;
};

// True once every step ran; false when the failed-preferences path or a failed settings write
// took over. A failure of an awaited step ends the run there and fails the future.
async::Future<bool> runInitApp(InitAppSteps steps);

// The crash tip of a decision that asks for recovery: a non-dismissible alert.
// profileLabel names the profile the guard deselected.
using AlertShower =
    std::function<async::Future<void>(const std::string& title, const std::string& text)>;
async::Future<void> showCrashRecoveryTip(
    const BootDecision& decision, const AlertShower& alert,
    const std::function<std::string(std::optional<int64_t>)>& profileLabel);

// From now on every client log line also reaches the bounded in-memory log of the container.
void routeLogsToMemory(state::Container& container);

}  // namespace tw
