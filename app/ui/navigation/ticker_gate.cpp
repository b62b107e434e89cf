/*
 * Joins the scope node's pageActive value and the window's visible and minimised state into one
 * flag, and calls the owner back when that flag flips. Scope changes, a move to another window and
 * changes of the window's state all end in sync(), which works the answer out afresh, so their
 * order does not matter.
 */
#include "ui/navigation/ticker_gate.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "ui/layout/scope_node.h"

namespace tw::ui {

TickerGate::TickerGate(QQuickItem* item, std::function<void(bool)> changed)
    : item_(item), changed_(std::move(changed)) {
  // The scope node itself rather than the attached type: the gate may come before any QML
  // registered the module's types.
  ScopeNode* node = ScopeNode::of(item_);
  connect(node, &ScopeNode::changed, this, [this](ScopeKey key) {
    if (key == ScopeKey::pageActive) sync();
  });
  connect(item_, &QQuickItem::windowChanged, this, &TickerGate::followWindow);
  // This runs sync() at once, so an inactive page or hidden window calls `changed` with false
  // during construction.
  followWindow(item_->window());
}

void TickerGate::followWindow(QQuickWindow* window) {
  // Without this, a window the item has left would go on triggering sync().
  disconnect(visible_);
  disconnect(state_);
  window_ = window;
  if (window_) {
    visible_ = connect(window_, &QWindow::visibleChanged, this, &TickerGate::sync);
    state_ = connect(window_, &QWindow::windowStateChanged, this, &TickerGate::sync);
  }
  sync();
}

void TickerGate::sync() {
  const QVariant active = ScopeNode::of(item_)->value(ScopeKey::pageActive);
  // A scope with no pageActive value counts as active.
  const bool pageActive = !active.isValid() || active.toBool();
  const bool shown =
      !window_ || (window_->isVisible() && !(window_->windowStates() & Qt::WindowMinimized));
  const bool enabled = pageActive && shown;
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (changed_) changed_(enabled_);
}

}  // namespace tw::ui

#include "moc_ticker_gate.cpp"
