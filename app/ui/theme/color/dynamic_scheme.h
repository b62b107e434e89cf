// DynamicScheme: the standard colour roles of one source colour, variant and brightness.
#pragma once

#include <array>
#include <memory>

#include "ui/theme/color/hct.h"
#include "ui/theme/color/tonal_palette.h"

namespace tw::ui::color {

// Selects the palettes in Palettes::forVariant and, for content and monochrome, different starting
// tones for some roles.
enum class Variant { content, tonalSpot, monochrome };

enum class Role {
  surface,
  surfaceDim,
  surfaceBright,
  surfaceContainerLowest,
  surfaceContainerLow,
  surfaceContainer,
  surfaceContainerHigh,
  surfaceContainerHighest,
  onSurface,
  surfaceVariant,
  onSurfaceVariant,
  inverseSurface,
  inverseOnSurface,
  outline,
  outlineVariant,
  shadow,
  scrim,
  surfaceTint,
  primary,
  onPrimary,
  primaryContainer,
  onPrimaryContainer,
  inversePrimary,
  secondary,
  onSecondary,
  secondaryContainer,
  onSecondaryContainer,
  tertiary,
  onTertiary,
  tertiaryContainer,
  onTertiaryContainer,
  error,
  onError,
  errorContainer,
  onErrorContainer,
  primaryFixed,
  primaryFixedDim,
  onPrimaryFixed,
  onPrimaryFixedVariant,
  secondaryFixed,
  secondaryFixedDim,
  onSecondaryFixed,
  onSecondaryFixedVariant,
  tertiaryFixed,
  tertiaryFixedDim,
  onTertiaryFixed,
  onTertiaryFixedVariant,
  // Must stay last: its value sizes the rule table and the tone cache.
  count
};

// Filled by position in forVariant. The six members share one type, so changing their order
// compiles but silently swaps colours.
struct Palettes {
  TonalPalette primary, secondary, tertiary, neutral, neutralVariant, error;
  static std::shared_ptr<const Palettes> forVariant(const Hct& source, Variant variant);
};

enum class PaletteKind { primary, secondary, tertiary, neutral, neutralVariant, error };

// Source, variant and brightness are fixed at construction, so a resolved tone stays right for the
// object's life and is worked out at most once in ordinary use.
class DynamicScheme {
 public:
  // The palettes pointer must not be null, and it should come from the same source and variant;
  // nothing here checks that. Passing the palettes() of another scheme avoids building them twice.
  DynamicScheme(const Hct& source, Variant variant, bool dark,
                std::shared_ptr<const Palettes> palettes);
  DynamicScheme(const Hct& source, Variant variant, bool dark)
      : DynamicScheme(source, variant, dark, Palettes::forVariant(source, variant)) {}

  const Hct& source() const { return source_; }
  Variant variant() const { return variant_; }
  bool dark() const { return dark_; }
  const std::shared_ptr<const Palettes>& palettes() const { return palettes_; }
  // The reference points into the shared palettes, so it lasts as long as some owner of them does.
  const TonalPalette& palette(PaletteKind kind) const;
  // The palette a role draws from.
  const TonalPalette& paletteOf(Role role) const;

  // The role's tone after its contrast rules, and its colour.
  double tone(Role role) const;
  Argb color(Role role) const;

 private:
  double computeTone(Role role) const;

  Hct source_;
  Variant variant_;
  bool dark_;
  std::shared_ptr<const Palettes> palettes_;
  // Written by tone and color although they are const, so threads sharing one scheme need their
  // own locking.
  mutable std::array<double, static_cast<size_t>(Role::count)> tones_;
};

}  // namespace tw::ui::color
