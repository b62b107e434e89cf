// TonalPalette: the colours of one hue and chroma at every tone, solved once per tone asked for.
#pragma once

#include <map>
#include <memory>

#include "ui/theme/color/hct.h"

namespace tw::ui::color {

class TonalPalette {
 public:
  TonalPalette(double hue, double chroma) : hue_(hue), chroma_(chroma) {}
  static TonalPalette fromHct(const Hct& hct) { return TonalPalette(hct.hue(), hct.chroma()); }

  double hue() const { return hue_; }
  double chroma() const { return chroma_; }
  // Palettes are shared between schemes, so the tone cache is mutable; UI thread only.
  Argb tone(double tone) const;
  Hct hct(double tone) const { return Hct::fromArgb(this->tone(tone)); }

 private:
  double hue_, chroma_;
  mutable std::map<double, Argb> cache_;
};

}  // namespace tw::ui::color
