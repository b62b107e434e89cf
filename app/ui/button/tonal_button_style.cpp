/*
 * Keeps one button's look up to date for QML in two stages. Resolving searches around the item for
 * the theme, goo surface and hover mark and stores what it finds; recomputing combines that with
 * the button's own inputs. Changes to the item, its parent, its window or the theme start at the
 * first stage, while the other setters need only the second.
 */
#include "ui/button/tonal_button_style.h"

#include <QQuickWindow>

#include "ui/button/tonal_button_theme.h"
#include "ui/button/tonal_hover_mark.h"
#include "ui/goo/goo_surface.h"
#include "ui/theme/color_scheme_object.h"

namespace tw::ui {

TonalButtonStyle::TonalButtonStyle(QObject* parent) : QObject(parent) {}

void TonalButtonStyle::setItem(QQuickItem* item) {
  if (item == item_) return;
  if (item_) disconnect(item_, nullptr, this, nullptr);
  item_ = item;
  if (item_) {
    // Entering a window means the tree above is complete.
    connect(item_, &QQuickItem::windowChanged, this, &TonalButtonStyle::resolve);
    connect(item_, &QQuickItem::parentChanged, this, &TonalButtonStyle::resolve);
  }
  // Input handlers run before the look is refreshed, so they still read the old one.
  emit inputChanged();
  resolve();
}

void TonalButtonStyle::setKind(Kind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  emit inputChanged();
  recompute();
}

void TonalButtonStyle::setDisabled(bool value) {
  if (value == disabled_) return;
  disabled_ = value;
  emit inputChanged();
  recompute();
}

void TonalButtonStyle::setSelected(bool value) {
  if (value == selected_) return;
  selected_ = value;
  emit inputChanged();
  recompute();
}

void TonalButtonStyle::setColors(ColorSchemeObject* colors) {
  if (colors == colors_) return;
  colors_ = colors;
  emit inputChanged();
  recompute();
}

void TonalButtonStyle::setRaisedFill(const QColor& c) {
  if (c == raisedFill_) return;
  raisedFill_ = c;
  emit inputChanged();
  recompute();
}

void TonalButtonStyle::resolve() {
  QQuickItem* owner = nullptr;
  TonalButtonThemeAttached* theme = item_ ? TonalButtonTheme::nearest(item_, &owner) : nullptr;
  // The link to the old theme is cut first, so a theme the button has left can no longer trigger a
  // resolve.
  if (theme != theme_) {
    disconnect(themeConnection_);
    theme_ = theme;
    if (theme_)
      themeConnection_ =
          connect(theme_, &TonalButtonThemeAttached::changed, this, &TonalButtonStyle::resolve);
  }
  TonalThemeContext context;
  if (theme_) {
    context.backed = theme_->backed();
    context.glass = theme_->glass();
    context.size = theme_->size();
  }
  context.inGooSurface = GooSurface::of(item_) != nullptr;
  context.inHoverMark = TonalHoverMark::of(item_) != nullptr;
  const bool glassy = item_ && TonalButtonTheme::glassOf(item_);
  // The surroundings are compared separately because they are also exposed as properties: a backed
  // button entering a goo surface keeps its look, yet inGooSurface changes. When both differ,
  // lookChanged is emitted twice.
  const bool changed = context != context_ || glassy != glassyTheme_;
  context_ = context;
  glassyTheme_ = glassy;
  recompute();
  if (changed) emit lookChanged();
}

void TonalButtonStyle::recompute() {
  TonalColors colors;
  if (colors_) {
    colors.onSurface = colors_->onSurface();
    colors.primary = colors_->primary();
    colors.onPrimary = colors_->onPrimary();
  }
  colors.raisedFill = raisedFill_;
  const TonalButtonLook look =
      tonalButtonLook(context_, kind_ == Icon ? TonalButtonKind::icon : TonalButtonKind::filled,
                      disabled_, selected_, colors);
  // Equal looks stay silent, so bindings are not evaluated again for an input without effect, such
  // as selecting a filled button.
  if (look == look_) return;
  look_ = look;
  emit lookChanged();
}

}  // namespace tw::ui

#include "moc_tonal_button_style.cpp"
