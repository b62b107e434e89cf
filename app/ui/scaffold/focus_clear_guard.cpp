#include "ui/scaffold/focus_clear_guard.h"

#include <QQuickWindow>
#include <QTimer>
#include <algorithm>

namespace tw::ui {

namespace {

bool isFlickable(QQuickItem* item) { return item->inherits("QQuickFlickable"); }

// Lists scrolling sideways are skipped: only a vertical one can bring the control down.
bool scrollsVertically(QQuickItem* item) {
  const QVariant orientation = item->property("orientation");
  if (orientation.isValid() && item->inherits("QQuickListView")) {
    return orientation.toInt() == Qt::Vertical;
  }
  const int direction = item->property("flickableDirection").toInt();
  // Flickable.HorizontalFlick is 1; AutoFlickDirection follows the content's size.
  if (direction == 1) return false;
  if (direction == 0) return item->property("contentHeight").toDouble() > item->height();
  return true;
}

}  // namespace

FocusClearGuard::FocusClearGuard(QQuickItem* parent) : QQuickItem(parent) {}

FocusClearGuard::~FocusClearGuard() {
  if (window_) window_->removeEventFilter(this);
}

void FocusClearGuard::setInset(double inset) {
  if (inset_ == inset) return;
  inset_ = inset;
  emit insetChanged();
}

void FocusClearGuard::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change == ItemSceneChange) watch(data.window);
}

void FocusClearGuard::watch(QQuickWindow* window) {
  if (window_ == window) return;
  if (window_) {
    window_->removeEventFilter(this);
    disconnect(focusHook_);
  }
  window_ = window;
  if (!window_) return;
  window_->installEventFilter(this);
  focusHook_ =
      connect(window_, &QQuickWindow::activeFocusItemChanged, this, &FocusClearGuard::focusMoved);
}

bool FocusClearGuard::eventFilter(QObject* watched, QEvent* event) {
  // The last kind of input decides whether focus highlights show, as keyboard use does.
  switch (event->type()) {
    case QEvent::KeyPress:
      pointerMode_ = false;
      break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
      pointerMode_ = true;
      break;
    default:
      break;
  }
  return QQuickItem::eventFilter(watched, event);
}

void FocusClearGuard::focusMoved() {
  if (pointerMode_ || !window_) return;
  QQuickItem* focused = window_->activeFocusItem();
  if (!focused || focused == this) return;
  // Only the nearest guard acts.
  for (QQuickItem* up = focused->parentItem(); up; up = up->parentItem()) {
    if (up == this) break;
    if (qobject_cast<FocusClearGuard*>(up)) return;
    if (!up->parentItem()) return;  // not inside this guard
  }
  QPointer<QQuickItem> target(focused);
  QPointer<FocusClearGuard> self(this);
  // After the frame, once the focused control is laid out where it ends up.
  QTimer::singleShot(0, this, [self, target] {
    if (self && target) self->clear(target);
  });
}

bool FocusClearGuard::clear(QQuickItem* focused) {
  QQuickItem* list = nullptr;
  for (QQuickItem* up = focused->parentItem(); up && up != this; up = up->parentItem()) {
    if (isFlickable(up) && scrollsVertically(up)) {
      list = up;
      break;
    }
  }
  if (!list) return false;
  // The part of the list the user sees: below the bar, above the list's own bottom edge.
  const double listTop = list->mapToScene(QPointF(0, 0)).y();
  const double visibleTop = std::max(listTop, mapToScene(QPointF(0, 0)).y() + inset_);
  const double visibleBottom = listTop + list->height();
  const double focusTop = focused->mapToScene(QPointF(0, 0)).y();
  const double focusBottom = focusTop + focused->height();
  double shift = 0;
  if (focusTop < visibleTop) {
    shift = focusTop - visibleTop;
  } else if (focusBottom > visibleBottom) {
    // Down until its bottom shows, never so far that its top goes under the bar.
    shift = std::min(focusBottom - visibleBottom, focusTop - visibleTop);
  }
  if (shift == 0) return false;
  const double originY = list->property("originY").toDouble();
  const double top = originY - list->property("topMargin").toDouble();
  const double bottom = originY + list->property("contentHeight").toDouble() +
                        list->property("bottomMargin").toDouble() - list->height();
  const double now = list->property("contentY").toDouble();
  const double next = std::clamp(now + shift, top, std::max(top, bottom));
  if (next == now) return false;
  list->setProperty("contentY", next);
  return true;
}

}  // namespace tw::ui

#include "moc_focus_clear_guard.cpp"
