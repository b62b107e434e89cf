#include "desktop/window/window.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "platform/async/combinators.h"

namespace tw {

namespace {

// Looked for in this order: the newer material first.
constexpr WindowEffect kBlurCandidates[] = {WindowEffect::glass, WindowEffect::blur};

bool usable(WindowSize s) {
  return std::isfinite(s.width) && std::isfinite(s.height) && s.width > 0 && s.height > 0;
}

}  // namespace

class Window::InitFailureListener final : public WindowListener {
 public:
  explicit InitFailureListener(std::function<void()> onClose) : onClose_(std::move(onClose)) {}
  void onWindowClose() override {
    if (onClose_) onClose_();
  }

 private:
  std::function<void()> onClose_;
};

WindowSize fittedWindowSize(WindowSize screen) {
  return {std::min(kFallbackWindowSize.width, 0.9 * screen.width),
          std::min(kFallbackWindowSize.height, 0.9 * screen.height)};
}

Window::Window(DesktopWindow& desktop, async::Scheduler& scheduler)
    : desktop_(desktop), scheduler_(scheduler) {}

Window::~Window() {
  for (const auto& l : failureListeners_) desktop_.removeListener(l.get());
}

WindowVisibilityController& Window::visibility() {
  if (!visibility_) {
    // The operations reach the desktop window directly, not through this object.
    DesktopWindow* d = &desktop_;
    WindowVisibilityController::Operations ops;
    // Not a coroutine lambda: its frame would outlive the closure it reads `d` from.
    ops.showWindow = [d] { return d->show().then([d] { return d->focus(); }); };
    ops.hideWindow = [d] { return d->hide(); };
    ops.isWindowVisible = [d] { return d->isVisible(); };
    ops.setSkipTaskbar = [d](bool skip) { return d->setSkipTaskbar(skip); };
    visibility_ = std::make_unique<WindowVisibilityController>(std::move(ops), scheduler_);
  }
  return *visibility_;
}

async::Future<void> Window::init(std::int64_t osMajorVersion, const WindowProps& props) {
  // The desktop window outlives this object; nothing below touches `this` after a wait.
  DesktopWindow& d = desktop_;
  const std::optional<WindowSize> saved =
      props.savedSize() ? std::optional(WindowSize{props.width, props.height}) : std::nullopt;
  co_await d.ensureInitialized();
  if (osMajorVersion > 10) co_await d.setTitleBarStyle(TitleBarStyle::hidden);
  WindowSize size = kFallbackWindowSize;
  if (saved)
    size = *saved;
  else
    size = co_await defaultSize(d);
  co_await d.setBounds(std::nullopt, size);
  co_await d.setMinimumSize(kMinimumWindowSize);
  co_await d.setPreventClose(true);
}

async::Future<WindowSize> Window::defaultSize(DesktopWindow& d) {
  try {
    const WindowSize screen = co_await d.primaryDisplaySize();
    // An empty screen would give an empty window: treat it as a failed query.
    if (usable(screen)) co_return fittedWindowSize(screen);
  } catch (...) {
  }
  co_return kFallbackWindowSize;
}

async::Future<void> Window::show() { return visibility().show(); }

async::Future<void> Window::hide() { return visibility().hide(); }

async::Future<void> Window::toggle() { return visibility().toggle(); }

async::Future<void> Window::close() { return desktop_.close(); }

async::Future<std::optional<WindowProps>> Window::captureNormalGeometry(const WindowProps& props) {
  DesktopWindow& d = desktop_;
  const WindowProps current = props;
  const auto [maximized, fullScreen, minimized] =
      co_await async::whenAllOf(d.isMaximized(), d.isFullScreen(), d.isMinimized());
  if (maximized || fullScreen || minimized) co_return std::nullopt;
  const WindowRect bounds = co_await d.getBounds();
  const WindowSize size{bounds.width(), bounds.height()};
  if (!usable(size)) co_return std::nullopt;
  WindowProps next = current;
  next.width = size.width;
  next.height = size.height;
  co_return next;
}

async::Future<std::optional<double>> Window::setBlur(Brightness brightness, bool enabled) {
  DesktopWindow& d = desktop_;
  WindowEffect effect = WindowEffect::none;
  if (enabled) effect = co_await resolveBlurEffect();
  co_await d.setEffect(effect, brightness);
  if (effect == WindowEffect::none) co_return std::nullopt;
  co_return kBlurredChromeOpacity;
}

async::Future<WindowEffect> Window::resolveBlurEffect() {
  if (blurEffect_) co_return *blurEffect_;
  const auto alive = guard_.weak();
  for (const WindowEffect candidate : kBlurCandidates) {
    const bool supported = co_await desktop_.isEffectSupported(candidate);
    if (alive.expired()) co_return WindowEffect::none;
    if (supported) {
      blurEffect_ = candidate;
      co_return candidate;
    }
  }
  // Not cached: the desktop may gain a compositor later in the run.
  co_return WindowEffect::none;
}

async::Future<void> Window::showInitFailure(std::function<void()> exitAfterFailure) {
  failureListeners_.push_back(std::make_unique<InitFailureListener>(std::move(exitAfterFailure)));
  desktop_.addListener(failureListeners_.back().get());
  try {
    co_await prepareInitFailure(desktop_);
  } catch (...) {
    commonPrint().log("show init failure window failed " + compactError(std::current_exception()),
                      LogLevel::warning);
  }
}

async::Future<void> Window::prepareInitFailure(DesktopWindow& d) {
  co_await d.ensureInitialized();
  co_await d.setPreventClose(true);
  co_await d.setTitleBarStyle(TitleBarStyle::normal);
  // Awaited into a local: GCC 12 resumes a destroyed frame when the awaited answer comes later
  // than the call and the co_await sits in the if's condition.
  const bool visible = co_await d.isVisible();
  if (visible) co_return;  // already up: it keeps its size and place
  co_await d.setBounds(std::nullopt, kInitFailureWindowSize);
  co_await d.setAlignmentCenter();
  co_await d.show();
  co_await d.focus();
}

Window* window() { return Installed<Window>::current(); }

InstalledWindow::InstalledWindow(std::unique_ptr<DesktopWindow> desktop)
    : desktop_(std::move(desktop)) {
  if (Installed<Window>::current()) throw std::logic_error("the window is installed already");
  if (!desktop_) throw std::logic_error("the window needs a desktop window");
  window_ = std::make_unique<Window>(*desktop_);
  installation_ = std::make_unique<Installed<Window>>(*window_);
}

// Uninstalled first, so nothing reaches the controller while it goes; the desktop window goes
// last, after the controller took its listeners back.
InstalledWindow::~InstalledWindow() {
  installation_.reset();
  window_.reset();
}

}  // namespace tw
