// ScopeAttached: the base of every attached scope type: it finds the node of the item it is
// attached to and turns the node's change reports into the type's notify signals.
#pragma once

#include <QObject>
#include <QPointer>

#include "ui/layout/scope_node.h"

class QQuickItem;

namespace tw::ui {

class ScopeAttached : public QObject {
  Q_OBJECT

 public:
  explicit ScopeAttached(QObject* owner);

  ScopeNode* node() const { return node_; }
  // The item a scope attaches to: the item itself, or a window's content item.
  static QQuickItem* itemOf(QObject* owner);

 protected:
  QVariant get(ScopeKey key) const { return node_ ? node_->value(key) : QVariant(); }
  void put(ScopeKey key, const QVariant& value);
  void clear(ScopeKey key);
  virtual void keyChanged(ScopeKey key) = 0;

 private:
  QPointer<ScopeNode> node_;
};

}  // namespace tw::ui
