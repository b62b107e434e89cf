// WindowManager: reacts to the window's events and the termination signal, keeps the saved size,
// blur and launch-at-login current.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "desktop/window/desktop_window.h"
#include "desktop/window/window.h"
#include "platform/async/guard.h"
#include "platform/async/timer.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"
#include "actions/action_base.h"
#include "providers/state/theme/theme_providers.h"

namespace tw {

class WindowManager final : public WindowListener {
 public:
  static constexpr async::Duration kGeometryCaptureDelay{120};

  // What it drives; each comes from the action or service that owns it, and each is required.
  struct Deps {
    state::Container* container = nullptr;
    Window* window = nullptr;
    DesktopWindow* desktop = nullptr;   // where it listens; none: the window's own
    AppDebouncer* debouncer = nullptr;  // the application's, shared with the actions
    std::function<void(bool enabled)> updateAutoLaunch;  // the launch-at-login status
    std::function<void()> handleClose;                   // SystemAction.handleClose(true)
    std::function<void()> handleExit;                    // SystemAction.handleExit
    std::function<void()> savePreferencesDebounce;       // StoreAction.savePreferencesDebounce
  };

  explicit WindowManager(Deps deps);
  ~WindowManager() override { stop(); }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Applies the current blur request at once and listens from then on.
  void start();
  void stop();
  bool isStarted() const { return started_; }

  // One termination signal (SIGTERM): the exit sequence, which runs once however often asked.
  void terminate() { onWindowShouldTerminate(); }

  void onWindowClose() override;
  void onWindowShouldTerminate() override;
  void onWindowActivate() override;
  void onWindowMinimize() override;
  void onWindowMaximize() override;
  void onWindowEnterFullScreen() override;
  void onWindowUnmaximize() override;
  void onWindowGeometryChanged() override;

  bool capturePending() const { return geometryTimer_.isActive(); }

 private:
  void applyWindowBlur(const WindowBlurRequest& request);
  void scheduleWindowGeometryCapture();
  void invalidateWindowGeometryCapture();
  void captureWindowGeometry(std::uint64_t number);

  Deps deps_;
  std::vector<state::Subscription> subscriptions_;
  async::Timer geometryTimer_;
  std::uint64_t captureGeneration_ = 0;
  std::uint64_t blurGeneration_ = 0;
  bool started_ = false;
  async::Guard guard_;  // late blur and capture results find the manager gone
};

}  // namespace tw
