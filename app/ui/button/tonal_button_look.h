// The look of a filled or icon button under a tonal button theme: colours, sizes, whether its
// background is a glass pane, a goo pill or a hover slot, and where its focus ring stands.
#pragma once

#include <QColor>

#include "ui/button/tonal_button_size.h"

namespace tw::ui {

enum class TonalButtonKind { icon, filled };
enum class TonalGlass { none, regular, tinted };

// What the theme around the button says, and where the button stands.
struct TonalThemeContext {
  bool backed = false;  // the wrapper paints the backing; the button stays transparent
  bool glass = false;   // buttons get glass panes unless backed or inside a goo surface
  TonalButtonSize size = TonalButtonSize::bar;
  bool inGooSurface = false;
  bool inHoverMark = false;  // a button group's mark slides behind the buttons

  bool operator==(const TonalThemeContext&) const = default;
};

struct TonalColors {
  QColor onSurface;
  QColor primary;
  QColor onPrimary;
  QColor raisedFill;  // the raised surface level's colour
};

struct TonalButtonLook {
  double side = 44;
  double iconSize = 24;
  double horizontalPadding = 0;
  QColor background;
  QColor foreground;
  TonalGlass glass = TonalGlass::none;
  bool gooPane = false;    // the background is a pill of the enclosing goo surface
  bool hoverSlot = false;  // hovering moves the group's mark instead of swelling the button
  bool standsOff = false;  // the focus ring is drawn outside the shape

  bool operator==(const TonalButtonLook&) const = default;
};

// A goo surface counts only where the buttons are not backed; glass only where neither.
bool tonalInGoo(const TonalThemeContext& context);
bool tonalGlassy(const TonalThemeContext& context);

TonalButtonLook tonalButtonLook(const TonalThemeContext& context, TonalButtonKind kind,
                                bool disabled, bool selected, const TonalColors& colors);

}  // namespace tw::ui
