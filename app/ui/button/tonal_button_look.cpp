/*
 * Works out a button's whole look from its surroundings, kind and state, keeping nothing between
 * calls. The surroundings are ranked first: a backing beats a goo surface, and a goo surface beats
 * glass, so at most one of them shapes the background. Icon buttons then return early, and the
 * rest of the function serves filled ones.
 */
#include "ui/button/tonal_button_look.h"

namespace tw::ui {

namespace {

QColor withAlpha(QColor c, double alpha) {
  c.setAlphaF(alpha);
  return c;
}

}  // namespace

bool tonalInGoo(const TonalThemeContext& c) { return !c.backed && c.inGooSurface; }

bool tonalGlassy(const TonalThemeContext& c) { return c.glass && !c.backed && !tonalInGoo(c); }

TonalButtonLook tonalButtonLook(const TonalThemeContext& context, TonalButtonKind kind,
                                bool disabled, bool selected, const TonalColors& colors) {
  const bool inGoo = tonalInGoo(context);
  const bool glassy = tonalGlassy(context);
  const QColor fill =
      context.backed || glassy || inGoo ? QColor(Qt::transparent) : colors.raisedFill;
  const QColor disabledForeground = withAlpha(colors.onSurface, 0.38);

  TonalButtonLook look;
  look.side = tonalButtonSide(context.size);
  look.iconSize = tonalButtonIconSize(context.size);
  look.hoverSlot = context.inHoverMark;
  if (kind == TonalButtonKind::icon) {
    look.background = fill;
    look.foreground = disabled ? disabledForeground : colors.onSurface;
    look.gooPane = inGoo;
    // Selection changes nothing but the tint of a glassy icon button; filled buttons ignore it.
    if (glassy) look.glass = selected ? TonalGlass::tinted : TonalGlass::regular;
    look.standsOff = glassy;
    return look;
  }
  look.horizontalPadding = 14;
  // Filled buttons stand off unless backed, icon buttons only on glass. A filled button in a goo
  // surface takes the solid colours below and not a goo pane.
  look.standsOff = !context.backed;
  if (glassy) look.glass = disabled ? TonalGlass::regular : TonalGlass::tinted;
  if (context.backed) {
    look.background = fill;
    look.foreground = disabled ? disabledForeground : colors.onSurface;
  } else if (glassy) {
    look.background = Qt::transparent;
    look.foreground = disabled ? disabledForeground : colors.onPrimary;
  } else {
    // The platform's own filled colours.
    look.background = disabled ? withAlpha(colors.onSurface, 0.12) : colors.primary;
    look.foreground = disabled ? disabledForeground : colors.onPrimary;
  }
  return look;
}

}  // namespace tw::ui
