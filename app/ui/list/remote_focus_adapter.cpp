/*
 * Runs remote-control input at two points: an event filter on the window sees key presses before
 * the focused item does, and keyPressEvent takes the arrows that items below left unaccepted. The
 * filter and the focus connection are set up and removed together in watch(), which follows
 * changes of mode and of scene. Two flags carry state between events: keyDriven_ tells whether the
 * last input was a key or a press, and keyboardRequested_ that select has asked for the keyboard.
 * The filter sets them and focusChanged reads them to decide whether a field reached by key keeps
 * its keyboard closed.
 */
#include "ui/list/remote_focus_adapter.h"

#include <QQmlEngine>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QQuickWindow>

#include "ui/list/focus_moved_by_key.h"
#include "ui/list/focus_traversal.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route_frame.h"

namespace tw::ui {

namespace {

// The check goes by class name because these Qt types have no public header; inherits() also
// matches types derived from them, such as the TextField of Qt Quick Controls.
bool isEditableField(const QQuickItem* item) {
  if (!item || (!item->inherits("QQuickTextInput") && !item->inherits("QQuickTextEdit")))
    return false;
  return !item->property("readOnly").toBool() && item->isEnabled();
}

int directionOf(int key) {
  switch (key) {
    case Qt::Key_Up:
      return FocusTraversal::Up;
    case Qt::Key_Down:
      return FocusTraversal::Down;
    case Qt::Key_Left:
      return FocusTraversal::Left;
    case Qt::Key_Right:
      return FocusTraversal::Right;
    default:
      return -1;
  }
}

}  // namespace

RemoteFocusAdapter::RemoteFocusAdapter(QQuickItem* parent) : QQuickItem(parent) {}

RemoteFocusAdapter::~RemoteFocusAdapter() {
  watch(nullptr);
  if (flag_) flag_->detach();
}

void RemoteFocusAdapter::componentComplete() {
  QQuickItem::componentComplete();
  flag_ = FocusMovedByKey::of(qmlEngine(this));
  if (flag_) flag_->attach();
}

void RemoteFocusAdapter::setRemote(bool remote) {
  if (remote_ == remote) return;
  remote_ = remote;
  // Input seen in the old mode must not steer the new one. Without a window yet, watch() gets null
  // here and itemChange catches up once the adapter enters a scene.
  keyDriven_ = false;
  keyboardRequested_ = false;
  watch(remote_ ? window() : nullptr);
  emit remoteChanged();
}

// Starts at the item itself. The nearest adapter decides even when it is off; one further up is
// not asked.
bool RemoteFocusAdapter::isEnabledOf(QQuickItem* item) {
  for (QQuickItem* i = item; i; i = i->parentItem()) {
    if (auto* adapter = qobject_cast<RemoteFocusAdapter*>(i)) return adapter->remote();
  }
  return false;
}

void RemoteFocusAdapter::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change == ItemSceneChange) watch(remote_ ? data.window : nullptr);
}

// Asking for the same window again changes nothing, so filter and connection exist once. If the
// old window is already destroyed, the QPointer is null and there is nothing to undo.
void RemoteFocusAdapter::watch(QQuickWindow* window) {
  if (window_ == window) return;
  if (window_) {
    window_->removeEventFilter(this);
    disconnect(focusWatch_);
  }
  window_ = window;
  if (window_) {
    window_->installEventFilter(this);
    focusWatch_ = connect(window_, &QQuickWindow::activeFocusItemChanged, this,
                          &RemoteFocusAdapter::focusChanged);
  }
}

// The request flag bridges the time between show() and the moment the input method reports itself
// visible.
bool RemoteFocusAdapter::keyboardShown() const {
  return keyboardRequested_ || QGuiApplication::inputMethod()->isVisible();
}

bool RemoteFocusAdapter::landFromCoveredRoute() {
  QQuickItem* focus = window_ ? window_->activeFocusItem() : nullptr;
  if (!focus || !isAncestorOf(focus)) return false;
  for (QQuickItem* p = focus; p; p = p->parentItem()) {
    auto* frame = qobject_cast<RouteFrame*>(p);
    if (!frame || !frame->route() || !frame->navigator()) continue;
    // A current route does not end the walk: focus may sit in the current route of an inner
    // navigator whose whole page is covered in an outer one.
    if (frame->route()->isCurrent()) continue;
    // A newer route of this navigator covers the page that holds focus: focus its top route.
    Navigator* navigator = frame->navigator();
    RouteFrame* top = navigator->frameOf(navigator->topRoute());
    if (!top || top == frame) return false;
    QQuickItem* page = top->page() ? top->page() : top;
    // The focus chain can lead out of a page that has nothing to focus, hence the ancestor test;
    // the page itself then takes focus.
    QQuickItem* first = page->nextItemInFocusChain(true);
    if (first && page->isAncestorOf(first)) {
      first->forceActiveFocus(Qt::TabFocusReason);
    } else {
      page->forceActiveFocus(Qt::TabFocusReason);
    }
    return true;
  }
  return false;
}

bool RemoteFocusAdapter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || !remote_) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      // A key meant for a page that a dialog now covers only brings focus into the dialog.
      if (landFromCoveredRoute()) return true;
      const auto* key = static_cast<QKeyEvent*>(event);
      // Read before the request flag is cleared below. The first select finds false, shows the
      // keyboard and is consumed; the second finds true and goes through to the field. Cleared
      // first, a keyboard slow to appear would cost the second select too.
      const bool shown = keyboardShown();
      keyDriven_ = true;
      keyboardRequested_ = false;
      QQuickItem* focus = window_->activeFocusItem();
      if (!focus || !isAncestorOf(focus) || !FocusMovedByKey::isSelectKey(key->key())) return false;
      // The first select on a field asks for its keyboard; the next one reaches the field.
      if (shown || !isEditableField(focus)) return false;
      QGuiApplication::inputMethod()->show();
      keyboardRequested_ = true;
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
      keyDriven_ = false;
      return false;
    default:
      return false;
  }
}

void RemoteFocusAdapter::focusChanged() {
  if (landFromCoveredRoute()) return;
  QQuickItem* focus = window_ ? window_->activeFocusItem() : nullptr;
  if (!focus || !isAncestorOf(focus)) return;
  // Leaving for something that is not a field drops the pending request, so the next field asks
  // for its keyboard anew.
  if (!isEditableField(focus)) {
    keyboardRequested_ = false;
    // Focus never rests on an empty scope: it goes on to the next focusable item.
    if (focus->isFocusScope() && !focus->scopedFocusItem()) {
      // With nothing else to focus, the chain can come back to the scope itself.
      if (QQuickItem* next = focus->nextItemInFocusChain(true); next && next != focus)
        next->forceActiveFocus(Qt::TabFocusReason);
    }
    return;
  }
  // Arriving on a field by key does not open its keyboard; select does.
  if (keyDriven_ && !keyboardShown()) QGuiApplication::inputMethod()->hide();
}

// Key events arrive accepted, so the cases not handled here must call ignore() for the parent
// items to see them.
void RemoteFocusAdapter::keyPressEvent(QKeyEvent* event) {
  const int direction = directionOf(event->key());
  QQuickItem* focus = window() ? window()->activeFocusItem() : nullptr;
  if (!remote_ || direction < 0 || !focus) {
    event->ignore();
    return;
  }
  if (FocusTraversal::move(focus, direction, this)) {
    event->accept();
    return;
  }
  // Up and down scroll when focus cannot move; left and right never do.
  if (FocusTraversal::scrollHalfPage(focus, direction, scrollDurationMs_)) {
    event->accept();
    return;
  }
  event->ignore();
}

}  // namespace tw::ui

#include "moc_remote_focus_adapter.cpp"
