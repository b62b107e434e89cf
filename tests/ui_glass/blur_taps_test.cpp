#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "ui/glass/glass_blur_taps.h"

namespace tw::ui {
namespace {

// An 8-bit grey image, as the level image is stored between passes.
struct Grey {
  int w, h;
  std::vector<double> v;
  double at(int x, int y) const { return v[static_cast<size_t>(y * w + x)]; }
};

// A bilinear read along one axis at texel position p (centres at whole numbers), held inside the
// row as the band's clamp holds it.
double readRow(const std::vector<double>& row, double p) {
  const double n = static_cast<double>(row.size());
  p = std::clamp(p, 0.0, n - 1);
  const int i = static_cast<int>(std::floor(p));
  const int j = std::min(i + 1, static_cast<int>(n) - 1);
  const double f = p - i;
  return row[static_cast<size_t>(i)] * (1 - f) + row[static_cast<size_t>(j)] * f;
}

// The blur before its reads were worked out on the CPU: pairs out to three sigmas, weighed per
// pixel.
double oldBlur(const std::vector<double>& row, double x, double sigma) {
  if (sigma <= 0) return readRow(row, x);
  int pairs = static_cast<int>(std::ceil(sigma * 1.5));
  double stride = 1;
  if (pairs > 12) {
    stride = pairs / 12.0;
    pairs = 12;
  }
  const double k = -0.5 / (sigma * sigma);
  double sum = readRow(row, x), total = 1;
  for (int i = 0; i < pairs; ++i) {
    const double a = (2.0 * i + 1) * stride, b = a + stride;
    const double wa = std::exp(a * a * k), wb = std::exp(b * b * k), w = wa + wb;
    const double d = (a * wa + b * wb) / w;
    sum += (readRow(row, x + d) + readRow(row, x - d)) * w;
    total += 2 * w;
  }
  return sum / total;
}

double newBlur(const std::vector<double>& row, double x, const BlurTaps& t) {
  double sum = t.center ? readRow(row, x) * t.centerWeight : 0;
  for (int i = 0; i < t.reads; ++i) {
    sum += (readRow(row, x + t.offset[i]) + readRow(row, x - t.offset[i])) * t.weight[i];
  }
  return sum;
}

using Pass = std::function<double(const std::vector<double>&, double)>;

// Across, then down, each written back in 8 bits.
Grey blur2d(const Grey& in, const Pass& pass) {
  Grey across = in, out = in;
  for (int y = 0; y < in.h; ++y) {
    std::vector<double> row(in.v.begin() + y * in.w, in.v.begin() + (y + 1) * in.w);
    for (int x = 0; x < in.w; ++x) across.v[y * in.w + x] = std::round(pass(row, x));
  }
  for (int x = 0; x < in.w; ++x) {
    std::vector<double> column(static_cast<size_t>(in.h));
    for (int y = 0; y < in.h; ++y) column[y] = across.at(x, y);
    for (int y = 0; y < in.h; ++y) out.v[y * in.w + x] = std::round(pass(column, y));
  }
  return out;
}

Grey image(int w, int h, const std::function<double(int, int)>& f) {
  Grey g{w, h, {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) g.v.push_back(f(x, y));
  }
  return g;
}

TEST(GlassBlurTaps, MatchesTheBlurThatWeighedEveryPixelWithinTwoSteps) {
  const std::vector<std::pair<const char*, Grey>> pictures = {
      {"edge", image(64, 8, [](int x, int) { return x < 31 ? 0.0 : 255.0; })},
      {"dot", image(48, 48, [](int x, int y) { return x == 24 && y == 23 ? 255.0 : 0.0; })},
      {"corner", image(48, 48, [](int x, int y) { return x >= 20 && y >= 20 ? 255.0 : 0.0; })},
      {"bar", image(64, 4, [](int x, int) { return x == 30 || x == 31 ? 255.0 : 20.0; })},
      {"ramp at the band's edge", image(40, 4, [](int x, int) { return 255.0 - 6 * x; })},
  };
  // Band blurs the placement gives (a style's blur over the texel grid), and wide ones.
  for (double sigma :
       {0.3, 0.6, 0.97, 1.09, 1.25, 1.5, 1.94, 2.5, 3.3, 4.2, 5.9, 7.5, 11.0, 16.0}) {
    const BlurTaps taps = blurTaps(sigma);
    for (const auto& [name, picture] : pictures) {
      SCOPED_TRACE(testing::Message() << name << " sigma " << sigma);
      const Grey before = blur2d(picture, [&](auto& r, double x) { return oldBlur(r, x, sigma); });
      const Grey after = blur2d(picture, [&](auto& r, double x) { return newBlur(r, x, taps); });
      double worst = 0;
      for (size_t i = 0; i < before.v.size(); ++i) {
        worst = std::max(worst, std::abs(before.v[i] - after.v[i]));
      }
      EXPECT_LE(worst, 2.0);
    }
  }
}

TEST(GlassBlurTaps, WeightsSumToOneAndReadsStayWithinTheirBuild) {
  for (double sigma : {0.01, 0.5, 1.25, 2.0, 3.7, 6.0, 9.0, 40.0}) {
    SCOPED_TRACE(sigma);
    const BlurTaps t = blurTaps(sigma);
    double sum = t.center ? t.centerWeight : 0;
    for (int i = 0; i < t.reads; ++i) sum += 2 * t.weight[i];
    EXPECT_NEAR(sum, 1.0, 1e-9);
    ASSERT_GE(t.reads, 1);
    ASSERT_LE(t.reads, BlurTaps::kMaxReads);
    ASSERT_LE(blurReach(t), 2 * BlurTaps::kMaxReads);
    // Reads move outwards and never past the texels the build stands for (bar a wide blur).
    for (int i = 1; i < t.reads; ++i) EXPECT_GT(t.offset[i], t.offset[i - 1]);
    if (blurReach(t) < 2 * BlurTaps::kMaxReads) {
      EXPECT_LE(t.offset[t.reads - 1], blurReach(t));
    }
  }
}

TEST(GlassBlurTaps, NoBlurIsACopyAndANarrowOneReadsLessThanBefore) {
  for (double sigma : {0.0, -1.0, std::nan("")}) {
    const BlurTaps t = blurTaps(sigma);
    EXPECT_EQ(t.reads, 0);
    EXPECT_TRUE(t.center);
    EXPECT_EQ(t.centerWeight, 1.0);
    EXPECT_EQ(blurReach(t), 0);
  }
  // The default glass (a band sigma of 1.25 texels) read five texels a side and now reads four.
  const BlurTaps t = blurTaps(1.25);
  EXPECT_EQ(2 * t.reads + (t.center ? 1 : 0), 4);
}

}  // namespace
}  // namespace tw::ui
