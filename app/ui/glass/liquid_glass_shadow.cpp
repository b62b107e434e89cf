/*
 * Paints a card's shadow into an item that is larger than the card by reach() on every side.
 * place() derives the item's geometry from the card's rectangle, and paint() shifts the card back
 * by the same reach, so both must use the same value. Theme changes only trigger a repaint, since
 * the reach doesn't depend on the theme.
 */
#include "ui/glass/liquid_glass_shadow.h"

#include <QPainter>
#include <QtQml/qqml.h>
#include <cmath>

#include "ui/glass/liquid_glass_shape.h"
#include "ui/glass/liquid_glass_style.h"
#include "ui/goo/outline_shadow.h"
#include "ui/layout/theme_scope.h"
#include "ui/shape/corner_radii.h"
#include "ui/shape/superellipse.h"

namespace tw::ui {

namespace {
std::vector<OutlineShadow> outlineShadows(const std::vector<BoxShadow>& shadows) {
  std::vector<OutlineShadow> out;
  // The spread isn't passed on; menuShadows sets it to 0.
  for (const BoxShadow& s : shadows) out.push_back({s.color.toQColor(), s.offset, s.blurRadius});
  return out;
}
}  // namespace

LiquidGlassShadow::LiquidGlassShadow(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void LiquidGlassShadow::componentComplete() {
  QQuickPaintedItem::componentComplete();
  if (auto* attached = qobject_cast<ThemeAttached*>(qmlAttachedPropertiesObject<Theme>(this))) {
    connect(attached, &ThemeAttached::themeChanged, this, [this] { update(); });
  }
  // setRect() skips a rectangle equal to the default, so this call gives the item its geometry
  // even when no other rectangle was set.
  place();
}

double LiquidGlassShadow::reach() const {
  // |offset| + spread + twice the blur of the one menu shadow.
  return 8 + 2 * 29;
}

void LiquidGlassShadow::setRect(const QRectF& rect) {
  if (rect == rect_) return;
  rect_ = rect;
  place();
  emit lookChanged();
}

void LiquidGlassShadow::setRadius(double radius) {
  if (radius == radius_) return;
  radius_ = radius;
  update();
  emit lookChanged();
}

void LiquidGlassShadow::setStrength(double strength) {
  if (strength == strength_) return;
  strength_ = strength;
  update();
  emit lookChanged();
}

void LiquidGlassShadow::place() {
  const double r = reach();
  // With a reach of 66, a 200 x 100 card at (50, 80) gives a 332 x 232 item at (-16, 14).
  setPosition(rect_.topLeft() - QPointF(r, r));
  setSize(rect_.size() + QSizeF(2 * r, 2 * r));
  update();
}

void LiquidGlassShadow::paint(QPainter* painter) {
  if (rect_.isEmpty() || strength_ <= 0) return;
  const color::Scheme& scheme = Theme::of(this)->theme().scheme;
  const double r = reach();
  const QRectF card(QPointF(r, r), rect_.size());
  const QPainterPath outline =
      roundedSuperellipse(card, limitCorners(CornerRadii::all(radius_), card.size()));
  paintOutlineShadows(*painter, outline, card, outlineShadows(menuShadows(scheme, strength_)));
}

}  // namespace tw::ui

#include "moc_liquid_glass_shadow.cpp"
