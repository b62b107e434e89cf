/*
 * Finds the measurer through the item's scope node and throws std::logic_error rather than return
 * null, whether the node, the value or the cast is missing.
 */
#include "ui/layout/measure_scope.h"

#include <stdexcept>

namespace tw::ui {

Measure* MeasureScope::of(QQuickItem* item) {
  ScopeNode* node = ScopeNode::of(item);
  auto* measure =
      node ? qobject_cast<Measure*>(node->value(ScopeKey::measure).value<QObject*>()) : nullptr;
  if (!measure) throw std::logic_error("no MeasureScope above this item");
  return measure;
}

}  // namespace tw::ui

#include "moc_measure_scope.cpp"
