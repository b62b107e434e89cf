/*
 * Binds an attached object to the scope node of its item. Reads and writes then pass through that
 * node, and its changed signal comes back as keyChanged(), which subclasses translate into their
 * notify signals. An owner that is neither item nor window gets a warning and no node: reads then
 * give an invalid variant and writes do nothing.
 */
#include "ui/layout/scope_attached.h"

#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>

namespace tw::ui {

Q_LOGGING_CATEGORY(lcScopes, "tarnwick.ui.scopes")

QQuickItem* ScopeAttached::itemOf(QObject* owner) {
  if (auto* item = qobject_cast<QQuickItem*>(owner)) return item;
  if (auto* window = qobject_cast<QQuickWindow*>(owner)) return window->contentItem();
  return nullptr;
}

ScopeAttached::ScopeAttached(QObject* owner) : QObject(owner) {
  QQuickItem* item = itemOf(owner);
  if (!item) {
    qCWarning(lcScopes) << "layout scopes attach to items and windows only, not to" << owner;
    return;
  }
  node_ = ScopeNode::of(item);
  // The virtual call sits in the lambda, so it runs when the signal arrives and reaches the
  // subclass's override, which is not yet available inside this constructor.
  connect(node_, &ScopeNode::changed, this, [this](ScopeKey key) { keyChanged(key); });
}

void ScopeAttached::put(ScopeKey key, const QVariant& value) {
  if (node_) node_->set(key, value);
}

void ScopeAttached::clear(ScopeKey key) {
  if (node_) node_->reset(key);
}

}  // namespace tw::ui

#include "moc_scope_attached.cpp"
