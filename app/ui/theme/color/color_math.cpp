/*
 * Converts between packed sRGB, linear light, XYZ, Lab and L*, and solves for tones that meet a
 * contrast ratio. Conversions pass through linear light scaled to 0..100, so Y and the linear
 * channels share one scale. The contrast functions turn tones into Y, compare or solve there, and
 * turn the result back into L*. They hold no state, so calls can come in any order.
 */
#include "ui/theme/color/color_math.h"

#include <algorithm>
#include <cmath>

namespace tw::ui::color {

namespace {

// The Lab curve changes from a line to a cube root at this value. Both pieces give 6/29 there, so
// labF and labInvf have no jump and undo each other on either side.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

constexpr double kSrgbToXyz[3][3] = {{0.41233895, 0.35762064, 0.18051042},
                                     {0.2126, 0.7152, 0.0722},
                                     {0.01932141, 0.11916382, 0.95034478}};
constexpr double kXyzToSrgb[3][3] = {
    {3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
    {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
    {0.05562093689691305, -0.20395524564742123, 1.0571799111220335}};

double labF(double t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0; }

double labInvf(double ft) {
  const double ft3 = ft * ft * ft;
  return ft3 > kEpsilon ? ft3 : (116.0 * ft - 16.0) / kKappa;
}

double ratioOfYs(double y1, double y2) {
  const double lighter = std::max(y1, y2);
  const double darker = lighter == y2 ? y1 : y2;
  // The 5.0 is the contrast formula's allowance for stray light on the 0..100 scale: white on
  // black gives 105 / 5 = 21, and equal values give 1.
  return (lighter + 5.0) / (darker + 5.0);
}

}  // namespace

double linearized(int component) {
  const double normalized = component / 255.0;
  if (normalized <= 0.040449936) return normalized / 12.92 * 100.0;
  return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

int delinearized(double linear) {
  const double normalized = linear / 100.0;
  // Out-of-gamut colours can arrive negative; they take the linear branch, which keeps them away
  // from pow, and the clamp then makes them 0. A linear 50 becomes 188.
  double delinear = normalized <= 0.0031308 ? normalized * 12.92
                                            : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
  return std::clamp(static_cast<int>(std::lround(delinear * 255.0)), 0, 255);
}

Argb argbFromLinrgb(const std::array<double, 3>& linrgb) {
  return argbFromRgb(delinearized(linrgb[0]), delinearized(linrgb[1]), delinearized(linrgb[2]));
}

std::array<double, 3> xyzFromArgb(Argb argb) {
  const double r = linearized(redOf(argb));
  const double g = linearized(greenOf(argb));
  const double b = linearized(blueOf(argb));
  std::array<double, 3> out{};
  for (int i = 0; i < 3; ++i) {
    out[i] = kSrgbToXyz[i][0] * r + kSrgbToXyz[i][1] * g + kSrgbToXyz[i][2] * b;
  }
  return out;
}

Argb argbFromXyz(double x, double y, double z) {
  std::array<double, 3> lin{};
  for (int i = 0; i < 3; ++i)
    lin[i] = kXyzToSrgb[i][0] * x + kXyzToSrgb[i][1] * y + kXyzToSrgb[i][2] * z;
  return argbFromLinrgb(lin);
}

std::array<double, 3> labFromArgb(Argb argb) {
  const auto xyz = xyzFromArgb(argb);
  const double fx = labF(xyz[0] / kWhitePointD65[0]);
  const double fy = labF(xyz[1] / kWhitePointD65[1]);
  const double fz = labF(xyz[2] / kWhitePointD65[2]);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double yFromLstar(double lstar) { return 100.0 * labInvf((lstar + 16.0) / 116.0); }

double lstarFromY(double y) { return labF(y / 100.0) * 116.0 - 16.0; }

double lstarFromArgb(Argb argb) { return lstarFromY(xyzFromArgb(argb)[1]); }

Argb argbFromLstar(double lstar) {
  const int component = delinearized(yFromLstar(lstar));
  return argbFromRgb(component, component, component);
}

double sanitizeDegrees(double degrees) {
  // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
  degrees = std::fmod(degrees, 360.0);
  if (degrees < 0) degrees += 360.0;
  return degrees;
}

// Takes the short way round for angles within 0..360: 350 and 10 differ by 340, giving 180 - 160 =
// 20.
double differenceDegrees(double a, double b) { return 180.0 - std::abs(std::abs(a - b) - 180.0); }

double ratioOfTones(double toneA, double toneB) {
  toneA = std::clamp(toneA, 0.0, 100.0);
  toneB = std::clamp(toneB, 0.0, 100.0);
  return ratioOfYs(yFromLstar(toneA), yFromLstar(toneB));
}

double lighterTone(double tone, double ratio) {
  if (tone < 0.0 || tone > 100.0) return -1.0;
  const double darkY = yFromLstar(tone);
  // The contrast formula solved for the lighter side. Tone 40 at ratio 4.5 has Y 11.25, needs Y
  // 68.1 and returns about 86.5; tone 50 would need more than Y 100, so it returns -1.
  const double lightY = ratio * (darkY + 5.0) - 5.0;
  const double real = ratioOfYs(lightY, darkY);
  if (real < ratio && std::abs(real - ratio) > 0.04) return -1.0;
  // A small overshoot so that rounding to 8 bits still reaches the ratio.
  const double value = lstarFromY(lightY) + 0.4;
  return value < 0.0 || value > 100.0 ? -1.0 : value;
}

double darkerTone(double tone, double ratio) {
  if (tone < 0.0 || tone > 100.0) return -1.0;
  const double lightY = yFromLstar(tone);
  // An unreachable ratio makes this Y negative. Tone 40 at 4.5 gives about -1.4, whose L* is also
  // negative, so the final range check returns -1.
  const double darkY = (lightY + 5.0) / ratio - 5.0;
  const double real = ratioOfYs(lightY, darkY);
  if (real < ratio && std::abs(real - ratio) > 0.04) return -1.0;
  const double value = lstarFromY(darkY) - 0.4;
  return value < 0.0 || value > 100.0 ? -1.0 : value;
}

double lighterToneUnsafe(double tone, double ratio) {
  const double safe = lighterTone(tone, ratio);
  // White is the closest available answer here, so callers that need the ratio itself must measure
  // it again, as foregroundTone does.
  return safe < 0.0 ? 100.0 : safe;
}

double darkerToneUnsafe(double tone, double ratio) {
  const double safe = darkerTone(tone, ratio);
  return safe < 0.0 ? 0.0 : safe;
}

}  // namespace tw::ui::color
