/*
 * Picks colours that neighbour an input in warmth, and lifts dark yellow-greens out of the
 * disliked range. analogousColors solves the input's chroma and tone at each whole hue, scores the
 * results with rawTemperature, then walks the circle from the input's hue and takes a colour
 * whenever enough warmth change has built up. The disliked check stands apart and looks at one
 * colour.
 */
#include "ui/theme/color/temperature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::ui::color {

namespace {

// Works in Lab: warmth peaks at hue 50, is lowest at 230, and swings wider with chroma. A chroma
// of 0 scores -0.5 whatever the hue.
double rawTemperature(const Hct& hct) {
  const auto lab = labFromArgb(hct.toArgb());
  const double hue = sanitizeDegrees(std::atan2(lab[2], lab[1]) * 180.0 / std::numbers::pi);
  const double chroma = std::hypot(lab[1], lab[2]);
  return -0.5 + 0.02 * std::pow(chroma, 1.07) *
                    std::cos(sanitizeDegrees(hue - 50.0) * std::numbers::pi / 180.0);
}

}  // namespace

std::vector<Hct> analogousColors(const Hct& input, int count, int divisions) {
  std::vector<Hct> byHue;
  byHue.reserve(361);
  for (int hue = 0; hue <= 360; ++hue)
    byHue.push_back(Hct::from(hue, input.chroma(), input.tone()));
  // Each hue's temperature once: it is asked for several times per hue below.
  std::vector<double> temps;
  temps.reserve(byHue.size());
  double coldest = rawTemperature(input), warmest = coldest;
  for (const Hct& h : byHue) {
    temps.push_back(rawTemperature(h));
    coldest = std::min(coldest, temps.back());
    warmest = std::max(warmest, temps.back());
  }
  const double range = warmest - coldest;
  // Without a range each hue counts as 0.5, which avoids dividing by zero; tempStep is then 0 and
  // the walk fills the list from its first hue.
  auto relative = [&](int hue) { return range == 0.0 ? 0.5 : (temps[hue] - coldest) / range; };

  // Hue 359.7 rounds to 360, which wraps to 0.
  const int startHue = static_cast<int>(std::lround(input.hue())) % 360;
  const Hct& startHct = byHue[startHue];
  double lastTemp = relative(startHue);
  double absoluteTotal = 0.0;
  for (int i = 0; i < 360; ++i) {
    const double temp = relative((startHue + i) % 360);
    absoluteTotal += std::abs(temp - lastTemp);
    lastTemp = temp;
  }
  std::vector<Hct> all{startHct};
  // Changes are summed without sign, so warming and cooling both count: a total of 1.8 over 6
  // divisions gives steps of 0.3.
  const double tempStep = absoluteTotal / divisions;
  double totalDelta = 0.0;
  lastTemp = relative(startHue);
  int hueAddend = 1;
  while (static_cast<int>(all.size()) < divisions) {
    const Hct& hct = byHue[(startHue + hueAddend) % 360];
    const double temp = relative((startHue + hueAddend) % 360);
    totalDelta += std::abs(temp - lastTemp);
    double desired = all.size() * tempStep;
    bool satisfied = totalDelta >= desired;
    int indexAddend = 1;
    while (satisfied && static_cast<int>(all.size()) < divisions) {
      all.push_back(hct);
      desired = (all.size() + indexAddend) * tempStep;
      satisfied = totalDelta >= desired;
      ++indexAddend;
    }
    lastTemp = temp;
    ++hueAddend;
    // After a full turn the last hue pads the list, so rounding in the sums can't leave it short.
    if (hueAddend > 360) {
      while (static_cast<int>(all.size()) < divisions) all.push_back(hct);
      break;
    }
  }

  std::vector<Hct> answers{input};
  const int size = static_cast<int>(all.size());
  // With count 5 and 6 divisions the result is all[4], all[5], input, all[1], all[2]; an even
  // count puts the extra colour on the clockwise side.
  const int ccw = (count - 1) / 2;
  for (int i = 1; i <= ccw; ++i) {
    int index = ((0 - i) % size + size) % size;
    answers.insert(answers.begin(), all[index]);
  }
  const int cw = count - ccw - 1;
  for (int i = 1; i <= cw; ++i) answers.push_back(all[i % size]);
  return answers;
}

bool isDisliked(const Hct& hct) {
  // Limits apply to rounded values: hue 89.5 counts as 90, and tone 64.5 is already out.
  const double hue = std::round(hct.hue());
  return hue >= 90.0 && hue <= 111.0 && std::round(hct.chroma()) > 16.0 &&
         std::round(hct.tone()) < 65.0;
}

Hct fixIfDisliked(const Hct& hct) {
  return isDisliked(hct) ? Hct::from(hct.hue(), hct.chroma(), 70.0) : hct;
}

}  // namespace tw::ui::color
