// Colour arithmetic shared by the colour engine: sRGB, linear RGB, XYZ, L* and contrast.
#pragma once

#include <array>
#include <cstdint>

namespace tw::ui::color {

using Argb = uint32_t;

inline constexpr int alphaOf(Argb c) { return static_cast<int>((c >> 24) & 0xFF); }
inline constexpr int redOf(Argb c) { return static_cast<int>((c >> 16) & 0xFF); }
inline constexpr int greenOf(Argb c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int blueOf(Argb c) { return static_cast<int>(c & 0xFF); }
inline constexpr Argb argbFromRgb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<Argb>(r & 0xFF) << 16) | (static_cast<Argb>(g & 0xFF) << 8) |
         static_cast<Argb>(b & 0xFF);
}

// The D65 white point in XYZ, Y = 100.
inline constexpr std::array<double, 3> kWhitePointD65{95.047, 100.0, 108.883};

// An 8-bit sRGB component to linear light in 0..100, and back (rounded, clamped).
double linearized(int component);
int delinearized(double linear);

Argb argbFromLinrgb(const std::array<double, 3>& linrgb);
std::array<double, 3> xyzFromArgb(Argb argb);
Argb argbFromXyz(double x, double y, double z);
std::array<double, 3> labFromArgb(Argb argb);

double yFromLstar(double lstar);
double lstarFromY(double y);
double lstarFromArgb(Argb argb);
Argb argbFromLstar(double lstar);

double sanitizeDegrees(double degrees);
double differenceDegrees(double a, double b);

// WCAG contrast of two tones, and the tones reaching a ratio (-1 when none can).
double ratioOfTones(double toneA, double toneB);
double lighterTone(double tone, double ratio);
double darkerTone(double tone, double ratio);
double lighterToneUnsafe(double tone, double ratio);
double darkerToneUnsafe(double tone, double ratio);

}  // namespace tw::ui::color
