// The colour picker's arithmetic: the 10 × 12 grid solved from HCT, the hue/lightness spectrum,
// HSV and HSL, and the light-or-dark estimate that picks a mark's colour on a fill.
#pragma once

#include <optional>
#include <vector>

#include "ui/theme/color/color_math.h"

namespace tw::ui::palette {

using color::Argb;

inline constexpr int kGridColumns = 12;

// Row 0 a grey ramp from white to black, then one row per tone, darkest on top; built once.
const std::vector<std::vector<Argb>>& gridRows();

struct GridCell {
  int row = 0;
  int column = 0;
  bool operator==(const GridCell&) const = default;
};
// The cell under (x, y) in a w × h grid; positions outside the box pick the nearest edge cell.
GridCell gridCellAt(double x, double y, double w, double h);
// The cell the grid marks for `current`: the last equal one in row-major order.
std::optional<GridCell> markedCell(Argb current);

// Light when (L + 0.05)² > 0.15, L the relative luminance: such fills take black marks.
bool isLight(Argb color);

struct Hsv {
  double alpha = 1;
  double hue = 0;  // degrees, 0 .. 360
  double saturation = 0;
  double value = 0;
  bool operator==(const Hsv&) const = default;
};
Hsv hsvOf(Argb color);
Argb argbOf(const Hsv& hsv);

struct Hsl {
  double alpha = 1;
  double hue = 0;
  double saturation = 0;
  double lightness = 0;
};
Hsl hslOf(Argb color);
Argb argbOf(const Hsl& hsl);

// A spectrum pick: the colour made at a normalised position of the box.
struct SpectrumPick {
  Argb color = 0xFF000000u;
  double x = 0, y = 0;  // 0 .. 1
  bool operator==(const SpectrumPick&) const = default;
};
// Hue from x (at most 359.99), lightness 1 − y, saturation 1; the position clamped to the box.
SpectrumPick spectrumPick(double x, double y, double w, double h);
// Where the thumb stands for `color`: under the last pick that made it, else by hue and lightness.
struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
Point spectrumThumb(Argb color, const std::optional<SpectrumPick>& last);

}  // namespace tw::ui::palette
