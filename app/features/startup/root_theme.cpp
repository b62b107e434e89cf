/*
 * Switches the root's surface colour in two steps, so that the view can prepare before the colours
 * change. A new brightness is first stored as pending_ and announced with changeRequested();
 * commit() then makes it the applied one and emits changed(). If no commit comes, the fallback
 * timer performs it.
 */
#include "features/startup/root_theme.h"

#include "providers/state/theme/theme_providers.h"

namespace tw {

namespace {
// Long enough for a grab of the window, short enough that a missing view is not noticed.
constexpr int kCommitFallbackMs = 500;
}  // namespace

RootTheme::RootTheme(state::Container& container, QObject* parent)
    : QObject(parent), container_(container) {
  fallback_.setSingleShot(true);
  fallback_.setInterval(kCommitFallbackMs);
  connect(&fallback_, &QTimer::timeout, this, &RootTheme::commit);
  // The first brightness is applied directly, without signals, so the surface is valid as soon as
  // the object exists.
  applied_ = pending_ = container_.read(currentBrightnessProvider);
  apply();
  subscription_ = container_.listen(currentBrightnessProvider,
                                    [this](const Brightness*, const Brightness& next) {
                                      pending_ = next;
                                      // A change back before the commit cancels the switch: light
                                      // to dark to light within 500 ms leaves applied_ untouched,
                                      // and a late commit() finds nothing to do.
                                      if (pending_ == applied_) {
                                        fallback_.stop();
                                        return;
                                      }
                                      fallback_.start();
                                      emit changeRequested();
                                    });
}

RootTheme::~RootTheme() { subscription_.cancel(); }

void RootTheme::commit() {
  fallback_.stop();
  if (pending_ == applied_) return;
  applied_ = pending_;
  // The surface is updated before changed() goes out, so listeners read the new colour.
  apply();
  emit changed();
}

void RootTheme::apply() {
  const auto scheme = container_.read(
      genColorSchemeProvider(GenColorSchemeArgs{applied_, std::nullopt, std::nullopt}));
  // fromRgba() keeps the alpha byte of the 0xAARRGGBB value, which fromRgb() would ignore.
  surface_ = QColor::fromRgba(scheme->surface());
}

}  // namespace tw
