/*
 * Runs a popup's life on one animation: open() plays it forward, pop() plays it back, and
 * handleStatus() ends the route when the animation is dismissed after a pop. Value and status
 * listeners keep the platter flag current and pass changes on as signals. Picked actions may wait
 * in a queue that is emptied once, after finished() is sent.
 */
#include "ui/popup/common_popup_route.h"

#include <algorithm>
#include <cmath>

namespace tw::ui {

namespace {

std::int64_t microseconds(std::chrono::milliseconds ms) {
  return std::chrono::duration_cast<std::chrono::microseconds>(ms).count();
}

}  // namespace

// `options_` is declared before `animation_`, so it is already filled when the closing time is
// chosen from it.
CommonPopupRoute::CommonPopupRoute(FrameClock& clock, Options options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      animation_(clock, microseconds(kOpen),
                 microseconds(options_.hasSourceImage ? kCloseIntoAnchor : kClose)) {
  animation_.setMotionDisabled(options_.disableAnimations);
  valueListener_ = animation_.addListener([this] {
    updatePlatter();
    emit valueChanged();
  });
  statusListener_ = animation_.addStatusListener([this] { handleStatus(); });
}

CommonPopupRoute::~CommonPopupRoute() {
  animation_.removeListener(valueListener_);
  animation_.removeListener(statusListener_);
}

void CommonPopupRoute::setAnchor(const QRectF& anchor) {
  if (options_.anchor == anchor) return;
  options_.anchor = anchor;
  emit anchorChanged();
}

void CommonPopupRoute::setMaxHeight(double height) {
  if (height == maxHeight_) return;
  maxHeight_ = height;
  emit maxHeightChanged();
}

void CommonPopupRoute::setSourceImage(const QUrl& url) {
  if (sourceImage_ == url) return;
  sourceImage_ = url;
  emit sourceImageChanged();
}

void CommonPopupRoute::open() { animation_.forward(); }

void CommonPopupRoute::pop() {
  if (popped_) return;
  popped_ = true;
  // The closing lasts its whole time wherever the opening was interrupted.
  const double v = std::max(animation_.value(), 0.001);
  // The reverse time covers the full range from 1 to 0, so it is stretched by the value reached.
  // Popped at 0.5 without a snapshot, 200 ms becomes 400 ms for the range and the remaining half
  // takes 200 ms. The floor of 0.001 prevents a division by zero.
  const double base =
      static_cast<double>(microseconds(options_.hasSourceImage ? kCloseIntoAnchor : kClose));
  animation_.setReverseUs(static_cast<std::int64_t>(std::llround(base / v)));
  // `closing` has changed already, through popped_, and it shares this signal.
  emit statusChanged();
  animation_.reverse();
}

bool CommonPopupRoute::isCurrent() const { return !popped_ && (!isCurrent_ || isCurrent_()); }

void CommonPopupRoute::handleDismiss() {
  if (isCurrent()) pop();
}

void CommonPopupRoute::markUnfolded() {
  if (unfolded_) return;
  unfolded_ = true;
  updatePlatter();
  // Sent even if the platter flag did not move, because `unfolded` uses the same signal.
  emit platterChanged();
}

void CommonPopupRoute::runPicked(std::function<void()> action) {
  if (!action) return;
  if (!options_.hasSourceImage || finished_) {
    action();
    return;
  }
  picked_.push_back(std::move(action));
}

void CommonPopupRoute::updatePlatter() {
  const AnimationStatus s = animation_.status();
  // While closing without a snapshot, neither branch applies and the flag keeps its last value.
  if (s != AnimationStatus::reverse) {
    setPlatter(s == AnimationStatus::completed ? false : !unfolded_);
  } else if (options_.hasSourceImage) {
    setPlatter(true);
  }
}

void CommonPopupRoute::setPlatter(bool platter) {
  if (platter_ == platter) return;
  platter_ = platter;
  emit platterChanged();
}

void CommonPopupRoute::handleStatus() {
  updatePlatter();
  emit statusChanged();
  // A dismissed status counts only after pop(), and only once.
  if (animation_.status() != AnimationStatus::dismissed || !popped_ || finished_) return;
  finished_ = true;
  // finished_ is set and the queue moved to a local list before any handler runs. An action handed
  // to runPicked() from a handler then runs at once, and the loop below touches no member.
  auto picked = std::move(picked_);
  picked_.clear();
  emit finished();
  for (auto& action : picked) action();
}

}  // namespace tw::ui

#include "moc_common_popup_route.cpp"
