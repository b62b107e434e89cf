/*
 * Converts packed ARGB to HSV and HSL and back, and maps positions in a grid or spectrum to
 * colours. Both argbOf() overloads reduce their input to a chroma, a secondary part and a common
 * offset for fromHue(); the way back shares unitOf() and hueOf(). The grid functions read one
 * table, so a colour picked from it compares equal to its cell in markedCell(). Rounding to 8 bits
 * can lose hue, which is why spectrumThumb() also takes the last pick.
 */
#include "ui/palette/palette_colors.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ui/theme/color/hct.h"

namespace tw::ui::palette {

namespace {

constexpr std::array kTones{25, 33, 41, 49, 57, 65, 73, 81, 89};
constexpr std::array kHues{230, 262, 285, 310, 340, 20, 40, 60, 80, 100, 120, 145};

int channel(double unit) { return static_cast<int>(std::lround(std::clamp(unit, 0.0, 1.0) * 255)); }

Argb withAlpha(double alpha, double r, double g, double b) {
  return (static_cast<Argb>(channel(alpha)) << 24) |
         (color::argbFromRgb(channel(r), channel(g), channel(b)) & 0x00FFFFFFu);
}

// The hue of an RGB triple in 0..1 with its largest and smallest parts; 0 for greys.
double hueOf(double r, double g, double b, double max, double delta) {
  // Equal channels have no hue, and dividing by delta would fail.
  if (delta == 0) return 0;
  double hue;
  if (max == r)
    hue = 60 * std::fmod((g - b) / delta, 6.0);
  else if (max == g)
    hue = 60 * ((b - r) / delta + 2);
  else
    hue = 60 * ((r - g) / delta + 4);
  // Colours between magenta and red come out negative: r 1, g 0, b 0.5 gives -30, which becomes
  // 330.
  if (hue < 0) hue += 360;
  return std::isnan(hue) ? 0 : hue;
}

// A colour from hue, chroma and the part added to every channel.
Argb fromHue(double alpha, double hue, double chroma, double secondary, double match) {
  // Each 60-degree sector gives the chroma to one channel, the secondary part to another and 0 to
  // the third; `match` then lifts all three.
  double r = 0, g = 0, b = 0;
  if (hue < 60) {
    r = chroma, g = secondary;
  } else if (hue < 120) {
    r = secondary, g = chroma;
  } else if (hue < 180) {
    g = chroma, b = secondary;
  } else if (hue < 240) {
    g = secondary, b = chroma;
  } else if (hue < 300) {
    r = secondary, b = chroma;
  } else {
    r = chroma, b = secondary;
  }
  return withAlpha(alpha, r + match, g + match, b + match);
}

struct Unit {
  double a, r, g, b, max, min;
};
Unit unitOf(Argb c) {
  const double r = color::redOf(c) / 255.0, g = color::greenOf(c) / 255.0,
               b = color::blueOf(c) / 255.0;
  return {color::alphaOf(c) / 255.0, r, g, b, std::max({r, g, b}), std::min({r, g, b})};
}

double linear(int component) {
  const double c = component / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

const std::vector<std::vector<Argb>>& gridRows() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const std::vector<std::vector<Argb>> rows = [] {
    std::vector<std::vector<Argb>> out;
    std::vector<Argb> greys;
    // Steps of 100/11 put tone 100 in column 0 and tone 0 in column 11.
    for (int i = 0; i < kGridColumns; ++i)
      greys.push_back(color::solveToArgb(0, 0, 100 - i * 100.0 / 11));
    out.push_back(std::move(greys));
    for (int tone : kTones) {
      std::vector<Argb> row;
      for (int hue : kHues) row.push_back(color::solveToArgb(hue, 200, tone));
      out.push_back(std::move(row));
    }
    return out;
  }();
  return rows;
}

GridCell gridCellAt(double x, double y, double w, double h) {
  const int rows = static_cast<int>(gridRows().size());
  auto index = [](double at, double extent, int count) {
    // Written as a negation so that NaN is caught along with zero and negative extents.
    if (!(extent > 0)) return 0;
    // A position on the far edge would give `count`, hence the clamp. With 12 columns over a width
    // of 120, x = 35 gives 3.5 and so column 3.
    return std::clamp(static_cast<int>(std::floor(at / extent * count)), 0, count - 1);
  };
  return {index(y, h, rows), index(x, w, kGridColumns)};
}

std::optional<GridCell> markedCell(Argb current) {
  std::optional<GridCell> marked;
  const auto& rows = gridRows();
  // There is no early exit, so a later equal cell overrides an earlier one.
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
      if (rows[r][c] == current) marked = GridCell{r, c};
  return marked;
}

bool isLight(Argb color) {
  const double l = 0.2126 * linear(color::redOf(color)) + 0.7152 * linear(color::greenOf(color)) +
                   0.0722 * linear(color::blueOf(color));
  // The threshold lies at a luminance of about 0.337: pure green (0.7152) is light, while the grey
  // 0x808080 (about 0.216) is dark.
  return (l + 0.05) * (l + 0.05) > 0.15;
}

Hsv hsvOf(Argb color) {
  const Unit u = unitOf(color);
  const double delta = u.max - u.min;
  return {u.a, hueOf(u.r, u.g, u.b, u.max, delta), u.max == 0 ? 0 : delta / u.max, u.max};
}

Argb argbOf(const Hsv& hsv) {
  const double chroma = hsv.saturation * hsv.value;
  const double hue = std::fmod(std::clamp(hsv.hue, 0.0, 360.0), 360.0);
  // The secondary part rises and falls across each 120 degrees. Hue 30 at full saturation and
  // value gives 0.5, so the channels are 255, 128 and 0.
  const double secondary = chroma * (1 - std::abs(std::fmod(hue / 60, 2.0) - 1));
  return fromHue(hsv.alpha, hue, chroma, secondary, hsv.value - chroma);
}

Hsl hslOf(Argb color) {
  const Unit u = unitOf(color);
  const double delta = u.max - u.min;
  const double lightness = (u.max + u.min) / 2;
  // White is handled here; black gives 0/0, whose NaN is turned into 0 in the return below.
  const double saturation =
      lightness == 1 ? 0 : std::clamp(delta / (1 - std::abs(2 * lightness - 1)), 0.0, 1.0);
  return {u.a, hueOf(u.r, u.g, u.b, u.max, delta), std::isnan(saturation) ? 0 : saturation,
          lightness};
}

Argb argbOf(const Hsl& hsl) {
  const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
  const double hue = std::fmod(std::clamp(hsl.hue, 0.0, 360.0), 360.0);
  const double secondary = chroma * (1 - std::abs(std::fmod(hue / 60, 2.0) - 1));
  // Half the chroma lies on each side of the lightness: 0.75 at full saturation has chroma 0.5 and
  // channels from 0.5 to 1.
  return fromHue(hsl.alpha, hue, chroma, secondary, hsl.lightness - chroma / 2);
}

SpectrumPick spectrumPick(double x, double y, double w, double h) {
  const double nx = w > 0 ? std::clamp(x, 0.0, w) / w : 0;
  const double ny = h > 0 ? std::clamp(y, 0.0, h) / h : 0;
  const double hue = std::clamp(nx * 360, 0.0, 359.99);
  return {argbOf(Hsl{1, hue, 1, 1 - ny}), nx, ny};
}

Point spectrumThumb(Argb color, const std::optional<SpectrumPick>& last) {
  // The colour alone can't always give the position back. A pick at the right edge at half height
  // makes pure red, whose hue reads as 0, so the thumb would jump to the left edge.
  if (last && last->color == color) return {last->x, last->y};
  const Hsl hsl = hslOf(color);
  return {hsl.hue / 360, 1 - hsl.lightness};
}

}  // namespace tw::ui::palette
