// The client's colour schemes: a seed colour through the dynamic scheme, with our own accent and
// nearly grey neutral surfaces, and the pure-black variant of a dark scheme.
#pragma once

#include "ui/theme/color/scheme_style.h"
#include "ui/theme/color/scheme.h"

namespace tw::ui::color {

Scheme seededColorScheme(bool dark, Argb seed, SchemeStyle style = SchemeStyle::vivid);
Scheme toPureBlack(const Scheme& scheme, bool pureBlack);

// The dynamic scheme behind a seeded scheme; the last one is kept so that the other brightness
// of the same seed reuses its palettes (UI thread only).
DynamicScheme dynamicSchemeFor(const Hct& source, bool dark, SchemeStyle style);

// The seed's own tone where it suits the brightness: (onPrimary, primary).
struct Accent {
  Argb onPrimary;
  Argb primary;
};
Accent accentFor(Argb seed, const Hct& seedHct, bool dark);

}  // namespace tw::ui::color
