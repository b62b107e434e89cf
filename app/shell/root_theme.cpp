/*
 * Holds two brightness values: pending_ follows the provider at once, while applied_ is what the
 * view shows. A change arms a 500 ms fallback and emits changeRequested; whichever comes first,
 * the view's commit() or the timer, makes the pending value the applied one.
 */
#include "shell/root_theme.h"

#include "providers/state/theme/theme_providers.h"

namespace tw {

namespace {
// Long enough for a grab of the window, short enough that a missing view is not noticed.
constexpr async::Duration kCommitFallback{500};
}  // namespace

RootTheme::RootTheme(state::Container& container, QObject* parent)
    : QObject(parent), container_(container) {
  applied_ = pending_ = container_.read(currentBrightnessProvider);
  apply();
  subscription_ = container_.listen(currentBrightnessProvider,
                                    [this](const Brightness*, const Brightness& next) {
                                      pending_ = next;
                                      // Switching back before the commit, light to dark to light,
                                      // leaves nothing to show, so the wait ends without a signal.
                                      if (pending_ == applied_) {
                                        fallback_.cancel();
                                        return;
                                      }
                                      armFallback();
                                      emit changeRequested();
                                    });
}

RootTheme::~RootTheme() {
  subscription_.cancel();
  fallback_.cancel();
}

void RootTheme::armFallback() {
  fallback_.cancel();
  fallback_ = container_.scheduler().timer(kCommitFallback, [this] { commit(); });
}

void RootTheme::commit() {
  fallback_.cancel();
  // A late commit() after the fallback ran finds both equal and does nothing.
  if (pending_ == applied_) return;
  applied_ = pending_;
  apply();
  emit changed();
}

void RootTheme::apply() {
  const auto scheme = container_.read(
      genColorSchemeProvider(GenColorSchemeArgs{applied_, std::nullopt, std::nullopt}));
  surface_ = QColor::fromRgba(scheme->surface());
}

}  // namespace tw

#include "moc_root_theme.cpp"
