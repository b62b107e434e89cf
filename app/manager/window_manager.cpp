#include "manager/window_manager.h"

#include "base/common_print.h"
#include "base/compact_error.h"
#include "manager/state_watch.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw {

WindowManager::WindowManager(Deps deps) : deps_(std::move(deps)) {
  requireBound("WindowManager", {{"a container", deps_.container != nullptr},
                                 {"a window", deps_.window != nullptr},
                                 {"a debouncer", deps_.debouncer != nullptr},
                                 {"updateAutoLaunch", bool(deps_.updateAutoLaunch)},
                                 {"handleClose", bool(deps_.handleClose)},
                                 {"handleExit", bool(deps_.handleExit)},
                                 {"savePreferencesDebounce", bool(deps_.savePreferencesDebounce)}});
  if (!deps_.desktop) deps_.desktop = &deps_.window->desktop();
}

void WindowManager::start() {
  if (started_) return;
  started_ = true;
  state::Container& c = *deps_.container;
  AppDebouncer* debouncer = deps_.debouncer;

  subscriptions_.push_back(
      c.listen(appSettingProvider,
               [this, debouncer](const AppSettingProps* previous, const AppSettingProps& next) {
                 if (!previous || previous->autoLaunch == next.autoLaunch) return;
                 // The debouncer is the application's; the task holds only what it calls.
                 debouncer->call("autoLaunch", [update = deps_.updateAutoLaunch,
                                                enabled = next.autoLaunch] { update(enabled); });
               }));
  subscriptions_.push_back(c.listen(
      windowBlurRequestProvider,
      [this](const WindowBlurRequest* previous, const WindowBlurRequest& next) {
        if (previous && *previous == next) return;
        applyWindowBlur(next);
      },
      true));
  if (deps_.desktop) deps_.desktop->addListener(this);
}

void WindowManager::stop() {
  if (!started_) return;
  started_ = false;
  invalidateWindowGeometryCapture();
  subscriptions_.clear();
  if (deps_.desktop) deps_.desktop->removeListener(this);
  guard_.reset();
}

void WindowManager::applyWindowBlur(const WindowBlurRequest& request) {
  if (!deps_.window) return;
  const std::uint64_t number = ++blurGeneration_;
  deps_.window->setBlur(request.brightness, request.enabled)
      .catchError([](std::exception_ptr error) -> std::optional<double> {
        commonPrint().log("Window blur failed: " + compactError(error), LogLevel::warning);
        return std::nullopt;
      })
      .onDone(guard_.wrap([this, number](const async::Future<std::optional<double>>& done) {
        if (number != blurGeneration_ || !done.hasValue()) return;
        deps_.container->notifier(windowBlurProvider).setValue(done.value());
      }));
}

void WindowManager::onWindowClose() { deps_.handleClose(); }

void WindowManager::onWindowShouldTerminate() { deps_.handleExit(); }

void WindowManager::onWindowActivate() {
  // A failure of the show is the visibility queue's caller's to see: the async layer logs it.
  if (deps_.window) deps_.window->show();
}

void WindowManager::onWindowMinimize() {
  invalidateWindowGeometryCapture();
  deps_.savePreferencesDebounce();
}

void WindowManager::onWindowMaximize() { invalidateWindowGeometryCapture(); }

void WindowManager::onWindowEnterFullScreen() { invalidateWindowGeometryCapture(); }

void WindowManager::onWindowUnmaximize() { scheduleWindowGeometryCapture(); }

void WindowManager::onWindowGeometryChanged() { scheduleWindowGeometryCapture(); }

void WindowManager::scheduleWindowGeometryCapture() {
  const std::uint64_t number = ++captureGeneration_;
  geometryTimer_.cancel();
  geometryTimer_ =
      deps_.container->scheduler().timer(kGeometryCaptureDelay, guard_.wrap([this, number] {
        geometryTimer_ = async::Timer();
        captureWindowGeometry(number);
      }));
}

void WindowManager::invalidateWindowGeometryCapture() {
  ++captureGeneration_;
  geometryTimer_.cancel();
  geometryTimer_ = async::Timer();
}

void WindowManager::captureWindowGeometry(std::uint64_t number) {
  if (!deps_.window || !started_) return;
  const WindowProps current = deps_.container->read(windowSettingProvider);
  deps_.window->captureNormalGeometry(current).onDone(
      guard_.wrap([this, number](const async::Future<std::optional<WindowProps>>& done) {
        if (done.hasError()) {
          commonPrint().log("Window geometry capture failed: " + compactError(done.error()),
                            LogLevel::warning);
          return;
        }
        if (!started_ || number != captureGeneration_ || !done.value()) return;
        deps_.container->notifier(windowSettingProvider).setValue(*done.value());
      }));
}

}  // namespace tw
