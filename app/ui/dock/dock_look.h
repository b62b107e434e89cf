// The dock's colours and shadows: its surface and the two drop shadows (also under the page
// scaffold's docked search), the lens background with and without glass, the lens shadow and
// the colour of the content inside the lens.
#pragma once

#include <QColor>
#include <vector>

#include "ui/goo/outline_shadow.h"
#include "ui/theme/color/scheme.h"

namespace tw::ui {

// Three times as strong in dark mode: 0.08 at (0, 8) blur 24 and 0.04 at (0, 1) blur 3.
std::vector<OutlineShadow> dockShadows(const color::Scheme& scheme);
// Without glass: the block level in dark mode, the card level in light mode.
QColor dockSurfaceColor(const color::Scheme& scheme);
// With glass: the secondary colour at tone 90 (light) or 4 (dark), alpha 0.85 × (1 − lift);
// without: on-surface at 0.08 × lift over the level above the bar's (block light, inset dark).
QColor dockLensColor(const color::Scheme& scheme, bool glass, double lift);
// One shadow at alpha k × 0.055 × lift, offset (0, 8), blur 5.
std::vector<OutlineShadow> dockLensShadows(const color::Scheme& scheme, double lift);
// The glyphs and labels outside the lens: on-surface-variant (on-surface when unset).
QColor dockContentColor(const color::Scheme& scheme);
// The resting lens as it shows over the bar over the page, opaque.
QColor dockLensBackdrop(const color::Scheme& scheme, bool glass);
// Primary, its tone moved (hue and chroma kept) just far enough to read at 4.5:1 on the resting
// lens, since a mid-tone primary on a dark lens does not; at standard glass quality inside the
// lens its channels are multiplied by the lens-content brightness (capped at 1), since no glass
// pane lies over the content there.
QColor dockLensContentColor(const color::Scheme& scheme, bool glass, bool brighten,
                            double brightness);

}  // namespace tw::ui
