/*
 * Turns a scheme and a meaning into a finished colour. Success and warning start from fixed seed
 * palettes, built on first use, and take a tone by brightness through toneOf; delayColor picks
 * between these and the scheme's own roles. Scrims and withOpacity work directly on the packed
 * ARGB value, while shiftTone goes through Hct and back.
 */
#include "ui/theme/color/color_extensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ui/theme/color/hct.h"

namespace tw::ui::color {

const TonalPalette& successPalette() {
  static const TonalPalette palette = TonalPalette::fromHct(Hct::fromArgb(0xFF4CAF50u));
  return palette;
}

const TonalPalette& warningPalette() {
  static const TonalPalette palette = TonalPalette::fromHct(Hct::fromArgb(0xFFFF9800u));
  return palette;
}

Argb toneOf(const Scheme& s, const TonalPalette& palette, double lightTone, double darkTone) {
  return palette.tone(s.dark ? darkTone : lightTone);
}

Argb success(const Scheme& s) { return toneOf(s, successPalette(), 40, 80); }
Argb warning(const Scheme& s) { return toneOf(s, warningPalette(), 40, 80); }
Argb warningContainer(const Scheme& s) { return toneOf(s, warningPalette(), 90, 30); }
Argb onWarningContainer(const Scheme& s) { return toneOf(s, warningPalette(), 30, 90); }
Argb destructive(const Scheme& s) { return s.dark ? 0xFFFF4245u : 0xFFFF383Cu; }

std::optional<Argb> delayColor(const Scheme& s, std::optional<int> delayMs) {
  if (!delayMs) return std::nullopt;
  if (*delayMs < 0) return s.orRole(Role::onSurfaceVariant, Role::onSurface);
  // Both limits belong to the warning band: 99 gives success, 100 and 250 give warning, 251 gives
  // error.
  if (*delayMs < 100) return success(s);
  if (*delayMs > 250) return s.orSurface(Role::error);
  return warning(s);
}

Argb modalScrim(const Scheme& s) {
  return withOpacity(s.get(Role::scrim).value_or(0xFF000000u), 0.32);
}

Argb alertScrim(const Scheme& s) {
  return withOpacity(s.get(Role::scrim).value_or(0xFF000000u), s.dark ? 0.48 : 0.20);
}

double toneOf(Argb color) { return lstarFromArgb(color); }

Argb shiftTone(Argb color, double delta) {
  const Hct hct = Hct::fromArgb(color);
  return solveToArgb(hct.hue(), hct.chroma(), std::clamp(hct.tone() + delta, 0.0, 100.0));
}

std::string hex(Argb color) {
  // Room for '#', six digits and the terminator, with nothing spare; the channel getters mask to
  // 0..255, so no channel prints more than two digits.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", redOf(color), greenOf(color),
                blueOf(color));
  return buffer;
}

Argb withOpacity(Argb color, double opacity) {
  // An opacity of 0.32 gives 81.6, which rounds to an alpha of 82.
  const auto alpha = static_cast<Argb>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255.0));
  return (color & 0x00FFFFFFu) | (alpha << 24);
}

}  // namespace tw::ui::color
