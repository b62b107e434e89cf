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
  const double barBottom = mapToScene(QPointF(0, 0)).y() + inset_;
  const double overlap = barBottom - focused->mapToScene(QPointF(0, 0)).y();
  if (overlap <= 0 || list->mapToScene(QPointF(0, 0)).y() >= barBottom) return false;
  const double originY = list->property("originY").toDouble();
  const double top = originY - list->property("topMargin").toDouble();
  const double bottom = originY + list->property("contentHeight").toDouble() +
                        list->property("bottomMargin").toDouble() - list->height();
  const double now = list->property("contentY").toDouble();
  const double next = std::clamp(now - overlap, top, std::max(top, bottom));
  if (next == now) return false;
  list->setProperty("contentY", next);
  return true;
}

}  // namespace tw::ui

#include "moc_focus_clear_guard.cpp"
