/*
 * Opens and closes a floating pane with a timed controller, whose linear value progress() passes
 * through a curve. Each controller change reaches changed(), which tells listeners and takes the
 * pane out once it rests at 0, so shown_ outlasts the closing motion. When the host takes over the
 * toggle, the value drops to 0 and a one-time frame callback does the hiding.
 */
#include "ui/sidebar/sidebar_overlay.h"

#include "ui/button/timed_controller.h"
#include "ui/motion/curve.h"
#include "ui/motion/frame_clock.h"
#include "ui/motion/ui_frame_clock.h"

namespace tw::ui {

namespace {
const Curve& overlayCurve() {
  static const Curve curve = Curve::cubic(0.2, 0, 0, 1);
  return curve;
}
}  // namespace

SidebarOverlay::SidebarOverlay(QObject* parent) : SidebarOverlay(uiFrameClock(), parent) {}

SidebarOverlay::SidebarOverlay(FrameClock& clock, QObject* parent)
    : QObject(parent),
      clock_(clock),
      expansion_(
          std::make_unique<TimedController>(clock, 0.0, std::chrono::microseconds(kDurationUs))) {
  expansion_->addListener([this] { changed(); });
}

SidebarOverlay::~SidebarOverlay() {
  // The pending callback captures this, and the clock is not owned here, so it must not keep the
  // callback after the overlay is gone.
  if (hideFrame_) clock_.removeFrameCallback(hideFrame_);
}

bool SidebarOverlay::opening() const {
  const auto status = expansion_->status();
  return status == TimedController::Status::forward || status == TimedController::Status::completed;
}

double SidebarOverlay::progress() const { return overlayCurve().transform(expansion_->value()); }

void SidebarOverlay::setDisableAnimations(bool disable) {
  if (disable == disableAnimations_) return;
  disableAnimations_ = disable;
  // The curve and the status logic stay in use without animations; only the duration becomes 0.
  expansion_->setDuration(std::chrono::microseconds(disable ? 0 : kDurationUs));
  emit hostTogglesChanged();
}

void SidebarOverlay::toggle() {
  if (opening()) {
    close();
    return;
  }
  // The pane must be in the overlay before its progress starts to move.
  setShown(true);
  expansion_->forward();
}

void SidebarOverlay::close() {
  if (!shown_) return;
  expansion_->reverse();
}

void SidebarOverlay::setHostToggles(bool hostToggles) {
  if (hostToggles == hostToggles_) return;
  hostToggles_ = hostToggles;
  emit hostTogglesChanged();
  if (!hostToggles || !shown_) return;
  // The host owns the expansion now: the floating pane goes after this frame.
  expansion_->setValue(0);
  // A nonzero id means a hide is already pending, so a second callback is not added.
  if (!hideFrame_) {
    hideFrame_ = clock_.addFrameCallback([this](std::int64_t) {
      clock_.removeFrameCallback(hideFrame_);
      hideFrame_ = 0;
      // The pane may have been opened again before this frame; a value that has left 0 keeps it
      // shown.
      if (expansion_->value() == 0) setShown(false);
    });
  }
}

void SidebarOverlay::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  emit shownChanged();
}

void SidebarOverlay::changed() {
  emit progressChanged();
  // A finished close (or a cancelled one resting at 0) hides the pane.
  if (shown_ && expansion_->value() == 0 && expansion_->isAtRest() && !hideFrame_) setShown(false);
}

}  // namespace tw::ui

#include "moc_sidebar_overlay.cpp"
