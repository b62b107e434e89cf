/*
 * Answers whether glass is enabled around an item and at which quality, from the nearest scope
 * node. A null item is treated like one without a scope.
 */
#include "ui/glass/liquid_glass_scope.h"

#include "ui/layout/scope_node.h"

namespace tw::ui {

QString LiquidGlassQuality::name(int value) {
  return value == Standard ? QStringLiteral("LiquidGlassQuality.standard")
                           : QStringLiteral("LiquidGlassQuality.ultra");
}

bool LiquidGlassScope::of(QQuickItem* item) {
  ScopeNode* node = item ? ScopeNode::of(item) : nullptr;
  return node && node->value(ScopeKey::glassEnabled).toBool();
}

LiquidGlassQualityValue LiquidGlassScope::qualityOf(QQuickItem* item) {
  ScopeNode* node = item ? ScopeNode::of(item) : nullptr;
  const QVariant v = node ? node->value(ScopeKey::glassQuality) : QVariant();
  // An invalid QVariant converts to 0, which equals Standard, so validity is tested first to keep
  // an unset quality at ultra.
  return v.isValid() && v.toInt() == LiquidGlassQuality::Standard
             ? LiquidGlassQualityValue::standard
             : LiquidGlassQualityValue::ultra;
}

}  // namespace tw::ui

#include "moc_liquid_glass_scope.cpp"
