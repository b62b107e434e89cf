// MenuPress: which row of a popup menu a press holds, the 400 ms hold that opens a sub-menu, and
// the row a release picks, for presses made in the menu and presses carried in from the anchor.
#pragma once

#include <QPointF>
#include <chrono>
#include <functional>
#include <optional>

#include "platform/async/timer.h"

namespace tw::ui {

// A row under a point: its index (−1 for the header row of an open sub-menu), its action (none
// when disabled) and whether holding it opens a level.
struct MenuRow {
  int index = 0;
  std::function<void()> action;
  bool opensOnHold = false;
};

class MenuPress {
 public:
  static constexpr std::chrono::milliseconds kHold{400};

  using RowAt = std::function<std::optional<MenuRow>(QPointF)>;
  using Notify = std::function<void()>;

  // `rowAt` hit-tests the menu; `changed` is told when the highlight changes; `selectionClick` when
  // the press moves onto another row that acts, or a hold opens a level. Timers run on the
  // current thread's scheduler.
  MenuPress(RowAt rowAt, Notify changed, Notify selectionClick);
  ~MenuPress();
  MenuPress(const MenuPress&) = delete;
  MenuPress& operator=(const MenuPress&) = delete;

  // False when no row lies under the point: the press is not tracked then.
  bool startPress(QPointF position);
  void slidePress(QPointF position);
  // Runs the row under the point, unless a hold already acted.
  void endPress(QPointF position);
  void cancelPress();
  void hold(std::optional<MenuRow> row);

  // A press carried in from the anchor: the first slide marks it carried.
  void slideCarried(QPointF position);
  void releaseCarried(QPointF position);
  void cancelCarried();
  bool carried() const { return carried_; }

  std::optional<int> highlighted() const { return highlighted_; }
  // A fold moves the highlight from the header row back onto the row the level came from.
  void setHighlighted(std::optional<int> index);
  bool holdFired() const { return holdFired_; }
  bool holding() const { return holdTimer_.isActive(); }

 private:
  RowAt rowAt_;
  Notify changed_;
  Notify selectionClick_;
  std::optional<int> highlighted_;
  async::Timer holdTimer_;
  bool holdFired_ = false;
  bool carried_ = false;
};

}  // namespace tw::ui
