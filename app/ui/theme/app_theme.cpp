/*
 * Derives a whole AppTheme from a colour scheme and a font choice. buildAppTheme fills in shapes,
 * surfaces and type ramp; elevatedTheme later swaps in the elevated scheme and runs
 * withAppSurfaces again, so surface colours change while text and shapes stay as built.
 */
#include "ui/theme/app_theme.h"

#include "ui/text/font_fallback.h"
#include "ui/theme/color/color_extensions.h"
#include "ui/theme/surface_level.h"

namespace tw::ui {

using color::Role;

BorderSide focusRingSide(const color::Scheme& scheme, bool standsOff) {
  // The last value is the offset from the shape's edge: positive stands off, negative lies inside.
  return BorderSide{scheme.orSurface(Role::primary), 2, true, standsOff ? 2.0 : -1.0};
}

ShapeTheme withAppShapes(const color::Scheme& scheme) {
  ShapeTheme shapes;
  // Follows the scheme's brightness, not the platform's.
  shapes.tooltipColor = scheme.dark ? 0xE6FFFFFFu : 0xE6616161u;
  return shapes;
}

SurfaceTheme withAppSurfaces(const color::Scheme& s) {
  SurfaceTheme t;
  const color::Argb page = colorOf(SurfaceLevel::page, s);
  const color::Argb floating = colorOf(floatingLevel(s), s);
  t.scaffold = page;
  t.divider = color::withOpacity(s.orSurface(Role::onSurface), 0.14);
  t.card = colorOf(SurfaceLevel::card, s);
  t.dialog = t.popupMenu = t.menu = t.navigationBar = floating;
  t.navigationIndicator = colorOf(raisedFloatingLevel(s), s);
  t.navigationIconSelected = s.orSurface(Role::primary);
  t.navigationIcon = s.orRole(Role::onSurfaceVariant, Role::onSurface);
  t.bottomSheet = t.bottomSheetModal = page;
  t.canvas = s.orSurface(Role::surface);
  t.filledButtonFocus = focusRingSide(s, true);
  t.buttonFocus = focusRingSide(s, false);
  return t;
}

AppTheme buildAppTheme(const color::Scheme& scheme, const std::optional<QString>& fontFamily,
                       const QStringList& fallback) {
  AppTheme theme;
  theme.scheme = scheme;
  // Left empty for light schemes; elevatedTheme takes that absence as the sign to return the theme
  // unchanged.
  if (scheme.dark) theme.elevatedScheme = elevated(scheme);
  // An absent and an empty family both fall back to the platform's.
  const QString family =
      fontFamily && !fontFamily->isEmpty() ? *fontFamily : platformBaseFamily().family;
  theme.fontFamilies = QStringList{family} + fallback;
  // Keeps the first occurrence, so priority holds: "A" with fallbacks "B", "A" becomes "A", "B".
  theme.fontFamilies.removeDuplicates();
  theme.shapes = withAppShapes(scheme);
  theme.surfaces = withAppSurfaces(scheme);
  theme.text = withAppTypography(baseTextTheme(theme.fontFamilies, scheme.get(Role::onSurface)));
  return theme;
}

AppTheme elevatedTheme(const AppTheme& theme) {
  if (!theme.elevatedScheme) return theme;
  // The copy keeps its elevatedScheme, so elevating the result again gives an equal theme.
  AppTheme out = theme;
  out.scheme = *theme.elevatedScheme;
  out.surfaces = withAppSurfaces(out.scheme);
  out.surfaces.canvas = out.scheme.orSurface(Role::surface);
  return out;
}

}  // namespace tw::ui
