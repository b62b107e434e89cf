// SearchMove: one opening or closing of the bar search, as closed-form keyframes of the time
// since it began: the channels ease from the frame showing at its start toward their targets
// while the pill's growth follows a spring.
#pragma once

#include <optional>

#include "ui/motion/spring_description.h"
#include "ui/motion/spring_simulation.h"
#include "ui/scaffold/search_frame.h"

namespace tw::ui {

// How a closing field returns into the bar.
enum class SearchReturn { group, morph, droplet, pinch };

// The springs of the search motion (mass 1).
const SpringDescription& searchSpring();       // opening, damping ratio 0.75
const SpringDescription& searchMorphSpring();  // the `morph` return, ratio 0.77
const SpringDescription& searchCloseSpring();  // `group` and `pinch` returns, ratio 0.75

// The way back for a closing field: into the action group when the search button has
// neighbours (or nothing was measured); alone, a morph on a wide bar and on a compact one a
// droplet, or a pinch into the leading control when there is one.
SearchReturn searchReturnFor(bool hasOrigin, bool single, bool compact, bool hasPinch);

class SearchMove {
 public:
  // The motion's first move: closed, at rest.
  SearchMove();
  // At rest in the given direction at once.
  static SearchMove jump(bool opening);
  // A move that starts from whatever `current` shows `t0` seconds into it.
  static SearchMove start(const SearchMove& current, double t0, bool opening, SearchReturn kind);

  bool opening() const { return opening_; }
  SearchReturn returning() const { return returning_; }
  const SearchFrame& from() const { return from_; }
  bool hasGrowthSpring() const { return growthSpring_.has_value(); }
  double growthDelay() const { return growthDelay_; }
  // The keyframes' length in seconds.
  double length() const;

  SearchFrame at(double t) const;
  double growthAt(double t) const;
  double growthVelocityAt(double t) const;
  bool growthSettledAt(double t) const;
  bool isDoneAt(double t) const;

 private:
  SearchMove(bool opening, SearchReturn returning, const SearchFrame& from,
             std::optional<SpringSimulation> spring, double delay);
  SearchFrame openingAt(double t) const;
  SearchFrame closingAt(double t) const;

  bool opening_ = false;
  SearchReturn returning_ = SearchReturn::group;
  SearchFrame from_;
  std::optional<SpringSimulation> growthSpring_;
  double growthDelay_ = 0;
};

}  // namespace tw::ui
