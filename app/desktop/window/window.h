// Window: the application's controller of its one main window: set-up, visibility, geometry, blur,
// failure screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "desktop/window/desktop_window.h"
#include "desktop/window/window_visibility_controller.h"
#include "models/app/window_props.h"
#include "platform/async/future.h"
#include "platform/async/guard.h"
#include "platform/async/installed.h"

namespace tw {

inline constexpr WindowSize kMinimumWindowSize{380, 400};
inline constexpr WindowSize kFallbackWindowSize{960, 640};
inline constexpr WindowSize kInitFailureWindowSize{680, 580};
// The opacity of the client's own chrome while the desktop shows through.
inline constexpr double kBlurredChromeOpacity = 0.5;

// The default window size for a screen: at most 960 × 640, at most 90 % of the screen.
WindowSize fittedWindowSize(WindowSize screen);

// Talks to the window only through the desktop window, which must outlive it. UI thread only.
class Window {
 public:
  explicit Window(DesktopWindow& desktop,
                  async::Scheduler& scheduler = async::Scheduler::require());
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // At start-up, before anything shows the window: binds it, hides the title bar above
  // major version 10, sizes it (the saved size, else one that fits the screen), sets the
  // minimum size and prevents closing. Fails with the first failing step.
  async::Future<void> init(std::int64_t osMajorVersion, const WindowProps& props);

  async::Future<void> show();
  async::Future<void> hide();
  async::Future<void> toggle();
  // The window's close action, which comes back as the close event while closing is prevented.
  async::Future<void> close();

  // props with the window's current size; none while it is maximized, full-screen or
  // minimized, or when its size is empty, so the saved normal size is kept.
  async::Future<std::optional<WindowProps>> captureNormalGeometry(const WindowProps& props);
  // Switches the background effect; the opacity for the client's chrome, none without effect.
  async::Future<std::optional<double>> setBlur(Brightness brightness, bool enabled);

  // Prepares the window for the start-up error screen; closing it runs exitAfterFailure.
  // Never fails: a failing step is logged at warning level.
  async::Future<void> showInitFailure(std::function<void()> exitAfterFailure);

  DesktopWindow& desktop() const { return desktop_; }
  WindowVisibilityController& visibility();

 private:
  class InitFailureListener;

  static async::Future<WindowSize> defaultSize(DesktopWindow& desktop);
  static async::Future<void> prepareInitFailure(DesktopWindow& desktop);
  async::Future<WindowEffect> resolveBlurEffect();

  DesktopWindow& desktop_;
  async::Scheduler& scheduler_;
  std::unique_ptr<WindowVisibilityController> visibility_;
  std::optional<WindowEffect> blurEffect_;
  // Registered for the rest of the run; kept here so the desktop window never holds a dangling one.
  std::vector<std::unique_ptr<InitFailureListener>> failureListeners_;
  async::Guard guard_;
};

// The run's one window controller, over the desktop window the shell installed; null while no
// run has one (before start-up made it, after the run ended, or in a run without a window).
Window* window();

// The run's desktop window and the controller over it, reached through window() while this
// lives. A second one while the first lives fails with std::logic_error. UI thread, after its
// scheduler exists.
class InstalledWindow {
 public:
  explicit InstalledWindow(std::unique_ptr<DesktopWindow> desktop);
  ~InstalledWindow();
  InstalledWindow(const InstalledWindow&) = delete;
  InstalledWindow& operator=(const InstalledWindow&) = delete;

  Window& window() { return *window_; }

 private:
  std::unique_ptr<DesktopWindow> desktop_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Installed<Window>> installation_;
};

}  // namespace tw
