/*
 * Resolves a subtree's surface level from its scope node, and raises it through a derivation that
 * follows the level around it.
 */
#include "ui/layout/surface_scope.h"

namespace tw::ui {

namespace {
SurfaceLevel levelFrom(const QVariant& v) {
  return v.isValid() ? static_cast<SurfaceLevel>(v.toInt()) : SurfaceLevel::page;
}
}  // namespace

SurfaceLevel SurfaceScopeAttached::level() const { return levelFrom(get(ScopeKey::surfaceLevel)); }

void SurfaceScopeAttached::setRaised(bool raised) {
  // Without a node nothing is stored, so raised_ keeps its old value and a later call can still
  // take effect.
  if (raised_ == raised || !node()) return;
  raised_ = raised;
  if (raised) {
    node()->setDerived(ScopeKey::surfaceLevel, [](const QVariant& around) {
      return QVariant(static_cast<int>(raisedSurfaceLevel(levelFrom(around))));
    });
  } else {
    node()->reset(ScopeKey::surfaceLevel);
  }
  emit raisedChanged();
}

SurfaceLevel SurfaceScope::of(QQuickItem* item) {
  ScopeNode* node = ScopeNode::of(item);
  return levelFrom(node ? node->value(ScopeKey::surfaceLevel) : QVariant());
}

}  // namespace tw::ui

#include "moc_surface_scope.cpp"
