/*
 * Turns presses, moves, releases and wheel steps over a sheet into calls on the sheet's model.
 * Mouse events come in by two routes, the filter on child items and this item's own handlers, and
 * both end in the same press, move and release helpers. A press arms tracking; the first move past
 * the slop decides who owns the drag and, if the sheet does, makes it active and grabs the mouse.
 * From then on distances go to dragBy and the list's contentY, until a release or a lost grab ends
 * the drag through dragEnd.
 */
#include "ui/sheet/sheet_drag_area.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace tw::ui {

SheetDragArea::SheetDragArea(QQuickItem* parent) : QQuickItem(parent) {
  setFiltersChildMouseEvents(true);
  setAcceptedMouseButtons(Qt::LeftButton);
}

void SheetDragArea::setModel(SnapSheetModel* model) {
  if (model_ == model) return;
  model_ = model;
  emit modelChanged();
}

void SheetDragArea::setScrollView(QQuickItem* view) {
  if (scrollView_ == view) return;
  scrollView_ = view;
  emit modelChanged();
}

// No list, or an item without an atYBeginning property, counts as being at the top, so the sheet
// can then move freely.
bool SheetDragArea::contentAtTop() const {
  if (!scrollView_) return true;
  const QVariant top = scrollView_->property("atYBeginning");
  return !top.isValid() || top.toBool();
}

void SheetDragArea::scrollContent(double by) {
  if (!scrollView_ || by == 0) return;
  const double y = scrollView_->property("contentY").toDouble();
  const double origin = scrollView_->property("originY").toDouble();
  const double extent = scrollView_->property("contentHeight").toDouble() - scrollView_->height();
  // A list shorter than its view has a negative extent; max() keeps the upper bound from dropping
  // below the lower one, which std::clamp requires. With origin 0, content 500 and view 300, a
  // step of 30 from 190 stops at 200.
  const double next = std::clamp(y + by, origin, origin + std::max(extent, 0.0));
  scrollView_->setProperty("contentY", next);
}

bool SheetDragArea::childMouseEventFilter(QQuickItem*, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // The press is observed but passed on, so a child can still be clicked. Once a drag is
      // active its moves and its release are swallowed here.
      press(static_cast<QMouseEvent*>(event));
      return false;
    case QEvent::MouseMove:
      return move(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
      if (active_) {
        release(static_cast<QMouseEvent*>(event));
        return true;
      }
      tracking_ = false;
      return false;
    default:
      return false;
  }
}

void SheetDragArea::press(QMouseEvent* event) {
  tracking_ = event->button() == Qt::LeftButton && model_ && !active_;
  start_ = event->scenePosition();
  lastY_ = start_.y();
  // Remembered for the whole gesture: a downward drag that began inside a scrolled list must not
  // start moving the sheet when the list reaches its top.
  beganAtTop_ = contentAtTop();
  slop_ = event->source() == Qt::MouseEventNotSynthesized ? kMouseSlop : kTouchSlop;
  samples_.clear();
  samples_.emplace_back(event->timestamp(), start_.y());
}

bool SheetDragArea::move(QMouseEvent* event) {
  const QPointF at = event->scenePosition();
  samples_.emplace_back(event->timestamp(), at.y());
  // Keeps about the last 100 ms for the release velocity, but at least two samples, without which
  // there is no slope.
  while (samples_.size() > 2 && event->timestamp() - samples_.front().first > 100) {
    samples_.pop_front();
  }
  if (active_) {
    // Positive: the finger moves up and the sheet grows.
    const double d = lastY_ - at.y();
    lastY_ = at.y();
    if (d > 0) {
      // Growing: the sheet takes what it can and the unused rest scrolls the list.
      const double used = model_->dragBy(d, true);
      scrollContent(d - used);
    } else if (d < 0) {
      // Shrinking: the list returns to its top before the sheet goes down. One move is not split
      // between the two.
      if (!contentAtTop()) {
        scrollContent(d);
      } else {
        model_->dragBy(d, true);
      }
    }
    return true;
  }
  if (!tracking_ || !model_) return false;
  const double dy = at.y() - start_.y();
  if (std::abs(dy) <= slop_) {
    // A sideways move past the slop gives up the gesture until the next press.
    if (std::abs(at.x() - start_.x()) > slop_) tracking_ = false;
    return false;
  }
  // Cleared before the choice below, so ownership is decided once per press.
  tracking_ = false;
  const double d = -dy;
  // With a list inside, the sheet takes a drag only from the list's top: up while the sheet is
  // not open yet, down while the drag began at the top.
  const bool sheetTakes = !scrollView_ || (d > 0 ? (contentAtTop() && !model_->isOpen())
                                                 : (beganAtTop_ && contentAtTop()));
  if (!sheetTakes) return false;
  active_ = true;
  emit activeChanged();
  grabMouse();
  // Starts counting at the edge of the slop so the sheet does not jump. Start 300, touch slop 18,
  // finger now at 280: lastY_ is 282 and the sheet moves by 2.
  lastY_ = start_.y() - (d > 0 ? slop_ : -slop_);
  model_->dragBy(lastY_ - at.y(), true);
  lastY_ = at.y();
  return true;
}

void SheetDragArea::mousePressEvent(QMouseEvent* event) {
  press(event);
  if (!tracking_) event->ignore();
}

void SheetDragArea::mouseMoveEvent(QMouseEvent* event) { move(event); }

void SheetDragArea::mouseReleaseEvent(QMouseEvent* event) {
  if (active_) {
    release(event);
  } else {
    tracking_ = false;
  }
}

// The grab was taken away in mid-drag, so the drag ends without a throw. After a normal release
// active_ is already false and nothing happens here.
void SheetDragArea::mouseUngrabEvent() {
  if (!active_) return;
  active_ = false;
  emit activeChanged();
  if (model_) model_->dragEnd(0);
}

double SheetDragArea::velocity() const {
  if (samples_.size() < 2) return 0;
  const auto& a = samples_.front();
  const auto& b = samples_.back();
  const double dt = static_cast<double>(b.first - a.first) / 1000.0;
  // Scene y grows downwards, hence the minus: 400 to 350 within 50 ms gives +1000 per second.
  // Equal timestamps give 0.
  return dt > 0 ? -(b.second - a.second) / dt : 0;
}

void SheetDragArea::release(QMouseEvent* event) {
  samples_.emplace_back(event->timestamp(), event->scenePosition().y());
  // Must come before ungrabMouse(), whose mouseUngrabEvent would otherwise send a second dragEnd
  // with velocity 0.
  active_ = false;
  emit activeChanged();
  if (model_) model_->dragEnd(velocity());
  ungrabMouse();
}

void SheetDragArea::wheelEvent(QWheelEvent* event) {
  const int dy = event->angleDelta().y();
  if (!model_ || dy == 0) {
    event->ignore();
    return;
  }
  const quint64 now = event->timestamp();
  const bool tooSoon = hadWheel_ && now - lastWheel_ < kWheelPauseMs;
  // Stored for dropped steps too, so a steady stream of wheel events moves one stop until it
  // pauses for 500 ms.
  lastWheel_ = now;
  hadWheel_ = true;
  if (tooSoon) return;
  // Scrolling down raises the sheet one stop, scrolling up lowers it.
  model_->settleTowards(dy < 0 ? 1 : -1);
}

}  // namespace tw::ui

#include "moc_sheet_drag_area.cpp"
