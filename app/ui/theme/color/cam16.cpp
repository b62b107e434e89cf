/*
 * Converts between XYZ colours and CAM16 hue, chroma and lightness J. ViewingConditions::make
 * condenses the surroundings into factors that both directions read, so a round trip needs the
 * same conditions each way. fromXyz goes forward; JchToXyz goes back, and xyzFromJch wraps it for
 * a single colour. The two directions mirror each other step by step, so a constant changed in one
 * must change in the other.
 */
#include "ui/theme/color/cam16.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::ui::color {

namespace {

// Takes XYZ to cone responses. Each row sums to 1, so equal inputs such as (100, 100, 100) come
// out unchanged.
constexpr double kCat16[3][3] = {{0.401288, 0.650173, -0.051461},
                                 {-0.250268, 1.204414, 0.045854},
                                 {-0.002079, 0.048952, 0.953127}};
// The rounded inverse of kCat16; the two must change together.
constexpr double kCat16Inverse[3][3] = {{1.86206786, -1.01125463, 0.14918677},
                                        {0.38752654, 0.62144744, -0.00897398},
                                        {-0.01584150, -0.03412294, 1.04996444}};

double lerp(double a, double b, double t) { return a + (b - a) * t; }
double signum(double v) { return v < 0 ? -1.0 : (v > 0 ? 1.0 : 0.0); }

// Compresses a cone response towards a ceiling of 400: with fl 1 and component 100, af is 1 and
// the result 400 / 28.13, about 14.2. The sign is set aside first because pow of a negative base
// with a fractional exponent is NaN.
double adapted(double component, double fl) {
  const double af = std::pow(fl * std::abs(component) / 100.0, 0.42);
  return signum(component) * 400.0 * af / (af + 27.13);
}

}  // namespace

ViewingConditions ViewingConditions::make(const std::array<double, 3>& white,
                                          double adaptingLuminance, double backgroundLstar,
                                          double surround, bool discountIlluminant) {
  // Keeps n above zero, as nbb divides by a power of it.
  backgroundLstar = std::max(0.1, backgroundLstar);
  std::array<double, 3> rgbW{};
  for (int i = 0; i < 3; ++i) {
    rgbW[i] = kCat16[i][0] * white[0] + kCat16[i][1] * white[1] + kCat16[i][2] * white[2];
  }
  // Surround is expected in 0..2: 2 gives f = 1.0 and c = 0.69, 0 gives f = 0.8 and c = 0.525.
  const double f = 0.8 + surround / 10.0;
  const double c =
      f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
  double d = discountIlluminant
                 ? 1.0
                 : f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
  d = std::clamp(d, 0.0, 1.0);
  ViewingConditions vc{};
  vc.nc = f;
  vc.c = c;
  // d is the degree of adaptation: at 1 the white point's channel is scaled to 100, at 0 the
  // factor is 1 and nothing changes.
  for (int i = 0; i < 3; ++i) vc.rgbD[i] = d * (100.0 / rgbW[i]) + 1.0 - d;
  const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
  const double k4 = k * k * k * k;
  const double k4F = 1.0 - k4;
  vc.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
  vc.flRoot = std::pow(vc.fl, 0.25);
  vc.n = yFromLstar(backgroundLstar) / white[1];
  vc.z = 1.48 + std::sqrt(vc.n);
  vc.nbb = 0.725 / std::pow(vc.n, 0.2);
  vc.ncb = vc.nbb;
  std::array<double, 3> rgbA{};
  for (int i = 0; i < 3; ++i) rgbA[i] = adapted(vc.rgbD[i] * rgbW[i], vc.fl);
  vc.aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * vc.nbb;
  return vc;
}

// Built once on first use and kept for the life of the program, so references to it stay valid.
const ViewingConditions& ViewingConditions::standard() {
  static const ViewingConditions vc =
      make(kWhitePointD65, (200.0 / std::numbers::pi) * yFromLstar(50.0) / 100.0, 50.0, 2.0, false);
  return vc;
}

Cam16 Cam16::fromArgb(Argb argb, const ViewingConditions& vc) {
  const auto xyz = xyzFromArgb(argb);
  return fromXyz(xyz[0], xyz[1], xyz[2], vc);
}

Cam16 Cam16::fromXyz(double x, double y, double z, const ViewingConditions& vc) {
  std::array<double, 3> rgbA{};
  for (int i = 0; i < 3; ++i) {
    const double cone = kCat16[i][0] * x + kCat16[i][1] * y + kCat16[i][2] * z;
    rgbA[i] = adapted(vc.rgbD[i] * cone, vc.fl);
  }
  const double a = (11.0 * rgbA[0] - 12.0 * rgbA[1] + rgbA[2]) / 11.0;
  const double b = (rgbA[0] + rgbA[1] - 2.0 * rgbA[2]) / 9.0;
  const double u = (20.0 * rgbA[0] + 20.0 * rgbA[1] + 21.0 * rgbA[2]) / 20.0;
  const double p2 = (40.0 * rgbA[0] + 20.0 * rgbA[1] + rgbA[2]) / 20.0;
  double hue = std::atan2(b, a) * 180.0 / std::numbers::pi;
  // atan2 returns -180..180, so -30 becomes 330.
  if (hue < 0) hue += 360.0;
  if (hue >= 360.0) hue -= 360.0;
  const double ac = p2 * vc.nbb;
  const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
  // The extra turn follows the model's formula but leaves the cosine as it was, which is why
  // JchToXyz can use the plain hue.
  const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
  const double eHue = 0.25 * (std::cos(huePrime * std::numbers::pi / 180.0 + 2.0) + 3.8);
  const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
  // The 0.305 keeps the divisor above zero for black, where t is then 0.
  const double t = p1 * std::hypot(a, b) / (u + 0.305);
  const double alpha = std::pow(1.64 - std::pow(0.29, vc.n), 0.73) * std::pow(t, 0.9);
  return Cam16{hue, alpha * std::sqrt(j / 100.0), j};
}

std::array<double, 3> Cam16::xyzFromJch(double j, double chroma, double hue,
                                        const ViewingConditions& vc) {
  return JchToXyz(chroma, hue, vc).at(j);
}

// Only factors free of J belong here; at() relies on them for each J it is given.
JchToXyz::JchToXyz(double chroma, double hue, const ViewingConditions& vc)
    : vc_(vc), chroma_(chroma) {
  tBase_ = std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
  const double hRad = hue * std::numbers::pi / 180.0;
  const double eHue = 0.25 * (std::cos(hRad + 2.0) + 3.8);
  p1_ = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
  hSin_ = std::sin(hRad);
  hCos_ = std::cos(hRad);
}

std::array<double, 3> JchToXyz::at(double j) const {
  const ViewingConditions& vc = vc_;
  // Skips a division by zero at J = 0. With alpha 0, t and gamma are 0 too, giving a neutral
  // colour.
  const double alpha = (chroma_ == 0.0 || j == 0.0) ? 0.0 : chroma_ / std::sqrt(j / 100.0);
  const double t = std::pow(alpha / tBase_, 1.0 / 0.9);
  // Undoes the J formula of fromXyz, the power law with exponent c * z.
  const double ac = vc.aw * std::pow(j / 100.0, 1.0 / vc.c / vc.z);
  const double p2 = ac / vc.nbb;
  // Solves the forward t equation for the distance from neutral in the a, b plane; the hue's
  // cosine and sine then split it into a and b.
  const double gamma =
      23.0 * (p2 + 0.305) * t / (23.0 * p1_ + 11.0 * t * hCos_ + 108.0 * t * hSin_);
  const double a = gamma * hCos_;
  const double b = gamma * hSin_;
  // Solves the forward sums for p2, a and b. For a neutral colour all three equal 460 * p2 / 1403,
  // which matches p2 = 61 / 20 of one response.
  const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
  const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
  const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
  std::array<double, 3> rgbF{};
  const double adaptedRgb[3] = {rA, gA, bA};
  for (int i = 0; i < 3; ++i) {
    const double v = adaptedRgb[i];
    // Inverts adapted(). A magnitude above 400 makes the quotient negative, and the floor at 0
    // keeps the power below from returning NaN.
    const double base = std::max(0.0, 27.13 * std::abs(v) / (400.0 - std::abs(v)));
    rgbF[i] = signum(v) * (100.0 / vc.fl) * std::pow(base, 1.0 / 0.42) / vc.rgbD[i];
  }
  std::array<double, 3> xyz{};
  for (int i = 0; i < 3; ++i) {
    xyz[i] = kCat16Inverse[i][0] * rgbF[0] + kCat16Inverse[i][1] * rgbF[1] +
             kCat16Inverse[i][2] * rgbF[2];
  }
  return xyz;
}

}  // namespace tw::ui::color
