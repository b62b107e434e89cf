/*
 * Both updates go through `afterFrame`, which falls back to a zero-delay timer when the desktop
 * port has no hook. Brightness is read when the callback runs, while the view size is the one
 * captured at the call.
 */
#include "actions/theme_action.h"

namespace tw {

const state::NotifierProvider<ThemeAction> themeActionProvider("themeActionProvider",
                                                               state::Lifetime::keepAlive);

void ThemeAction::afterFrame(std::function<void()> fn) {
  const auto& run = ports().desktop.runAfterFrame;
  if (run) {
    run(std::move(fn));
  } else {
    container().scheduler().timer(async::Duration(0), std::move(fn));
  }
}

void ThemeAction::updateBrightness() {
  afterFrame([this] {
    const bool dark = ports().desktop.platformIsDark();
    container()
        .notifier(systemBrightnessProvider)
        .setValue(dark ? Brightness::dark : Brightness::light);
  });
}

void ThemeAction::updateViewSize(ViewSize size) {
  afterFrame([this, size] { container().notifier(viewSizeProvider).setValue(size); });
}

}  // namespace tw
