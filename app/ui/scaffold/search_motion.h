// SearchMotion: the clock of the bar search: counts the seconds of the current move on a frame
// clock, stops once the move is done, and hands out the move's frame (cached per move and time).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/motion/ticker.h"
#include "ui/scaffold/search_move.h"

namespace tw::ui {

class FrameClock;

class SearchMotion {
 public:
  explicit SearchMotion(FrameClock& clock);
  SearchMotion(const SearchMotion&) = delete;
  SearchMotion& operator=(const SearchMotion&) = delete;

  // Starts a move from the frame showing now; `kind` only matters when closing.
  void moveTo(bool opening, SearchReturn kind);
  // Rests in the direction's end frame at once.
  void jumpTo(bool opening);

  const SearchMove& move() const { return *move_; }
  // Seconds into the current move.
  double value() const { return value_; }
  bool isAnimating() const { return ticker_.isActive(); }
  // A muted motion does not move on frames but keeps its place in time (its page is not the
  // active one, or its window is hidden).
  void setMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }
  const SearchFrame& frame() const;

  // Told after every change of the frame (each tick, each new move).
  void setOnFrame(std::function<void()> callback) { onFrame_ = std::move(callback); }
  // Told when the clock starts or stops running.
  void setOnStatus(std::function<void(bool running)> callback) { onStatus_ = std::move(callback); }

 private:
  void tick(std::int64_t elapsedUs);
  void install(SearchMove move);

  std::shared_ptr<const SearchMove> move_;
  double value_ = 0;
  bool muted_ = false;
  Ticker ticker_;
  std::function<void()> onFrame_;
  std::function<void(bool)> onStatus_;
  mutable std::shared_ptr<const SearchMove> cachedMove_;
  mutable double cachedValue_ = -1;
  mutable SearchFrame cachedFrame_;
};

}  // namespace tw::ui
