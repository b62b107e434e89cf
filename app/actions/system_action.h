// SystemAction: the desktop around the App: closing, quitting, window, tray, TUN and proxy
// switches.
#pragma once

#include <chrono>
#include <memory>

#include "actions/action_base.h"
#include "actions/system_exit.h"

namespace tw {

class SystemAction : public ActionBase {
 public:
  // Hides the window (saving the settings) unless quitting is allowed and minimizeOnExit is off.
  // While no panel shows the tray item it quits instead: a hidden window could not come back.
  async::Future<void> handleClose(bool allowQuit);
  // Back on the first page: a close while the tray item is shown, else nothing (a stray Escape
  // never quits).
  async::Future<void> handleBack();
  // The one exit sequence; later calls share the first run (and its save flag).
  async::Future<void> handleExit(bool savePreferences);
  async::Future<void> cleanupExitResources(bool savePreferences);
  // The display server went away and the process ends at once: the exit sequence can't run on
  // the event loop any more, so its save is done now (without the window's size, which can no
  // longer be asked). Nothing when an exit runs already: its save flag counts. True once saved.
  bool saveAtSuddenEnd();
  // Captures the window geometry and writes the settings; fails when the write fails.
  async::Future<void> savePreferences();
  async::Future<void> savePreferencesSafely();
  async::Future<void> closeWindow();
  async::Future<void> closeCore();
  async::Future<void> exitApplication();

  async::Future<void> updateTray();
  void updateAutoLaunch();
  async::Future<void> updateLocalIp();
  void copyProxyEnv();
  void updateTun();
  void updateSystemProxy();
  async::Future<void> updateVisible();

  SystemExitCoordinator* exitCoordinator() const { return coordinator_.get(); }
  // The watchdog time of the coordinator the next first exit creates (tests shorten it).
  void setWatchdogTime(std::chrono::milliseconds t) { watchdogTime_ = t; }

 private:
  std::function<void(int)> endProcess() const;

  std::unique_ptr<SystemExitCoordinator> coordinator_;
  std::chrono::milliseconds watchdogTime_ = SystemExitCoordinator::kWatchdog;
};

extern const state::NotifierProvider<SystemAction> systemActionProvider;

}  // namespace tw
