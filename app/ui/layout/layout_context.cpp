/*
 * Collects the layout values visible from an item's scope node into one PageContext, which the
 * formulas in layout_metrics then turn into insets and paddings. The attached object does this
 * afresh for each property read and keeps no copy, while the static entry point gives C++ callers
 * the same snapshot.
 */
#include "ui/layout/layout_context.h"

#include <QRectF>

namespace tw::ui {

namespace {

// Keeps unset apart from 0: appBarInset() and contentTopPadding() accept a stored 0 as an answer
// but compute a value when nothing is stored.
std::optional<double> optionalReal(const QVariant& v) {
  return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

PageContext contextFrom(const ScopeNode* node) {
  PageContext c;
  if (!node) return c;
  c.floatingBarInset = optionalReal(node->value(ScopeKey::floatingBarInset));
  c.topInset = optionalReal(node->value(ScopeKey::topInset));
  c.bottomInset = node->value(ScopeKey::bottomInset).toDouble();
  c.paddingTop = node->value(ScopeKey::paddingTop).toDouble();
  c.paddingBottom = node->value(ScopeKey::paddingBottom).toDouble();
  const QVariant sheet = node->value(ScopeKey::sheetType);
  c.sheet = sheet.isValid() ? static_cast<SheetType>(sheet.toInt()) : SheetType::none;
  const QVariant scale = node->value(ScopeKey::textScale);
  c.textScale = scale.isValid() ? scale.toDouble() : 1.0;
  return c;
}

}  // namespace

PageContext LayoutContextAttached::context() const { return contextFrom(node()); }

QRectF LayoutContextAttached::listHeaderPadding() const {
  const QMarginsF m = tw::ui::listHeaderPadding(context().textScale);
  return {m.left(), m.top(), m.right(), m.bottom()};
}

// These are the keys contextFrom() reads, plus disableAnimations for motionDuration(). A key newly
// read by a property has to be added here, or bindings on that property go stale.
void LayoutContextAttached::keyChanged(ScopeKey key) {
  switch (key) {
    case ScopeKey::floatingBarInset:
    case ScopeKey::topInset:
    case ScopeKey::bottomInset:
    case ScopeKey::paddingTop:
    case ScopeKey::paddingBottom:
    case ScopeKey::sheetType:
    case ScopeKey::textScale:
    case ScopeKey::disableAnimations:
      emit changed();
      break;
    default:
      break;
  }
}

PageContext LayoutContext::of(QQuickItem* item) { return contextFrom(ScopeNode::of(item)); }

}  // namespace tw::ui

#include "moc_layout_context.cpp"
