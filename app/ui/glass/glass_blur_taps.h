// The reads of one axis of a band's Gaussian: bilinear reads that each stand for two texels.
#pragma once

#include <array>

namespace tw::ui {

struct BlurTaps {
  static constexpr int kMaxReads = 12;  // on each side; the builds of the blur program go this far
  int reads = 0;                        // on each side
  // Whether one read sits on the texel itself; without it, the two nearest reads share it.
  bool center = true;
  double centerWeight = 1;
  std::array<double, kMaxReads> offset{};  // texels from the centre
  std::array<double, kMaxReads> weight{};  // of each read; both sides and the centre sum to 1
};

// The reads of a Gaussian of `sigma` texels, out to where the rest weighs too little to show in
// 8 bits; a very wide one spaces its reads further apart. Zero or less is a copy.
BlurTaps blurTaps(double sigma);

// The texels each side that the build of the blur program for these reads covers (its name).
int blurReach(const BlurTaps& taps);

}  // namespace tw::ui
