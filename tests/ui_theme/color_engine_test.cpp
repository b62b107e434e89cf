/*
 * Checks colour handling from single colours up to whole schemes. The first tests turn ARGB values
 * into hue, chroma and tone and solve them back, with tolerances where rounding to 8 bits moves
 * the result. The next ones check the helpers built on that: tone shifts, opacity, scrims and
 * delay colours. The rest derive schemes from a seed, a brightness and a style, and read the tone
 * or chroma of single roles. Except for the fixed seed list the tests share no state of their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/theme/color/cam16.h"
#include "ui/theme/color/color_extensions.h"
#include "ui/theme/color/hct.h"
#include "ui/theme/color/seeded_scheme.h"

namespace tw::ui::color {
namespace {

struct KnownColor {
  Argb argb;
  double hue, chroma, tone;
};

TEST(HctTest, KnownColorsMatchTheirPublishedCoordinates) {
  const KnownColor table[] = {
      {0xFFFF0000u, 27.408, 113.358, 53.233},
      {0xFF00FF00u, 142.139, 108.410, 87.737},
      {0xFF0000FFu, 282.788, 87.230, 32.302},
      {0xFFFFFFFFu, 209.492, 2.869, 100.0},
  };
  for (const auto& c : table) {
    const Hct hct = Hct::fromArgb(c.argb);
    EXPECT_NEAR(hct.hue(), c.hue, 0.01) << std::hex << c.argb;
    EXPECT_NEAR(hct.chroma(), c.chroma, 0.01) << std::hex << c.argb;
    EXPECT_NEAR(hct.tone(), c.tone, 0.01) << std::hex << c.argb;
  }
  // Black's hue is not checked, since hue means nothing at zero chroma.
  const Hct black = Hct::fromArgb(0xFF000000u);
  EXPECT_NEAR(black.chroma(), 0.0, 1e-6);
  EXPECT_NEAR(black.tone(), 0.0, 1e-6);
}

TEST(HctTest, EveryColourOfAGridRoundTripsThroughTheSolver) {
  int failures = 0;
  // Steps of 17 reach both 0 and 255, which gives 16 values a channel and 4096 colours, greys
  // among them. Each must come back bit for bit.
  for (int r = 0; r < 256; r += 17) {
    for (int g = 0; g < 256; g += 17) {
      for (int b = 0; b < 256; b += 17) {
        const Argb argb = argbFromRgb(r, g, b);
        const Hct hct = Hct::fromArgb(argb);
        const Argb back = solveToArgb(hct.hue(), hct.chroma(), hct.tone());
        if (back != argb) {
          ++failures;
          ADD_FAILURE() << std::hex << argb << " came back as " << back;
          // Stops after the sixth mismatch, so a broken solver does not flood the log with
          // thousands of lines.
          if (failures > 5) return;
        }
      }
    }
  }
}

TEST(HctTest, SolvedColoursKeepHueAndToneAndCapChromaAtTheGamut) {
  for (double hue : {0.0, 27.0, 95.0, 142.0, 209.0, 282.0, 330.0}) {
    for (double tone : {10.0, 30.0, 50.0, 70.0, 90.0}) {
      const Hct wanted = Hct::from(hue, 200.0, tone);  // far outside any gamut
      EXPECT_NEAR(wanted.tone(), tone, 0.5);
      EXPECT_LT(wanted.chroma(), 200.0);
      // At the gamut's edge rounding to 8 bits moves the hue by a few degrees at most.
      if (wanted.chroma() > 10.0) {
        // The difference is taken around the circle, so a result of 359 for the wanted hue 0
        // counts as 1 degree. Colours of chroma 10 or less are left out because rounding can swing
        // the hue of a near grey much further.
        EXPECT_NEAR(differenceDegrees(wanted.hue(), hue), 0.0, 3.0) << hue << " " << tone;
      }
      // A chroma of 4 is reachable at each hue and tone of the loops, so here the request must be
      // met and not capped.
      const Hct modest = Hct::from(hue, 4.0, tone);
      EXPECT_NEAR(modest.chroma(), 4.0, 0.7) << hue << " " << tone;
    }
  }
}

TEST(ToneArithmeticTest, ShiftToneKeepsHueAndClampsTone) {
  const Argb blue = 0xFF3366CCu;
  const Hct before = Hct::fromArgb(blue);
  const Hct up = Hct::fromArgb(shiftTone(blue, 20));
  EXPECT_NEAR(up.tone(), before.tone() + 20, 0.5);
  EXPECT_NEAR(differenceDegrees(up.hue(), before.hue()), 0.0, 1.5);
  // A shift far past either end stops at tone 100 or 0, which is plain white or black.
  EXPECT_EQ(shiftTone(blue, 500), 0xFFFFFFFFu);
  EXPECT_EQ(shiftTone(blue, -500), 0xFF000000u);
  // The input has alpha 0x80, but the shifted colour comes out opaque.
  EXPECT_EQ(alphaOf(shiftTone(0x80336600u, 1)), 0xFF);
}

TEST(ColorExtensionsTest, HexOpacityAndFixedColours) {
  EXPECT_EQ(hex(0x80FF0000u), "#FF0000");
  EXPECT_EQ(hex(0xFF01020Au), "#01020A");
  // The opacity replaces the old alpha and does not scale it: 0.5 × 255 = 127.5 rounds to 128,
  // whatever the 0x33 was.
  EXPECT_EQ(alphaOf(withOpacity(0x33000000u, 0.5)), 128);
  EXPECT_EQ(alphaOf(withOpacity(0xFF000000u, 0.0)), 0);
  // Both schemes have no roles set, so the colours below depend only on the `dark` flag and on
  // built-in values.
  Scheme light;
  Scheme dark;
  dark.dark = true;
  EXPECT_EQ(destructive(light), 0xFFFF383Cu);
  EXPECT_EQ(destructive(dark), 0xFFFF4245u);
  EXPECT_EQ(alphaOf(modalScrim(light)), 82);    // 0.32
  EXPECT_EQ(alphaOf(alertScrim(dark)), 122);    // 0.48
  EXPECT_EQ(alphaOf(alertScrim(light)), 51);    // 0.20
  EXPECT_EQ(alertScrim(light) & 0xFFFFFF, 0u);  // black when the scheme has no scrim
  EXPECT_NEAR(toneOf(success(light)), 40, 0.5);
  EXPECT_NEAR(toneOf(warning(dark)), 80, 0.5);
  EXPECT_NEAR(toneOf(warningContainer(light)), 90, 0.5);
  EXPECT_NEAR(toneOf(onWarningContainer(dark)), 90, 0.5);
}

TEST(ColorExtensionsTest, DelayColourBands) {
  const Scheme s = seededColorScheme(false, 0xFF0F6B57u);
  struct Case {
    std::optional<int> delay;
    std::optional<Argb> expected;
  };
  // The entries sit on both sides of each edge: 99 and 100, 250 and 251. No delay gives no colour,
  // while a negative delay gives the muted text colour.
  const Case table[] = {
      {std::nullopt, std::nullopt},
      {-1, s.get(Role::onSurfaceVariant)},
      {0, success(s)},
      {99, success(s)},
      {100, warning(s)},
      {250, warning(s)},
      {251, s.get(Role::error)},
  };
  for (const auto& c : table) {
    // The -999 only stands for "no delay" in the failure message.
    EXPECT_EQ(delayColor(s, c.delay), c.expected) << c.delay.value_or(-999);
  }
  // With no onSurfaceVariant in the scheme, a negative delay falls back to onSurface.
  Scheme bare;
  bare.set(Role::onSurface, 0xFF123456u);
  EXPECT_EQ(delayColor(bare, -5), 0xFF123456u);
}

constexpr Argb kSeeds[] = {0xFF0F6B57u, 0xFF6750A4u, 0xFFB3261Eu,
                           0xFFFFD54Fu, 0xFF2196F3u, 0xFF808080u};

TEST(SeededSchemeTest, DarkContainerLadderHasFixedTonesAndNearlyNoChroma) {
  for (Argb seed : kSeeds) {
    // The tinted style is left out, since its neutral roles may carry a chroma of up to 10, above
    // the 3.6 allowed here. The next test covers it.
    for (SchemeStyle style : {SchemeStyle::vivid, SchemeStyle::soft, SchemeStyle::monochrome}) {
      const Scheme s = seededColorScheme(true, seed, style);
      const std::pair<Role, double> ladder[] = {{Role::surfaceContainer, 15},
                                                {Role::surfaceContainerHigh, 21},
                                                {Role::surfaceContainerHighest, 27}};
      for (auto [role, tone] : ladder) {
        const Hct hct = Hct::fromArgb(*s.get(role));
        EXPECT_NEAR(hct.tone(), tone, 0.5) << std::hex << seed << " " << roleName(role);
        EXPECT_LE(hct.chroma(), 3.6) << std::hex << seed << " " << roleName(role);
      }
      EXPECT_TRUE(s.dark);
      EXPECT_FALSE(s.get(Role::surfaceVariant).has_value());  // legacy role left to defaults
      EXPECT_EQ(s.get(Role::surfaceTint), s.get(Role::primary));
    }
  }
}

TEST(SeededSchemeTest, TintedUsesOneChromaForEveryNeutralRole) {
  const Argb seed = 0xFF2196F3u;
  // Neutrals take a sixth of the seed's chroma, at most 10: a seed of chroma 48 would give 8, and
  // one of 72 would give 10 and not 12.
  const double expected = std::min(Hct::fromArgb(seed).chroma() / 6.0, 10.0);
  for (bool dark : {false, true}) {
    const Scheme s = seededColorScheme(dark, seed, SchemeStyle::tinted);
    for (Role role :
         {Role::surface, Role::surfaceBright, Role::surfaceDim, Role::surfaceContainerLowest,
          Role::surfaceContainerLow, Role::surfaceContainer, Role::surfaceContainerHigh,
          Role::surfaceContainerHighest, Role::outlineVariant}) {
      const Hct hct = Hct::fromArgb(*s.get(role));
      // Near black and white the gamut has too little room for this chroma, so those tones are not
      // compared.
      if (hct.tone() > 3 && hct.tone() < 97) {
        EXPECT_NEAR(hct.chroma(), expected, 1.0) << dark << " " << roleName(role);
      }
    }
  }
}

TEST(SeededSchemeTest, AccentKeepsTheSeedWhereItsToneFits) {
  // Seeds of a chosen tone, from one hue and chroma.
  auto seedAt = [](double tone) { return solveToArgb(160.0, 40.0, tone); };
  // In a light scheme seeds of these tones become the primary colour unchanged, with white on top.
  for (double tone : {36.0, 45.0, 59.0}) {
    const Argb seed = seedAt(tone);
    for (SchemeStyle style : {SchemeStyle::vivid, SchemeStyle::tinted}) {
      const Scheme s = seededColorScheme(false, seed, style);
      EXPECT_EQ(s.get(Role::primary), seed) << tone;
      EXPECT_EQ(s.get(Role::onPrimary), 0xFFFFFFFFu) << tone;
    }
  }
  const Argb forty = seedAt(40);
  const Scheme dark40 = seededColorScheme(true, forty);
  // A tone of 40 is too dark for a dark scheme's primary, so it is raised to 50, still with white
  // on top.
  EXPECT_NEAR(toneOf(*dark40.get(Role::primary)), 50, 0.5);
  EXPECT_EQ(dark40.get(Role::onPrimary), 0xFFFFFFFFu);

  const Argb seventy = seedAt(70);
  // Hue and chroma are read back from the solved colour and not taken as 160 and 40, because
  // rounding to 8 bits may shift them and the palette colour below is compared exactly.
  const Hct seventyHct = Hct::fromArgb(seventy);
  const Scheme dark70 = seededColorScheme(true, seventy);
  // The same seed moves in opposite directions: up to 73 in the dark scheme, with a very dark tone
  // 10 on top, and down to 60 in the light one, with white on top.
  EXPECT_NEAR(toneOf(*dark70.get(Role::primary)), 73, 0.5);
  EXPECT_EQ(dark70.get(Role::onPrimary),
            TonalPalette(seventyHct.hue(), seventyHct.chroma()).tone(10));
  const Scheme light70 = seededColorScheme(false, seventy);
  EXPECT_NEAR(toneOf(*light70.get(Role::primary)), 60, 0.5);
  EXPECT_EQ(light70.get(Role::onPrimary), 0xFFFFFFFFu);

  // The alpha of a seed used unchanged stays.
  const Argb translucent = (seedAt(45) & 0x00FFFFFFu) | 0x80000000u;
  EXPECT_EQ(seededColorScheme(false, translucent).get(Role::primary), translucent);
}

TEST(SeededSchemeTest, SoftAndMonochromeTakeTheStandardPrimary) {
  const Argb seed = 0xFF6750A4u;
  for (SchemeStyle style : {SchemeStyle::soft, SchemeStyle::monochrome}) {
    for (bool dark : {false, true}) {
      const Scheme s = seededColorScheme(dark, seed, style);
      // Built from the same seed, brightness and style, this is the reference: for these two
      // styles the accent roles must equal it exactly, with no adjustment toward the seed.
      const DynamicScheme standard = dynamicSchemeFor(Hct::fromArgb(seed), dark, style);
      EXPECT_EQ(s.get(Role::primary), standard.color(Role::primary));
      EXPECT_EQ(s.get(Role::onPrimary), standard.color(Role::onPrimary));
      EXPECT_EQ(s.get(Role::secondary), standard.color(Role::secondary));
    }
  }
  const Scheme mono = seededColorScheme(false, seed, SchemeStyle::monochrome);
  EXPECT_EQ(mono.get(Role::primary), 0xFF000000u);
}

TEST(SeededSchemeTest, ContainersAndTextFollowTheStandardTones) {
  const Scheme light = seededColorScheme(false, 0xFF6750A4u);
  const Scheme dark = seededColorScheme(true, 0xFF6750A4u);
  EXPECT_NEAR(toneOf(*light.get(Role::primaryContainer)), 90, 0.5);
  EXPECT_NEAR(toneOf(*light.get(Role::onPrimaryContainer)), 30, 0.5);
  EXPECT_NEAR(toneOf(*dark.get(Role::primaryContainer)), 30, 0.5);
  EXPECT_NEAR(toneOf(*dark.get(Role::onSurface)), 97, 0.5);
  EXPECT_NEAR(toneOf(*light.get(Role::onSurface)), 10, 0.5);
  EXPECT_NEAR(toneOf(*light.get(Role::surface)), 98, 0.5);
  EXPECT_NEAR(toneOf(*dark.get(Role::surface)), 6, 0.5);
  EXPECT_NEAR(toneOf(*light.get(Role::error)), 40, 0.5);
  EXPECT_NEAR(toneOf(*dark.get(Role::errorContainer)), 30, 0.5);
  // Tests the contrast between text and container from their tones alone, so it holds whatever
  // their hues are.
  EXPECT_GE(ratioOfTones(toneOf(*light.get(Role::onSecondaryContainer)),
                         toneOf(*light.get(Role::secondaryContainer))),
            4.4);
}

TEST(SeededSchemeTest, OtherBrightnessOfTheSameSeedReusesPalettes) {
  const Hct source = Hct::fromArgb(0xFF2196F3u);
  // These two differ in both brightness and style and still must have equal palettes, while the
  // soft style must not share them.
  const DynamicScheme a = dynamicSchemeFor(source, false, SchemeStyle::vivid);
  const DynamicScheme b = dynamicSchemeFor(source, true, SchemeStyle::tinted);  // same variant
  EXPECT_EQ(a.palettes(), b.palettes());
  const DynamicScheme c = dynamicSchemeFor(source, true, SchemeStyle::soft);
  EXPECT_NE(b.palettes(), c.palettes());
  // Another seed asked for in between (a swatch, the system colour) keeps them too.
  const DynamicScheme other =
      dynamicSchemeFor(Hct::fromArgb(0xFFE91E63u), false, SchemeStyle::vivid);
  EXPECT_NE(other.palettes(), a.palettes());
  // Asks for the first seed again after another one, so keeping only the palettes of the latest
  // seed would not be enough.
  EXPECT_EQ(dynamicSchemeFor(source, true, SchemeStyle::vivid).palettes(), a.palettes());
}

TEST(PureBlackTest, DarkSurfacesGoBlackAndTheLadderKeepsItsSteps) {
  const Scheme light = seededColorScheme(false, 0xFF0F6B57u);
  // The switch has no effect on a light scheme, and a dark scheme stays equal when the switch is
  // off.
  EXPECT_EQ(toPureBlack(light, true), light);
  const Scheme dark = seededColorScheme(true, 0xFF0F6B57u);
  EXPECT_EQ(toPureBlack(dark, false), dark);
  const Scheme black = toPureBlack(dark, true);
  // The containers drop by the tone the surface had. With a surface near 6, the tones 15 and 27
  // become about 9 and 21, so the step of 12 between them stays.
  const double d = toneOf(*dark.get(Role::surface));
  for (Role role : {Role::surface, Role::surfaceDim, Role::surfaceContainerLowest}) {
    EXPECT_EQ(black.get(role), 0xFF000000u) << roleName(role);
  }
  EXPECT_NEAR(toneOf(*black.get(Role::surfaceContainer)), 15 - d, 0.6);
  EXPECT_NEAR(toneOf(*black.get(Role::surfaceContainerHighest)), 27 - d, 0.6);
  // Accent colours are not darkened along with the surfaces.
  EXPECT_EQ(black.get(Role::primary), dark.get(Role::primary));
}

}  // namespace
}  // namespace tw::ui::color
