/*
 * Stores a ScopedContainer as a QObject pointer under the container key of an item's scope node,
 * and reads it back from there. The attached property and the static install() both write through
 * setOn(), so either way a destroyed scope is cleared from its node.
 */
#include "viewkit/container_scope.h"

#include <QQuickItem>

#include "ui/layout/scope_node.h"

namespace tw::ui {

ScopedContainer::ScopedContainer(state::Container& container, QObject* parent)
    : QObject(parent), container_(&container) {}

// child_ is declared before container_, so it exists when container_ takes its address.
ScopedContainer::ScopedContainer(state::Container& base, std::vector<state::Override> overrides,
                                 QObject* parent)
    : QObject(parent),
      child_(std::make_unique<ChildContainer>(base, std::move(overrides))),
      container_(&child_->container()) {}

ScopedContainer::~ScopedContainer() = default;

namespace {

ScopedContainer* scopeOf(const QVariant& value) {
  return qobject_cast<ScopedContainer*>(value.value<QObject*>());
}

void setOn(ScopeNode* node, ScopedContainer* scope) {
  if (!node) return;
  if (!scope) {
    node->reset(ScopeKey::container);
    return;
  }
  node->set(ScopeKey::container, QVariant::fromValue<QObject*>(scope));
  // A scope that goes takes its value with it: no reader finds a container that is gone.
  QObject::connect(scope, &QObject::destroyed, node, [node, scope] {
    // Only the address is compared, as the ScopedContainer part is already destroyed here. A scope
    // set since then, or one inherited from above, is left alone.
    if (node->value(ScopeKey::container).value<QObject*>() == scope &&
        node->isSetHere(ScopeKey::container))
      node->reset(ScopeKey::container);
  });
}

}  // namespace

ScopedContainer* ContainerScopeAttached::container() const {
  return scopeOf(get(ScopeKey::container));
}

void ContainerScopeAttached::setContainer(ScopedContainer* scope) { setOn(node(), scope); }

void ContainerScope::install(QQuickItem* item, ScopedContainer* scope) {
  setOn(ScopeNode::of(item), scope);
}

ScopedContainer* ContainerScope::at(QQuickItem* item) {
  ScopeNode* node = ScopeNode::of(item);
  return node ? scopeOf(node->value(ScopeKey::container)) : nullptr;
}

}  // namespace tw::ui

#include "moc_container_scope.cpp"
