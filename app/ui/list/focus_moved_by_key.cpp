/*
 * Keeps one flag per engine that a focus-moving key press sets and a pointer press clears.
 * attach() and detach() count the users, and the application event filter is installed with the
 * first and removed with the last. The filter puts window-level key presses to movesFocus(), and
 * setMoved() signals only real changes.
 */
#include "ui/list/focus_moved_by_key.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>

namespace tw::ui {

FocusMovedByKey* FocusMovedByKey::of(QQmlEngine* engine) {
  if (!engine) return nullptr;
  // Looks among the engine's own children, so C++ callers and the QML singleton made by create()
  // share one object.
  auto* flag = engine->findChild<FocusMovedByKey*>(QString(), Qt::FindDirectChildrenOnly);
  if (!flag) flag = new FocusMovedByKey(engine);
  return flag;
}

FocusMovedByKey* FocusMovedByKey::create(QQmlEngine* engine, QJSEngine*) {
  FocusMovedByKey* flag = of(engine);
  // The engine owns it as its child; QML must not collect it.
  QQmlEngine::setObjectOwnership(flag, QQmlEngine::CppOwnership);
  return flag;
}

void FocusMovedByKey::attach() {
  if (attachCount_++ == 0 && qApp) qApp->installEventFilter(this);
}

void FocusMovedByKey::detach() {
  if (attachCount_ == 0) return;
  if (--attachCount_ > 0) return;
  if (qApp) qApp->removeEventFilter(this);
  moved_ = false;  // nobody is left to tell
}

bool FocusMovedByKey::isSelectKey(int key) {
  return key == Qt::Key_Select || key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool FocusMovedByKey::movesFocus(int key, bool inEditableText) {
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab || isSelectKey(key)) return true;
  const bool arrow =
      key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
  return arrow && !inEditableText;
}

bool FocusMovedByKey::focusInEditableText() {
  QObject* focus = QGuiApplication::focusObject();
  if (!focus) return false;
  // Matched by class name, as Qt keeps these types in private headers. A read-only text counts as
  // not editable, so arrows there still count as moving focus.
  if (!focus->inherits("QQuickTextInput") && !focus->inherits("QQuickTextEdit")) return false;
  return !focus->property("readOnly").toBool();
}

void FocusMovedByKey::setMoved(bool moved) {
  if (moved_ == moved) return;
  moved_ = moved;
  emit movedChanged();
}

bool FocusMovedByKey::eventFilter(QObject* watched, QEvent* event) {
  // One event reaches the application filter once per receiver; only window-level deliveries
  // count, so a key is judged once.
  if (!watched->isWindowType()) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Already set, so another key can't change it and the focus lookup is skipped.
      if (moved_) break;
      const auto* key = static_cast<QKeyEvent*>(event);
      if (movesFocus(key->key(), focusInEditableText())) setMoved(true);
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
      setMoved(false);
      break;
    default:
      break;
  }
  return false;  // never consumes the event
}

}  // namespace tw::ui

#include "moc_focus_moved_by_key.cpp"
