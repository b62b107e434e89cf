// ScopeNode: the one propagator of inherited scopes. Each item that takes part has a node; a node
// holds the values set on its item and caches the values it inherits from the nearest ancestor,
// so a read is O(1) and a change walks only the subtree that does not override it.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <array>
#include <functional>

#include "ui/layout/scope_key.h"

class QQuickItem;

namespace tw::ui {

class ScopeNode : public QObject {
  Q_OBJECT

 public:
  // The node of an item, created on first use (with the nodes of its ancestors). Off the item's
  // thread nothing is made: the nearest node above answers reads (a paint at sync reads its theme).
  static ScopeNode* of(QQuickItem* item);
  // The node if there is one already.
  static ScopeNode* find(const QQuickItem* item);

  // The effective value: set here, else inherited; invalid when no scope above sets it.
  QVariant value(ScopeKey key) const { return effective_[index(key)]; }
  // The value from above, ignoring what this item sets.
  QVariant inherited(ScopeKey key) const;
  bool isSetHere(ScopeKey key) const {
    return local_[index(key)].isValid() || derive_[index(key)] != nullptr;
  }

  void set(ScopeKey key, const QVariant& value);
  void reset(ScopeKey key);
  // The value here follows the inherited one through `derive` (a raised surface level, an
  // elevated theme); re-derived whenever the inherited value changes.
  using Derive = std::function<QVariant(const QVariant& inherited)>;
  void setDerived(ScopeKey key, Derive derive);

  QQuickItem* item() const;
  ScopeNode* parentNode() const { return parent_; }

 signals:
  // A reader of `key` must re-read; sent only when the key's notify rule asks for it.
  void changed(tw::ui::ScopeKey key);

 private:
  explicit ScopeNode(QQuickItem* item);
  ~ScopeNode() override;
  static size_t index(ScopeKey key) { return static_cast<size_t>(key); }

  void dropEntry();
  void attachToParent();
  void updateEffective(ScopeKey key);
  void recomputeAll();

  QPointer<QQuickItem> item_;
  const QQuickItem* key_;  // the registry's key, still known once the item is gone
  QPointer<ScopeNode> parent_;
  QList<QPointer<ScopeNode>> children_;
  std::array<QVariant, static_cast<size_t>(ScopeKey::count)> local_;
  std::array<QVariant, static_cast<size_t>(ScopeKey::count)> effective_;
  std::array<Derive, static_cast<size_t>(ScopeKey::count)> derive_;
};

}  // namespace tw::ui
