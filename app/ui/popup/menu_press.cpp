/*
 * Tracks a press over menu rows: a change of row goes through hold, which moves the highlight and
 * restarts the timer, and the release runs the action of the row under it. holdFired_ tells
 * endPress that the hold has already acted. Carried presses take the same steps and differ only in
 * carried_.
 */
#include "ui/popup/menu_press.h"

#include "platform/async/scheduler.h"
#include "ui/popup/overlay_clock.h"

namespace tw::ui {

MenuPress::MenuPress(RowAt rowAt, Notify changed, Notify selectionClick)
    : rowAt_(std::move(rowAt)),
      changed_(std::move(changed)),
      selectionClick_(std::move(selectionClick)) {}

MenuPress::~MenuPress() { holdTimer_.cancel(); }

void MenuPress::setHighlighted(std::optional<int> index) {
  if (highlighted_ == index) return;
  highlighted_ = index;
  if (changed_) changed_();
}

void MenuPress::hold(std::optional<MenuRow> row) {
  holdTimer_.cancel();
  holdFired_ = false;
  const bool acts = row && row->action;
  setHighlighted(acts ? std::optional<int>(row->index) : std::nullopt);
  if (!acts || !row->opensOnHold) return;
  const int index = row->index;
  auto action = row->action;
  // The timer dies with this object, so it never runs on a menu that is gone.
  holdTimer_ = overlayScheduler().timer(kHold, [this, index, action] {
    if (highlighted_ != index) return;
    action();
    if (selectionClick_) selectionClick_();
    holdFired_ = true;
    // The action has opened a level whose header row has index −1, so a slide that stays on that
    // header changes nothing.
    setHighlighted(-1);
  });
}

bool MenuPress::startPress(QPointF position) {
  std::optional<MenuRow> row = rowAt_(position);
  if (!row) return false;
  hold(std::move(row));
  return true;
}

void MenuPress::slidePress(QPointF position) {
  std::optional<MenuRow> row = rowAt_(position);
  if (row && !row->action) row.reset();
  const std::optional<int> index = row ? std::optional<int>(row->index) : std::nullopt;
  // Staying on one row must not reach hold, or small movements would keep restarting the 400 ms.
  // Reaching another row does, and clears holdFired_, so a release there can act again.
  if (index == highlighted_) return;
  if (row && selectionClick_) selectionClick_();
  hold(std::move(row));
}

void MenuPress::endPress(QPointF position) {
  std::function<void()> action;
  if (!holdFired_) {
    if (std::optional<MenuRow> row = rowAt_(position)) action = row->action;
  }
  // The action is a local copy run last, after the press state is cleared, so nothing here depends
  // on the menu still being open.
  cancelPress();
  if (action) action();
}

void MenuPress::cancelPress() {
  holdTimer_.cancel();
  holdFired_ = false;
  setHighlighted(std::nullopt);
}

void MenuPress::slideCarried(QPointF position) {
  carried_ = true;
  slidePress(position);
}

void MenuPress::releaseCarried(QPointF position) {
  carried_ = false;
  endPress(position);
}

void MenuPress::cancelCarried() {
  carried_ = false;
  cancelPress();
}

}  // namespace tw::ui
