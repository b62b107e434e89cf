// Colour helpers every view uses: semantic colours, scrims, fixed opacities, tone arithmetic
// and the hexadecimal form.
#pragma once

#include <optional>
#include <string>

#include "ui/theme/color/scheme.h"
#include "ui/theme/color/tonal_palette.h"

namespace tw::ui::color {

const TonalPalette& successPalette();
const TonalPalette& warningPalette();

Argb success(const Scheme& s);
Argb warning(const Scheme& s);
Argb warningContainer(const Scheme& s);
Argb onWarningContainer(const Scheme& s);
Argb destructive(const Scheme& s);
// The colour of a proxy delay in milliseconds; none keeps the caller's own colour.
std::optional<Argb> delayColor(const Scheme& s, std::optional<int> delayMs);
Argb modalScrim(const Scheme& s);
Argb alertScrim(const Scheme& s);
// The palette at the dark tone in a dark scheme, else at the light tone.
Argb toneOf(const Scheme& s, const TonalPalette& palette, double lightTone, double darkTone);

double toneOf(Argb color);
// Same hue and chroma, tone moved by delta and clamped to 0..100; opaque.
Argb shiftTone(Argb color, double delta);
// "#RRGGBB"; alpha is not written.
std::string hex(Argb color);
// Alpha replaced (not multiplied) by the given opacity.
Argb withOpacity(Argb color, double opacity);

}  // namespace tw::ui::color
