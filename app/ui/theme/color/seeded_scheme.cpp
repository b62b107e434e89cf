/*
 * Builds a Scheme from one seed colour and can then take a dark one down to pure black.
 * seededColorScheme splits the seed into hue, chroma and tone, gets a dynamic scheme for it, and
 * copies, replaces or re-solves its roles group by group. The palettes behind the dynamic scheme
 * sit in a short list guarded by a mutex; brightness is not part of the key, so light and dark
 * share them. toPureBlack works on a finished Scheme and needs no seed.
 */
#include "ui/theme/color/seeded_scheme.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>

#include "ui/theme/color/color_extensions.h"

namespace tw::ui::color {

namespace {

// vivid and tinted share a variant, and so cached palettes; they part later, in the neutral chroma
// of seededColorScheme. The switch has no default, which lets a compiler warn when a style is
// added.
Variant variantOf(SchemeStyle style) {
  switch (style) {
    case SchemeStyle::vivid:
    case SchemeStyle::tinted:
      return Variant::content;
    case SchemeStyle::soft:
      return Variant::tonalSpot;
    case SchemeStyle::monochrome:
      break;
  }
  return Variant::monochrome;
}

// The palettes of the last few seeds (their tertiary hue is costly), so the schemes of seeds
// asked for in turn share theirs.
struct Recent {
  Argb source;
  Variant variant;
  std::shared_ptr<const Palettes> palettes;
};
constexpr size_t kRecentPalettes = 8;

}  // namespace

DynamicScheme dynamicSchemeFor(const Hct& source, bool dark, SchemeStyle style) {
  const Variant variant = variantOf(style);
  const Argb argb = source.toArgb();
  static std::mutex mutex;
  static std::deque<Recent> recent;  // most recently used first
  std::shared_ptr<const Palettes> palettes;
  {
    std::lock_guard lock(mutex);
    auto it = std::find_if(recent.begin(), recent.end(), [&](const Recent& r) {
      return r.source == argb && r.variant == variant;
    });
    if (it != recent.end()) {
      palettes = it->palettes;
      // Taken out here and put back in front below, which keeps the list in order of last use.
      recent.erase(it);
    }
  }
  // Built outside the lock, so a costly build doesn't hold up other callers.
  if (!palettes) palettes = Palettes::forVariant(source, variant);
  {
    std::lock_guard lock(mutex);
    recent.push_front(Recent{argb, variant, palettes});
    // A ninth entry pushes out the one unused longest; its palettes live on while another
    // shared_ptr holds them.
    if (recent.size() > kRecentPalettes) recent.pop_back();
  }
  return DynamicScheme(source, variant, dark, std::move(palettes));
}

Accent accentFor(Argb seed, const Hct& seedHct, bool dark) {
  // Dark adds 3 before clamping: tone 40 gives 50, 60 gives 63, 90 gives 75. Light only clamps: 20
  // gives 35, 80 gives 60.
  const double target =
      dark ? std::clamp(seedHct.tone() + 3.0, 50.0, 75.0) : std::clamp(seedHct.tone(), 35.0, 60.0);
  // A seed already at the target tone is returned bit for bit, with no trip through the solver.
  const Argb primary =
      target != seedHct.tone() ? solveToArgb(seedHct.hue(), seedHct.chroma(), target) : seed;
  // Light targets stop at 60, so their text is white; only dark accents above 60 get near-black
  // text in the seed's hue.
  const Argb onPrimary =
      target <= 60.0 ? 0xFFFFFFFFu : TonalPalette(seedHct.hue(), seedHct.chroma()).tone(10);
  return {onPrimary, primary};
}

Scheme seededColorScheme(bool dark, Argb seed, SchemeStyle style) {
  const Hct seedHct = Hct::fromArgb(seed);
  const DynamicScheme dyn = dynamicSchemeFor(seedHct, dark, style);
  // A primary palette of chroma 80 is used at 48 here, one of 30 stays at 30.
  const TonalPalette container(dyn.palette(PaletteKind::primary).hue(),
                               std::min(dyn.palette(PaletteKind::primary).chroma(), 48.0));
  // Only tinted schemes give every neutral role one chroma; negative: none.
  const double fixedChroma =
      style == SchemeStyle::tinted ? std::min(seedHct.chroma() / 6.0, 10.0) : -1.0;

  Scheme s;
  s.dark = dark;
  if (style == SchemeStyle::vivid || style == SchemeStyle::tinted) {
    const Accent accent = accentFor(seed, seedHct, dark);
    s.set(Role::primary, accent.primary);
    s.set(Role::onPrimary, accent.onPrimary);
  } else {
    s.set(Role::primary, dyn.color(Role::primary));
    s.set(Role::onPrimary, dyn.color(Role::onPrimary));
  }
  s.set(Role::primaryContainer, container.tone(dark ? 30 : 90));
  s.set(Role::onPrimaryContainer, container.tone(dark ? 90 : 30));
  for (Role role : {Role::primaryFixed,
                    Role::primaryFixedDim,
                    Role::onPrimaryFixed,
                    Role::onPrimaryFixedVariant,
                    Role::secondary,
                    Role::onSecondary,
                    Role::secondaryContainer,
                    Role::onSecondaryContainer,
                    Role::secondaryFixed,
                    Role::secondaryFixedDim,
                    Role::onSecondaryFixed,
                    Role::onSecondaryFixedVariant,
                    Role::tertiary,
                    Role::onTertiary,
                    Role::tertiaryContainer,
                    Role::onTertiaryContainer,
                    Role::tertiaryFixed,
                    Role::tertiaryFixedDim,
                    Role::onTertiaryFixed,
                    Role::onTertiaryFixedVariant,
                    Role::error,
                    Role::onError,
                    Role::errorContainer,
                    Role::onErrorContainer,
                    Role::outline,
                    Role::onSurfaceVariant,
                    Role::inverseSurface,
                    Role::inverseOnSurface,
                    Role::inversePrimary,
                    Role::shadow,
                    Role::scrim}) {
    s.set(role, dyn.color(role));
  }
  s.set(Role::onSurface,
        dark ? dyn.paletteOf(Role::onSurface).tone(97) : dyn.color(Role::onSurface));

  constexpr double kStandard = -1;  // the role's own tone in the dynamic scheme
  // Re-solves one neutral role in its own palette's hue. When tinted, fixedChroma replaces the
  // cap: a seed of chroma 48 gives 8, and 60 or more gives 10. Otherwise a palette of chroma 6
  // with cap 3 is used at 3. darkTone counts only in dark schemes.
  auto neutral = [&](Role role, double cap, double darkTone) {
    const TonalPalette& palette = dyn.paletteOf(role);
    const double chroma = fixedChroma >= 0 ? fixedChroma : std::min(palette.chroma(), cap);
    const double tone = dark && darkTone >= 0 ? darkTone : dyn.tone(role);
    s.set(role, solveToArgb(palette.hue(), chroma, tone));
  };
  const double surfaceCap = dark ? 3.0 : 1.5;
  neutral(Role::surface, surfaceCap, kStandard);
  neutral(Role::surfaceBright, surfaceCap, kStandard);
  neutral(Role::surfaceDim, 3, kStandard);
  neutral(Role::surfaceContainerLowest, 3, kStandard);
  neutral(Role::surfaceContainerLow, 3, kStandard);
  neutral(Role::surfaceContainer, 3, 15.0);
  neutral(Role::surfaceContainerHigh, 3, 21.0);
  neutral(Role::surfaceContainerHighest, 3, 27.0);
  neutral(Role::outlineVariant, 4, kStandard);
  // Has to come after primary is set above, since the optional is dereferenced unchecked.
  s.set(Role::surfaceTint, *s.get(Role::primary));
  return s;
}

Scheme toPureBlack(const Scheme& scheme, bool pureBlack) {
  if (!pureBlack || !scheme.dark) return scheme;
  Scheme s = scheme;
  // Measured before surface turns black: this is the distance the other surfaces have to drop.
  const double d = toneOf(scheme.orSurface(Role::surface));
  for (Role role : {Role::surface, Role::surfaceDim, Role::surfaceContainerLowest}) {
    s.set(role, 0xFF000000u);
  }
  for (Role role : {Role::surfaceContainerLow, Role::surfaceContainer, Role::surfaceContainerHigh,
                    Role::surfaceContainerHighest, Role::surfaceBright}) {
    // Read from the untouched input, so an unset role falls back to the old surface, not to black.
    // With surface at tone 6, a container at 15 is moved to 9 and keeps its distance from surface.
    s.set(role, shiftTone(scheme.orSurface(role), -d));
  }
  return s;
}

}  // namespace tw::ui::color
