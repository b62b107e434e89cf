/*
 * Runs one SearchMove at a time: ticks set the time, and frame() samples the move there on demand.
 */
#include "ui/scaffold/search_motion.h"

namespace tw::ui {

SearchMotion::SearchMotion(FrameClock& clock)
    : move_(std::make_shared<const SearchMove>()),
      ticker_(clock, [this](std::int64_t us) { tick(us); }) {}

void SearchMotion::install(SearchMove move) {
  move_ = std::make_shared<const SearchMove>(std::move(move));
  value_ = 0;
}

void SearchMotion::moveTo(bool opening, SearchReturn kind) {
  const bool wasRunning = ticker_.isActive();
  // The new move is built from the old one and its time before install replaces both.
  install(SearchMove::start(*move_, value_, opening, kind));
  ticker_.start();
  if (!wasRunning && onStatus_) onStatus_(true);
  if (onFrame_) onFrame_();
}

void SearchMotion::jumpTo(bool opening) {
  ticker_.stop();
  install(SearchMove::jump(opening));
  if (onFrame_) onFrame_();
  // A jump ends any run; listeners hear about it like about a finished move.
  if (onStatus_) onStatus_(false);
}

void SearchMotion::tick(std::int64_t elapsedUs) {
  if (muted_) return;
  value_ = static_cast<double>(elapsedUs) / 1e6;
  const bool done = move_->isDoneAt(value_);
  // Stopped before the callbacks, so they already see isAnimating() as false.
  if (done) ticker_.stop();
  if (onFrame_) onFrame_();
  if (done && onStatus_) onStatus_(false);
}

const SearchFrame& SearchMotion::frame() const {
  // Moves are compared by pointer. Holding the cached one keeps it alive, so a new move cannot
  // reuse its address.
  if (cachedMove_ != move_ || cachedValue_ != value_) {
    cachedFrame_ = move_->at(value_);
    cachedMove_ = move_;
    cachedValue_ = value_;
  }
  return cachedFrame_;
}

}  // namespace tw::ui
