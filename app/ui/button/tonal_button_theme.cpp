/*
 * Finds the look for a button by walking up the item tree to the closest item whose attached theme
 * object has been written to. Each setter ends in touch(), which marks the object as declared and
 * emits the one change signal; nearest() passes over undeclared objects.
 */
#include "ui/button/tonal_button_theme.h"

#include <QtQml/qqml.h>

#include "ui/button/tonal_button_look.h"
#include "ui/goo/goo_surface.h"

namespace tw::ui {

void TonalButtonThemeAttached::touch() {
  declared_ = true;
  emit changed();
}

void TonalButtonThemeAttached::setBacked(bool value) {
  // Testing declared_ lets a first write through even if it equals the default, so writing false
  // on a fresh object still makes it a theme that hides those above.
  if (declared_ && value == backed_) return;
  backed_ = value;
  touch();
}

void TonalButtonThemeAttached::setGlass(bool value) {
  if (declared_ && value == glass_) return;
  glass_ = value;
  touch();
}

void TonalButtonThemeAttached::setSizeValue(int value) {
  // Out-of-range numbers go to the nearest end: 7 becomes 3 and -1 becomes 0.
  const auto size = static_cast<TonalButtonSize>(std::clamp(value, 0, 3));
  if (declared_ && size == size_) return;
  size_ = size;
  touch();
}

TonalButtonThemeAttached* TonalButtonTheme::nearest(const QQuickItem* item, QQuickItem** owner) {
  for (auto* p = const_cast<QQuickItem*>(item); p; p = p->parentItem()) {
    // With false the lookup creates no attached object on the items it passes.
    auto* theme = qobject_cast<TonalButtonThemeAttached*>(
        qmlAttachedPropertiesObject<TonalButtonTheme>(p, false));
    if (theme && theme->declared()) {
      if (owner) *owner = p;
      return theme;
    }
  }
  return nullptr;
}

bool TonalButtonTheme::glassOf(const QQuickItem* item) {
  QQuickItem* owner = nullptr;
  const TonalButtonThemeAttached* theme = nearest(item, &owner);
  if (!theme) return false;
  // The goo surface is looked up from the theme's owner, not from the button that asked.
  TonalThemeContext context{theme->backed(), theme->glass(), theme->size(),
                            GooSurface::of(owner) != nullptr, false};
  return tonalGlassy(context);
}

}  // namespace tw::ui

#include "moc_tonal_button_theme.cpp"
