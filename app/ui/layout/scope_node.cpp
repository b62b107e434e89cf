#include "ui/layout/scope_node.h"

#include <QHash>
#include <QQuickItem>
#include <QThread>
#include <utility>
#include <vector>

namespace tw::ui {

namespace {
// Items and their nodes; the UI thread only.
QHash<const QQuickItem*, ScopeNode*>& registry() {
  static QHash<const QQuickItem*, ScopeNode*> nodes;
  return nodes;
}

// While a node takes every value of a new place, the readers to tell once all are in.
using Reports = std::vector<std::pair<QPointer<ScopeNode>, ScopeKey>>;
Reports* held = nullptr;
}  // namespace

ScopeNode* ScopeNode::find(const QQuickItem* item) {
  if (!item) return nullptr;
  ScopeNode* node = registry().value(item);
  // A node whose item is gone must not pass to a later item at the same address.
  return node && node->item_.data() == item ? node : nullptr;
}

ScopeNode* ScopeNode::of(QQuickItem* item) {
  if (!item) return nullptr;
  if (ScopeNode* node = find(item)) return node;
  if (item->thread() != QThread::currentThread()) {
    // A node made here could not be the item's child, so it would outlive the item.
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem())
      if (ScopeNode* node = find(p)) return node;
    return nullptr;
  }
  return new ScopeNode(item);
}

ScopeNode::ScopeNode(QQuickItem* item) : QObject(item), item_(item), key_(item) {
  registry().insert(item, this);
  // The entry goes as the item starts to go, before its children (this node among them).
  connect(item, &QObject::destroyed, this, [this] { dropEntry(); });
  connect(item, &QQuickItem::parentChanged, this, [this] {
    attachToParent();
    recomputeAll();
  });
  attachToParent();
  for (size_t i = 0; i < effective_.size(); ++i) {
    effective_[i] = parent_ ? parent_->effective_[i] : QVariant();
  }
}

ScopeNode::~ScopeNode() { dropEntry(); }

void ScopeNode::dropEntry() {
  auto it = registry().find(key_);
  if (it != registry().end() && it.value() == this) registry().erase(it);
}

QQuickItem* ScopeNode::item() const { return item_.data(); }

void ScopeNode::attachToParent() {
  if (!item_) return;
  ScopeNode* next = of(item_->parentItem());
  if (next == parent_) return;
  if (parent_) parent_->children_.removeAll(QPointer<ScopeNode>(this));
  parent_ = next;
  if (parent_) parent_->children_.append(this);
}

QVariant ScopeNode::inherited(ScopeKey key) const {
  return parent_ ? parent_->effective_[index(key)] : QVariant();
}

void ScopeNode::set(ScopeKey key, const QVariant& value) {
  local_[index(key)] = value;
  derive_[index(key)] = nullptr;
  updateEffective(key);
}

void ScopeNode::reset(ScopeKey key) {
  local_[index(key)] = QVariant();
  derive_[index(key)] = nullptr;
  updateEffective(key);
}

void ScopeNode::setDerived(ScopeKey key, Derive derive) {
  local_[index(key)] = QVariant();
  derive_[index(key)] = std::move(derive);
  updateEffective(key);
}

void ScopeNode::updateEffective(ScopeKey key) {
  const size_t i = index(key);
  QVariant next = derive_[i]            ? derive_[i](inherited(key))
                  : local_[i].isValid() ? local_[i]
                                        : inherited(key);
  const QVariant before = effective_[i];
  if (sameScopeValue(before, next) && before.isValid() == next.isValid()) return;
  const bool notify = shouldNotify(key, before, next);
  effective_[i] = std::move(next);
  // Children are walked even when readers are not told, so later reads are never stale.
  const auto children = children_;
  for (const auto& child : children) {
    if (child && !child->local_[i].isValid()) child->updateEffective(key);
  }
  if (!notify) return;
  if (held)
    held->push_back({this, key});
  else
    emit changed(key);
}

void ScopeNode::recomputeAll() {
  // Every value first, then the readers: a reader of one value (a surface colour reads the level
  // and the theme) told of the first must not find the others still those of the old place.
  Reports reports;
  Reports* outer = std::exchange(held, &reports);
  for (size_t i = 0; i < effective_.size(); ++i) updateEffective(static_cast<ScopeKey>(i));
  held = outer;
  if (outer) {
    outer->insert(outer->end(), reports.begin(), reports.end());
    return;
  }
  for (const auto& [node, key] : reports)
    if (node) emit node->changed(key);
}

}  // namespace tw::ui

#include "moc_scope_node.cpp"
