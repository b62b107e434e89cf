/*
 * Keeps a flickable at its end while its content grows, and reports when the user leaves or
 * regains that end. Size changes are compared with the last known offset and maximum to tell
 * whether the view was resting at the end. The jump itself is queued, so that it runs after the
 * list's layout. User scrolling only emits requests; the following flag changes through its setter
 * alone.
 */
#include "ui/scroll/scroll_to_end_box.h"

#include <algorithm>

#include "ui/scroll/scroll_rules.h"

namespace tw::ui {

void ScrollToEndBox::setFlickable(QQuickItem* flickable) {
  if (flickable_ == flickable) return;
  if (flickable_) disconnect(flickable_, nullptr, this, nullptr);
  flickable_ = flickable;
  if (flickable_) {
    // Connected by name because QQuickItem itself does not declare these flickable signals.
    connect(flickable_, SIGNAL(contentHeightChanged()), this, SLOT(dimensionsChanged()));
    connect(flickable_, SIGNAL(heightChanged()), this, SLOT(dimensionsChanged()));
    connect(flickable_, SIGNAL(originYChanged()), this, SLOT(dimensionsChanged()));
    connect(flickable_, SIGNAL(contentYChanged()), this, SLOT(contentYChanged()));
    connect(flickable_, SIGNAL(movementEnded()), this, SLOT(movementEnded()));
    lastPixels_ = pixels();
    lastMax_ = maxExtent();
  }
  emit flickableChanged();
}

void ScrollToEndBox::setFollowing(bool following) {
  if (following_ == following) return;
  following_ = following;
  emit followingChanged();
  // After the current frame, once the list has laid out what it shows now.
  if (following_)
    QMetaObject::invokeMethod(
        this, [this] { jumpToEndIfFollowing(); }, Qt::QueuedConnection);
}

double ScrollToEndBox::pixels() const {
  return flickable_ ? flickable_->property("contentY").toDouble() : 0;
}

double ScrollToEndBox::maxExtent() const {
  if (!flickable_) return 0;
  const double origin = flickable_->property("originY").toDouble();
  const double content = flickable_->property("contentHeight").toDouble();
  const double top = flickable_->property("topMargin").toDouble();
  const double bottom = flickable_->property("bottomMargin").toDouble();
  // Content shorter than the view ends where it starts. With no margins, origin 0 and height 600,
  // content of 1000 gives 400, while content of 300 gives 0 instead of -300.
  return std::max(origin + content + bottom - flickable_->height(), origin - top);
}

bool ScrollToEndBox::atEnd() const { return scroll::isAtEnd(pixels(), maxExtent()); }

void ScrollToEndBox::dimensionsChanged() {
  const double newMax = maxExtent();
  // Needs the previous maximum, so lastMax_ may only be overwritten after this call.
  const double target = scroll::followedPixels(following_, lastPixels_, lastMax_, newMax);
  lastMax_ = newMax;
  if (following_ && target != pixels() && scroll::isAtEnd(target, newMax)) {
    // A list view lays out again after telling its new size and would undo a move made now:
    // follow once its layout is done.
    QMetaObject::invokeMethod(
        this, [this] { jumpToEndIfFollowing(); }, Qt::QueuedConnection);
    return;
  }
  lastPixels_ = pixels();
  emit positionChanged();
}

void ScrollToEndBox::contentYChanged() {
  const double now = pixels();
  // adjusting_ marks the box's own write to contentY, which must not pass for the user's even
  // while the flickable reports movement.
  const bool byUser =
      !adjusting_ && flickable_ &&
      (flickable_->property("moving").toBool() || flickable_->property("dragging").toBool());
  // Towards the start (older entries) by the user's hand: stop following at once.
  if (byUser && now < lastPixels_ && following_) emit leaveEnd();
  // Updated only after the comparison above, which takes its direction from the previous offset.
  lastPixels_ = now;
  emit positionChanged();
}

void ScrollToEndBox::movementEnded() {
  const bool end = atEnd();
  if (following_ && !end) emit leaveEnd();
  if (!following_ && end) emit reachEnd();
}

void ScrollToEndBox::jumpToEndIfFollowing() {
  // Checked again because following may have been switched off, or the flickable destroyed, while
  // the call was queued.
  if (!following_ || !flickable_) return;
  if (!atEnd()) {
    adjusting_ = true;
    flickable_->setProperty("contentY", maxExtent());
    adjusting_ = false;
  }
  lastPixels_ = pixels();
  lastMax_ = maxExtent();
  emit positionChanged();
}

}  // namespace tw::ui

#include "moc_scroll_to_end_box.cpp"
