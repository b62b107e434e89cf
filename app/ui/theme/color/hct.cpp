#include "ui/theme/color/hct.h"

#include <cmath>
#include <optional>

#include "ui/theme/color/cam16.h"

namespace tw::ui::color {

namespace {

constexpr double kXyzToLinear[3][3] = {
    {3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
    {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
    {0.05562093689691305, -0.20395524564742123, 1.0571799111220335}};

// The linear RGB colour of hue and chroma at luminance y, when it lies inside the gamut.
// J is found by a Newton-like iteration on Y, which converges in a few steps.
std::optional<std::array<double, 3>> linrgbAt(double hue, double chroma, double y) {
  const JchToXyz toXyz(chroma, hue);
  double j = std::sqrt(y) * 11.0;
  for (int round = 0; round < 24; ++round) {
    if (j <= 0) return std::nullopt;
    const auto xyz = toXyz.at(j);
    std::array<double, 3> lin{};
    for (int i = 0; i < 3; ++i) {
      lin[i] =
          kXyzToLinear[i][0] * xyz[0] + kXyzToLinear[i][1] * xyz[1] + kXyzToLinear[i][2] * xyz[2];
    }
    const double fnj = xyz[1];
    if (fnj <= 0) return std::nullopt;
    if (std::abs(fnj - y) < 1e-6) {
      // Rounding to 8 bits absorbs a hair outside the cube.
      for (double c : lin) {
        if (c < -0.01 || c > 100.01) return std::nullopt;
      }
      return lin;
    }
    j = j - (fnj - y) * j / (2.0 * fnj);
  }
  return std::nullopt;
}

}  // namespace

Argb solveToArgb(double hue, double chroma, double tone) {
  if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999) return argbFromLstar(tone);
  hue = sanitizeDegrees(hue);
  const double y = yFromLstar(tone);
  if (auto exact = linrgbAt(hue, chroma, y)) return argbFromLinrgb(*exact);
  // Out of gamut: the highest chroma at this hue and tone that still fits, by bisection.
  double low = 0.0, high = chroma;
  std::optional<std::array<double, 3>> best;
  for (int step = 0; step < 24; ++step) {
    const double mid = (low + high) / 2.0;
    if (auto fit = linrgbAt(hue, mid, y)) {
      best = fit;
      low = mid;
    } else {
      high = mid;
    }
  }
  return best ? argbFromLinrgb(*best) : argbFromLstar(tone);
}

Hct Hct::from(double hue, double chroma, double tone) {
  return fromArgb(solveToArgb(hue, chroma, tone));
}

Hct Hct::fromArgb(Argb argb) {
  const Cam16 cam = Cam16::fromArgb(argb);
  Hct hct;
  hct.hue_ = cam.hue;
  hct.chroma_ = cam.chroma;
  hct.tone_ = lstarFromArgb(argb);
  hct.argb_ = argb;
  return hct;
}

}  // namespace tw::ui::color
