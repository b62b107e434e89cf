/*
 * Resolves colour roles to tones through a table of rules, then reads the colour from the role's
 * palette. A request for a colour goes through tone, which returns a cached value or calls
 * computeTone; that evaluates the role's Spec and adjusts the result against the resolved tone of
 * its background. Backgrounds are resolved by the same route, so the table must not contain a
 * cycle. Palettes depend on source and variant but not on brightness, which lets a light and a
 * dark scheme share them.
 */
#include "ui/theme/color/dynamic_scheme.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "ui/theme/color/temperature.h"

namespace tw::ui::color {

namespace {

// Contrast ratios at the standard contrast level.
constexpr double kText = 7.0;         // text on its container
constexpr double kAccent = 4.5;       // an accent against the surfaces
// No contrast ratio is below 1, so this requirement is met by any tone. Roles using it move only
// through the pair rules.
constexpr double kContainer = 1.0;    // a container against the surfaces
constexpr double kVariantText = 4.5;  // secondary text
constexpr double kOutline = 3.0;

// Says how role a of a pair relates to b. With nearer, a is the one closer to the surface in both
// brightnesses. With lighter, a is the lighter one, which puts it nearer the surface in a light
// scheme and farther from it in a dark one.
enum class Polarity { nearer, lighter };

// Keeps two roles at least delta tones apart. Both roles must carry the same pair, because
// computeTone works out both tones whichever role was asked for. With stayTogether, they leave the
// 50..59 band as a unit, so they do not end up on opposite sides of it.
struct DeltaPair {
  Role a, b;
  double delta;
  Polarity polarity;
  bool stayTogether;
};

// The rule for one role. The tone function gives a starting value, and contrast is then enforced
// against background; an empty background function means the starting value is final. A
// secondBackground adds another surface the same role must be readable on. Entries are filled by
// position, so the field order matters.
struct Spec {
  PaletteKind palette;
  bool isBackground = false;
  std::function<double(const DynamicScheme&)> tone;
  std::function<std::optional<Role>(const DynamicScheme&)> background;
  std::optional<Role> secondBackground;
  double contrast = 1.0;
  std::optional<DeltaPair> pair;
};

bool mono(const DynamicScheme& s) { return s.variant() == Variant::monochrome; }
// Content keeps the source colour's own look in its containers.
bool fidelity(const DynamicScheme& s) { return s.variant() == Variant::content; }

// The dark value comes first, the reverse of the light-then-dark order that toneOf in the colour
// extensions takes: tones(6, 98) is 6 in a dark scheme.
std::function<double(const DynamicScheme&)> tones(double dark, double light) {
  return [dark, light](const DynamicScheme& s) { return s.dark() ? dark : light; };
}
// Brightness plays no part here: these roles start from the same tone in light and dark schemes.
std::function<double(const DynamicScheme&)> fixed(double mono, double other) {
  return [mono, other](const DynamicScheme& s) {
    return s.variant() == Variant::monochrome ? mono : other;
  };
}
std::function<std::optional<Role>(const DynamicScheme&)> on(Role role) {
  return [role](const DynamicScheme&) { return std::optional<Role>(role); };
}
// Picks the neutral surface that is hardest to contrast with: the lightest in a dark scheme (24)
// and the darkest in a light one (87). Text that is light enough for 24 is also light enough for
// the darker neutral surfaces, and the reverse holds in a light scheme.
std::function<std::optional<Role>(const DynamicScheme&)> highestSurface() {
  return [](const DynamicScheme& s) {
    return std::optional<Role>(s.dark() ? Role::surfaceBright : Role::surfaceDim);
  };
}

double foregroundTone(double bgTone, double ratio) {
  const double lighter = lighterToneUnsafe(bgTone, ratio);
  const double darker = darkerToneUnsafe(bgTone, ratio);
  const double lighterRatio = ratioOfTones(lighter, bgTone);
  const double darkerRatio = ratioOfTones(darker, bgTone);
  if (std::round(bgTone) < 60.0) {
    // When both directions fall short by nearly the same amount, the difference is not worth
    // giving up light text for.
    const bool negligible =
        std::abs(lighterRatio - darkerRatio) < 0.1 && lighterRatio < ratio && darkerRatio < ratio;
    return lighterRatio >= ratio || lighterRatio >= darkerRatio || negligible ? lighter : darker;
  }
  return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darker : lighter;
}

// Uses the same rounded limit as foregroundTone, so the two agree at the edge: 59.4 counts as 59
// and prefers light, 59.5 counts as 60 and does not.
bool prefersLightForeground(double tone) { return std::round(tone) < 60.0; }

// The tone nearest to `tone` at which the palette's hue reaches its chroma, walking away from
// the surface.
double desiredChromaTone(double hue, double chroma, double tone, bool byDecreasingTone) {
  // If the starting tone already offers the wanted chroma, it is returned unchanged. Otherwise the
  // walk moves one tone at a time, because the chroma a hue can show depends on the tone.
  double answer = tone;
  Hct closest = Hct::from(hue, chroma, tone);
  if (closest.chroma() < chroma) {
    double peak = closest.chroma();
    while (closest.chroma() < chroma) {
      answer += byDecreasingTone ? -1.0 : 1.0;
      if (answer < 0.0 || answer > 100.0) break;
      const Hct potential = Hct::from(hue, chroma, answer);
      // A chroma below the best seen so far means the walk has passed the hue's peak, and going on
      // would only lose more colour.
      if (peak > potential.chroma()) break;
      // A gap under 0.4 counts as reached, so the walk does not continue for so small a gain.
      if (std::abs(potential.chroma() - chroma) < 0.4) break;
      if (std::abs(potential.chroma() - chroma) < std::abs(closest.chroma() - chroma)) {
        closest = potential;
      }
      peak = std::max(peak, potential.chroma());
    }
  }
  return answer;
}

const Spec& specOf(Role role);

// Built once, on the first lookup, and indexed by the numeric value of Role. A new role needs an
// entry here: without one its tone function stays empty, and calling it throws
// std::bad_function_call.
const std::array<Spec, static_cast<size_t>(Role::count)>& specs() {
  using P = PaletteKind;
  // The tone lambdas only get stored while the table is built. They run later, with a scheme, so
  // their calls to s.tone may look up this table again without re-entering its initialisation.
  static const auto table = [] {
    std::array<Spec, static_cast<size_t>(Role::count)> t;
    auto set = [&t](Role r, Spec s) { t[static_cast<size_t>(r)] = std::move(s); };
    // In the accent pairs a is the container, which sits nearer the surface, and b is the accent,
    // at least 10 tones farther out.
    const DeltaPair primaryPair{Role::primaryContainer, Role::primary, 10, Polarity::nearer, false};
    const DeltaPair secondaryPair{Role::secondaryContainer, Role::secondary, 10, Polarity::nearer,
                                  false};
    const DeltaPair tertiaryPair{Role::tertiaryContainer, Role::tertiary, 10, Polarity::nearer,
                                 false};
    const DeltaPair errorPair{Role::errorContainer, Role::error, 10, Polarity::nearer, false};
    const DeltaPair primaryFixedPair{Role::primaryFixed, Role::primaryFixedDim, 10,
                                     Polarity::lighter, true};
    const DeltaPair secondaryFixedPair{Role::secondaryFixed, Role::secondaryFixedDim, 10,
                                       Polarity::lighter, true};
    const DeltaPair tertiaryFixedPair{Role::tertiaryFixed, Role::tertiaryFixedDim, 10,
                                      Polarity::lighter, true};

    set(Role::surface, {P::neutral, true, tones(6, 98), {}, {}, 1, {}});
    set(Role::surfaceDim, {P::neutral, true, tones(6, 87), {}, {}, 1, {}});
    set(Role::surfaceBright, {P::neutral, true, tones(24, 98), {}, {}, 1, {}});
    set(Role::surfaceContainerLowest, {P::neutral, true, tones(4, 100), {}, {}, 1, {}});
    set(Role::surfaceContainerLow, {P::neutral, true, tones(10, 96), {}, {}, 1, {}});
    set(Role::surfaceContainer, {P::neutral, true, tones(12, 94), {}, {}, 1, {}});
    set(Role::surfaceContainerHigh, {P::neutral, true, tones(17, 92), {}, {}, 1, {}});
    set(Role::surfaceContainerHighest, {P::neutral, true, tones(22, 90), {}, {}, 1, {}});
    set(Role::onSurface, {P::neutral, false, tones(90, 10), highestSurface(), {}, kText, {}});
    set(Role::surfaceVariant, {P::neutralVariant, true, tones(30, 90), {}, {}, 1, {}});
    set(Role::onSurfaceVariant,
        {P::neutralVariant, false, tones(80, 30), highestSurface(), {}, kVariantText, {}});
    set(Role::inverseSurface, {P::neutral, false, tones(90, 20), {}, {}, 1, {}});
    set(Role::inverseOnSurface,
        {P::neutral, false, tones(20, 95), on(Role::inverseSurface), {}, kText, {}});
    set(Role::outline,
        {P::neutralVariant, false, tones(60, 50), highestSurface(), {}, kOutline, {}});
    set(Role::outlineVariant,
        {P::neutralVariant, false, tones(30, 80), highestSurface(), {}, kContainer, {}});
    set(Role::shadow, {P::neutral, false, tones(0, 0), {}, {}, 1, {}});
    set(Role::scrim, {P::neutral, false, tones(0, 0), {}, {}, 1, {}});
    set(Role::surfaceTint, {P::primary, true, tones(80, 40), {}, {}, 1, {}});

    set(Role::primary, {P::primary,
                        true,
                        [](const DynamicScheme& s) {
                          // Monochrome palettes other than error have chroma 0, so tone alone has
                          // to tell roles apart; primary therefore goes right to white or black.
                          if (mono(s)) return s.dark() ? 100.0 : 0.0;
                          return s.dark() ? 80.0 : 40.0;
                        },
                        highestSurface(),
                        {},
                        kAccent,
                        primaryPair});
    set(Role::onPrimary, {P::primary,
                          false,
                          [](const DynamicScheme& s) {
                            if (mono(s)) return s.dark() ? 10.0 : 90.0;
                            return s.dark() ? 20.0 : 100.0;
                          },
                          on(Role::primary),
                          {},
                          kText,
                          {}});
    set(Role::primaryContainer, {P::primary,
                                 true,
                                 [](const DynamicScheme& s) {
                                   // The primary palette has the source's hue and chroma in this
                                   // variant, so using its tone too brings the source colour back.
                                   // The pair rule can still move it: a source tone of 55 ends at
                                   // 60 in a dark scheme and 49 in a light one.
                                   if (fidelity(s)) return s.source().tone();
                                   if (mono(s)) return s.dark() ? 85.0 : 25.0;
                                   return s.dark() ? 30.0 : 90.0;
                                 },
                                 highestSurface(),
                                 {},
                                 kContainer,
                                 primaryPair});
    set(Role::onPrimaryContainer, {P::primary,
                                   false,
                                   [](const DynamicScheme& s) {
                                     if (fidelity(s)) {
                                       // Reads the container's final tone, after the pair rule,
                                       // and not its starting value. The result is itself only a
                                       // start, since computeTone then asks for kText: on a
                                       // container of 30, 4.5 gives about 73.7 and the later step
                                       // raises it to about 89.2.
                                       return foregroundTone(s.tone(Role::primaryContainer), 4.5);
                                     }
                                     if (mono(s)) return s.dark() ? 0.0 : 100.0;
                                     return s.dark() ? 90.0 : 10.0;
                                   },
                                   on(Role::primaryContainer),
                                   {},
                                   kText,
                                   {}});
    set(Role::inversePrimary,
        {P::primary, false, tones(40, 80), on(Role::inverseSurface), {}, kAccent, {}});

    set(Role::secondary,
        {P::secondary, true, tones(80, 40), highestSurface(), {}, kAccent, secondaryPair});
    set(Role::onSecondary, {P::secondary,
                            false,
                            [](const DynamicScheme& s) {
                              if (mono(s)) return s.dark() ? 10.0 : 100.0;
                              return s.dark() ? 20.0 : 100.0;
                            },
                            on(Role::secondary),
                            {},
                            kText,
                            {}});
    set(Role::secondaryContainer, {P::secondary,
                                   true,
                                   [](const DynamicScheme& s) {
                                     const double initial = s.dark() ? 30.0 : 90.0;
                                     if (mono(s)) return s.dark() ? 30.0 : 85.0;
                                     if (!fidelity(s)) return initial;
                                     const auto& p = s.palette(PaletteKind::secondary);
                                     // The walk goes away from the surfaces: up from 30 in a dark
                                     // scheme, down from 90 in a light one.
                                     return desiredChromaTone(p.hue(), p.chroma(), initial,
                                                              !s.dark());
                                   },
                                   highestSurface(),
                                   {},
                                   kContainer,
                                   secondaryPair});
    set(Role::onSecondaryContainer, {P::secondary,
                                     false,
                                     [](const DynamicScheme& s) {
                                       if (!fidelity(s)) return s.dark() ? 90.0 : 10.0;
                                       return foregroundTone(s.tone(Role::secondaryContainer), 4.5);
                                     },
                                     on(Role::secondaryContainer),
                                     {},
                                     kText,
                                     {}});

    set(Role::tertiary, {P::tertiary,
                         true,
                         [](const DynamicScheme& s) {
                           if (mono(s)) return s.dark() ? 90.0 : 25.0;
                           return s.dark() ? 80.0 : 40.0;
                         },
                         highestSurface(),
                         {},
                         kAccent,
                         tertiaryPair});
    set(Role::onTertiary, {P::tertiary,
                           false,
                           [](const DynamicScheme& s) {
                             if (mono(s)) return s.dark() ? 10.0 : 90.0;
                             return s.dark() ? 20.0 : 100.0;
                           },
                           on(Role::tertiary),
                           {},
                           kText,
                           {}});
    set(Role::tertiaryContainer,
        {P::tertiary,
         true,
         [](const DynamicScheme& s) {
           // These two values sit just outside the 50..59 band that computeTone avoids, so they
           // pass through it unchanged.
           if (mono(s)) return s.dark() ? 60.0 : 49.0;
           if (!fidelity(s)) return s.dark() ? 30.0 : 90.0;
           // Only the tone of the adjusted colour is used; hue and chroma still come from the
           // tertiary palette when the colour is read.
           return fixIfDisliked(s.palette(PaletteKind::tertiary).hct(s.source().tone())).tone();
         },
         highestSurface(),
         {},
         kContainer,
         tertiaryPair});
    set(Role::onTertiaryContainer, {P::tertiary,
                                    false,
                                    [](const DynamicScheme& s) {
                                      if (mono(s)) return s.dark() ? 0.0 : 100.0;
                                      if (!fidelity(s)) return s.dark() ? 90.0 : 10.0;
                                      return foregroundTone(s.tone(Role::tertiaryContainer), 4.5);
                                    },
                                    on(Role::tertiaryContainer),
                                    {},
                                    kText,
                                    {}});

    set(Role::error, {P::error, true, tones(80, 40), highestSurface(), {}, kAccent, errorPair});
    set(Role::onError, {P::error, false, tones(20, 100), on(Role::error), {}, kText, {}});
    set(Role::errorContainer,
        {P::error, true, tones(30, 90), highestSurface(), {}, kContainer, errorPair});
    set(Role::onErrorContainer,
        {P::error, false, tones(90, 10), on(Role::errorContainer), {}, kText, {}});

    // Adds a family of four roles. Text is checked against the dim role first and the fixed role
    // second, so it must suit both backgrounds. The four mono values follow the order of the
    // roles, and onFixedTone applies to the other variants, where the onVariant role starts at 30.
    auto fixedSet = [&](Role fixedRole, Role dim, Role onFixed, Role onVariant, PaletteKind p,
                        DeltaPair pair, double monoFixed, double monoDim, double monoOn,
                        double monoOnVariant, double onFixedTone) {
      set(fixedRole, {p, true, fixed(monoFixed, 90), highestSurface(), {}, kContainer, pair});
      set(dim, {p, true, fixed(monoDim, 80), highestSurface(), {}, kContainer, pair});
      set(onFixed, {p, false, fixed(monoOn, onFixedTone), on(dim), fixedRole, kText, {}});
      set(onVariant, {p, false, fixed(monoOnVariant, 30), on(dim), fixedRole, kVariantText, {}});
    };
    // Outside monochrome the pair starts at 90 and 80 and stays there in both brightnesses. That
    // relies on the lighter polarity: with nearer, a dark scheme would want the dim role 10 tones
    // beyond 90 and push it to 100.
    fixedSet(Role::primaryFixed, Role::primaryFixedDim, Role::onPrimaryFixed,
             Role::onPrimaryFixedVariant, P::primary, primaryFixedPair, 40, 30, 100, 90, 10);
    fixedSet(Role::secondaryFixed, Role::secondaryFixedDim, Role::onSecondaryFixed,
             Role::onSecondaryFixedVariant, P::secondary, secondaryFixedPair, 80, 70, 10, 25, 10);
    fixedSet(Role::tertiaryFixed, Role::tertiaryFixedDim, Role::onTertiaryFixed,
             Role::onTertiaryFixedVariant, P::tertiary, tertiaryFixedPair, 40, 30, 100, 90, 10);
    return t;
  }();
  return table;
}

const Spec& specOf(Role role) { return specs()[static_cast<size_t>(role)]; }

}  // namespace

std::shared_ptr<const Palettes> Palettes::forVariant(const Hct& source, Variant variant) {
  const double hue = source.hue();
  const double chroma = source.chroma();
  // Error does not depend on the source or the variant, so it keeps its colour in a monochrome
  // scheme as well.
  const TonalPalette error(25.0, 84.0);
  switch (variant) {
    case Variant::content: {
      const Hct tertiary = fixIfDisliked(analogousColors(source, 3, 6)[2]);
      // Secondary loses 32 chroma or half of it, whichever leaves more. The two meet at 64: a
      // source chroma of 80 gives 48, and 40 gives 20 where subtracting alone would leave 8.
      return std::make_shared<const Palettes>(Palettes{
          TonalPalette(hue, chroma), TonalPalette(hue, std::max(chroma - 32.0, chroma * 0.5)),
          TonalPalette::fromHct(tertiary), TonalPalette(hue, chroma / 8.0),
          TonalPalette(hue, chroma / 8.0 + 4.0), error});
    }
    case Variant::tonalSpot:
      // Only the source's hue is used here, so a dull and a vivid source of equal hue get the same
      // palettes. The tertiary hue is wrapped after the shift: 330 + 60 becomes 30.
      return std::make_shared<const Palettes>(
          Palettes{TonalPalette(hue, 36.0), TonalPalette(hue, 16.0),
                   TonalPalette(sanitizeDegrees(hue + 60.0), 24.0), TonalPalette(hue, 6.0),
                   TonalPalette(hue, 8.0), error});
    case Variant::monochrome:
      break;
  }
  return std::make_shared<const Palettes>(Palettes{TonalPalette(hue, 0), TonalPalette(hue, 0),
                                                   TonalPalette(hue, 0), TonalPalette(hue, 0),
                                                   TonalPalette(hue, 0), error});
}

DynamicScheme::DynamicScheme(const Hct& source, Variant variant, bool dark,
                             std::shared_ptr<const Palettes> palettes)
    : source_(source), variant_(variant), dark_(dark), palettes_(std::move(palettes)) {
  // Negative marks a tone not worked out yet. Zero could not do so, because it is a real tone, the
  // one shadow and scrim use.
  tones_.fill(-1.0);
}

const TonalPalette& DynamicScheme::palette(PaletteKind kind) const {
  switch (kind) {
    case PaletteKind::primary:
      return palettes_->primary;
    case PaletteKind::secondary:
      return palettes_->secondary;
    case PaletteKind::tertiary:
      return palettes_->tertiary;
    case PaletteKind::neutral:
      return palettes_->neutral;
    case PaletteKind::neutralVariant:
      return palettes_->neutralVariant;
    case PaletteKind::error:
      break;
  }
  // Error is returned after the switch so that the function has a result on each path.
  return palettes_->error;
}

const TonalPalette& DynamicScheme::paletteOf(Role role) const {
  return palette(specOf(role).palette);
}

Argb DynamicScheme::color(Role role) const { return paletteOf(role).tone(tone(role)); }

double DynamicScheme::tone(Role role) const {
  // The reference stays valid while computeTone resolves other roles, because the array never
  // moves its elements. The entry remains negative until that call returns, so a role that led
  // back to itself would recurse without end.
  double& cached = tones_[static_cast<size_t>(role)];
  if (cached < 0.0) cached = computeTone(role);
  return cached;
}

double DynamicScheme::computeTone(Role role) const {
  const Spec& spec = specOf(role);
  const std::optional<Role> bgRole = spec.background ? spec.background(*this) : std::nullopt;
  const bool hasBackground = bgRole.has_value();
  // The fallback only gives the variable a value; it is read solely where hasBackground is true.
  const Role background = bgRole.value_or(Role::surface);
  // Paired roles are solved together and the asked-for one is returned. Asking for the other role
  // repeats the work with the same inputs, so the two results fit each other.
  if (spec.pair && hasBackground) {
    const DeltaPair& pair = *spec.pair;
    const double bgTone = tone(background);
    const bool aIsNearer =
        pair.polarity == Polarity::nearer || (pair.polarity == Polarity::lighter && !dark_);
    const Role nearer = aIsNearer ? pair.a : pair.b;
    const Role farther = aIsNearer ? pair.b : pair.a;
    // Points away from the surface: tones rise in a dark scheme and fall in a light one.
    // Multiplying by it lets one comparison serve both.
    const double direction = dark_ ? 1.0 : -1.0;
    auto reach = [&](Role r) {
      // Calls the Spec's own function and not tone(r), since the tone of either member leads back
      // into this branch.
      const double initial = specOf(r).tone(*this);
      const double ratio = specOf(r).contrast;
      return ratioOfTones(bgTone, initial) >= ratio ? initial : foregroundTone(bgTone, ratio);
    };
    double nTone = reach(nearer);
    double fTone = reach(farther);
    // The farther role gives way first, and the nearer one moves only if the farther hits the end
    // of the scale. In a dark content scheme, a container at 75 with primary at 80 becomes 75 and
    // 85; a container at 95 makes primary stop at 100, so the container drops back to 90.
    if ((fTone - nTone) * direction < pair.delta) {
      fTone = std::clamp(nTone + pair.delta * direction, 0.0, 100.0);
      if ((fTone - nTone) * direction < pair.delta) {
        nTone = std::clamp(fTone - pair.delta * direction, 0.0, 100.0);
      }
    }
    // Tones 50..59 contrast poorly with both black and white.
    if (nTone >= 50.0 && nTone < 60.0) {
      // The nearer role leaves the band away from the surface, and the farther one follows if the
      // gap would shrink. In a light scheme, 55 and 40 become 49 and 39.
      if (direction > 0) {
        nTone = 60.0;
        fTone = std::max(fTone, nTone + pair.delta * direction);
      } else {
        nTone = 49.0;
        fTone = std::min(fTone, nTone + pair.delta * direction);
      }
    } else if (fTone >= 50.0 && fTone < 60.0) {
      // Without stayTogether only the farther role moves. It goes away from its partner, so the
      // gap can only grow: 45 and 55 in a dark scheme become 45 and 60. With it, they become 60
      // and 70.
      if (pair.stayTogether) {
        if (direction > 0) {
          nTone = 60.0;
          fTone = std::max(fTone, nTone + pair.delta * direction);
        } else {
          nTone = 49.0;
          fTone = std::min(fTone, nTone + pair.delta * direction);
        }
      } else {
        fTone = direction > 0 ? 60.0 : 49.0;
      }
    }
    return role == nearer ? nTone : fTone;
  }

  double answer = spec.tone(*this);
  if (!hasBackground) return answer;
  const double bgTone = tone(background);
  const double ratio = spec.contrast;
  // A starting tone that already meets the ratio is kept. If no tone can meet it, the best one is
  // used: a light scheme's onError is 100 on 40, which gives about 6.5 and not 7, and
  // foregroundTone returns 100 again.
  if (ratioOfTones(bgTone, answer) < ratio) answer = foregroundTone(bgTone, ratio);
  if (spec.isBackground && answer >= 50.0 && answer < 60.0) {
    // Prefers the dark edge of the band and takes the light edge only when 49 misses the ratio.
    answer = ratioOfTones(49.0, bgTone) >= ratio ? 49.0 : 60.0;
  }
  if (spec.secondBackground) {
    const double bg2 = tone(*spec.secondBackground);
    const double upper = std::max(bgTone, bg2);
    const double lower = std::min(bgTone, bg2);
    // The lighter and darker backgrounds are the two extremes, and the current answer stays if it
    // passes against both.
    if (ratioOfTones(upper, answer) >= ratio && ratioOfTones(lower, answer) >= ratio) {
      return answer;
    }
    // Light text has its hardest case on the lighter background and dark text on the darker one,
    // so solving for those covers the other background too.
    const double light = lighterTone(upper, ratio);
    const double dark = darkerTone(lower, ratio);
    if (prefersLightForeground(bgTone) || prefersLightForeground(bg2)) {
      // Monochrome onPrimaryFixed ends here. Its backgrounds are 30 and 40, and its 100 reaches
      // only about 6.5 on the 40; lighterTone finds nothing that reaches 7, so white is kept.
      return light < 0.0 ? 100.0 : light;
    }
    // Takes the one direction that has a solution. With two solutions the dark one wins, and with
    // none the result is black.
    if ((light >= 0.0) != (dark >= 0.0)) return light >= 0.0 ? light : dark;
    return dark < 0.0 ? 0.0 : dark;
  }
  return answer;
}

}  // namespace tw::ui::color
