#include "ui/glass/glass_blur_taps.h"

#include <cmath>

namespace tw::ui {

namespace {

// The share of the whole kernel one side may leave out: well under one 8-bit step at an edge.
constexpr double kDroppedTail = 0.003;

double gaussAt(double x, double sigma) { return std::exp(-0.5 * x * x / (sigma * sigma)); }

}  // namespace

BlurTaps blurTaps(double sigma) {
  BlurTaps taps;
  if (!(sigma > 0) || !std::isfinite(sigma)) return taps;
  constexpr int kMaxReach = 2 * BlurTaps::kMaxReads;
  // Past ten texels the reach is well beyond the builds' either way, however large the sigma.
  int reach = kMaxReach + 1;
  if (sigma <= 10) {
    // The whole discrete kernel, to find how far out it must be read.
    const int far = static_cast<int>(std::ceil(sigma * 8)) + 1;
    double whole = 1;
    for (int i = 1; i <= far; ++i) whole += 2 * gaussAt(i, sigma);
    reach = 1;
    double tail = (whole - 1) / 2 - gaussAt(1, sigma);
    while (tail > kDroppedTail * whole && reach < far) {
      ++reach;
      tail -= gaussAt(reach, sigma);
    }
  }
  if (reach > kMaxReach) {
    // Pairs spaced further apart than a texel, out to three sigmas: the reads no longer catch
    // every texel, as a bilinear read only mixes neighbours, but the sum stays smooth and even.
    const double stride = std::ceil(sigma * 1.5) / BlurTaps::kMaxReads;
    double total = 1;
    taps.reads = BlurTaps::kMaxReads;
    for (int i = 0; i < taps.reads; ++i) {
      const double a = (2 * i + 1) * stride, b = a + stride;
      const double wa = gaussAt(a, sigma), wb = gaussAt(b, sigma);
      taps.offset[i] = (a * wa + b * wb) / (wa + wb);
      taps.weight[i] = wa + wb;
      total += 2 * (wa + wb);
    }
    taps.centerWeight = 1 / total;
    for (double& w : taps.weight) w /= total;
    return taps;
  }
  double total = 1;
  for (int i = 1; i <= reach; ++i) total += 2 * gaussAt(i, sigma);
  taps.center = reach % 2 == 0;
  taps.reads = (reach + 1) / 2;
  int next = 1;
  int i = 0;
  if (!taps.center) {
    // Half the centre texel and the first neighbour in one read on each side.
    const double w1 = gaussAt(1, sigma);
    taps.weight[0] = 0.5 + w1;
    taps.offset[0] = w1 / (0.5 + w1);
    taps.centerWeight = 0;
    next = 2;
    i = 1;
  } else {
    taps.centerWeight = 1 / total;
  }
  for (; i < taps.reads; ++i, next += 2) {
    const double wa = gaussAt(next, sigma), wb = gaussAt(next + 1, sigma);
    taps.offset[i] = (next * wa + (next + 1) * wb) / (wa + wb);
    taps.weight[i] = wa + wb;
  }
  for (int j = 0; j < taps.reads; ++j) taps.weight[j] /= total;
  return taps;
}

int blurReach(const BlurTaps& taps) { return taps.center ? 2 * taps.reads : 2 * taps.reads - 1; }

}  // namespace tw::ui
