/*
 * Checks the numbers behind the glass styles without a window or a renderer. Small colour schemes
 * go into the preset functions, and the resulting style values are compared with fixed figures or
 * with each other. The same presets then feed scaling, interpolation, equality and hashing, where
 * an absent shadeEnd has to be told apart from one equal to shade. The dark tint goes through a
 * cache that outlives a single call, so its test works from the current size and not from an empty
 * cache.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/glass/liquid_glass_style.h"
#include "ui/theme/color/color_extensions.h"

namespace tw::ui {
namespace {

// Sets just three roles, so a lookup of another one, such as shadow, takes its fallback. The
// container colour is a parameter because the dark tint is derived from it.
color::Scheme scheme(bool dark, color::Argb surfaceContainer = 0xFF202428) {
  color::Scheme s;
  s.dark = dark;
  s.set(color::Role::surface, 0xFF101214);
  s.set(color::Role::surfaceContainer, surfaceContainer);
  s.set(color::Role::surfaceBright, 0xFFF8F8FA);
  return s;
}

TEST(GlassOptics, PresetsCarryTheirTableValues) {
  const auto light = scheme(false), dark = scheme(true);
  const LiquidGlassStyle regular = LiquidGlassStyle::regular(light);
  EXPECT_EQ(regular.tint, GlassColor::fromArgb(0x8AFDFDFD));
  EXPECT_DOUBLE_EQ(regular.saturation, 2.08);
  EXPECT_EQ(regular.shadeEnd, 0.75);
  EXPECT_DOUBLE_EQ(LiquidGlassStyle::regular(dark).saturation, 2.84);
  EXPECT_DOUBLE_EQ(LiquidGlassStyle::regular(dark).tint.a, 0.62);
  EXPECT_DOUBLE_EQ(LiquidGlassStyle::regular(dark).tone, -0.4);

  const LiquidGlassStyle pill = LiquidGlassStyle::pill(light);
  EXPECT_DOUBLE_EQ(pill.haloWeight, 0.72);
  EXPECT_DOUBLE_EQ(pill.haloBlur, 15.6);
  EXPECT_DOUBLE_EQ(pill.blur, 0);
  EXPECT_FALSE(pill.shadeEnd.has_value());
  EXPECT_DOUBLE_EQ(LiquidGlassStyle::pill(dark).rimLight, 0.35);

  const LiquidGlassStyle menu = LiquidGlassStyle::menu(light);
  EXPECT_EQ(menu.tint, GlassColor::fromArgb(0xFFF8F8FA).withAlpha(0.55));
  EXPECT_DOUBLE_EQ(LiquidGlassStyle::menu(dark).brightness, 1.8);
  EXPECT_DOUBLE_EQ(LiquidGlassStyle::menu(dark).tone, -0.53);

  const LiquidGlassStyle lens = LiquidGlassStyle::lens(dark);
  EXPECT_DOUBLE_EQ(lens.refraction, -4.3);
  EXPECT_DOUBLE_EQ(lens.warp, 6.5);
  EXPECT_DOUBLE_EQ(lens.brightness, 1.33);
  EXPECT_DOUBLE_EQ(LiquidGlassStyle::lensContent(light).spread, 2.5);

  const LiquidGlassStyle tinted = LiquidGlassStyle::tinted(dark, GlassColor::fromArgb(0xFF3366CC));
  EXPECT_DOUBLE_EQ(tinted.tint.a, 0.82);
  EXPECT_EQ(tinted.shadeEnd, 0.73);
  EXPECT_DOUBLE_EQ(tinted.shade, 0);
}

TEST(GlassOptics, MenuWithoutSurfaceBrightUsesSurface) {
  color::Scheme s = scheme(false);
  s.unset(color::Role::surfaceBright);
  // The fallback replaces the colour alone; the menu's own alpha of 0.55 still applies.
  EXPECT_EQ(LiquidGlassStyle::menu(s).tint, GlassColor::fromArgb(0xFF101214).withAlpha(0.55));
}

TEST(GlassOptics, AlertIsMenuWithBlur16) {
  const auto s = scheme(true);
  const LiquidGlassStyle alert = LiquidGlassStyle::alert(s);
  EXPECT_DOUBLE_EQ(alert.blur, 16);
  // The argument of copyWith() is the blur, so this also pins the menu's blur at 12 and shows that
  // the two styles differ in nothing else.
  EXPECT_EQ(alert.copyWith(12), LiquidGlassStyle::menu(s));
  EXPECT_EQ(LiquidGlassStyle::alert(s), alert);
}

TEST(GlassOptics, ScaleByZeroKeepsWidthsAndSheen) {
  const LiquidGlassStyle s = LiquidGlassStyle::regular(scheme(false)).scale(0);
  // Only the alpha goes to zero; the tint keeps its red, green and blue.
  EXPECT_EQ(s.tint, GlassColor::fromArgb(0x8AFDFDFD).withAlpha(0));
  for (double v : {s.tone, s.blur, s.refraction, s.rimLight, s.shade}) EXPECT_EQ(v, 0);
  EXPECT_EQ(s.shadeEnd, 0.0);
  // Saturation and brightness are multipliers, so their neutral value is 1, not 0.
  EXPECT_EQ(s.saturation, 1);
  EXPECT_EQ(s.brightness, 1);
  EXPECT_EQ(s.bezel, 20);
  EXPECT_EQ(s.rimWidth, 1.2);
  EXPECT_EQ(s.sheen, 0.17);
  EXPECT_EQ(s.sheenSpread, 1);
  EXPECT_EQ(s.sheenHeight, 0.38);

  const LiquidGlassStyle pill = LiquidGlassStyle::pill(scheme(false)).scale(0);
  EXPECT_EQ(pill.haloWeight, 0);
  EXPECT_EQ(pill.haloBlur, 15.6);
  // Scaling must not give a shadeEnd to a style that has none.
  EXPECT_FALSE(pill.shadeEnd.has_value());
}

TEST(GlassOptics, ScaleClampsItsFactor) {
  for (bool dark : {false, true}) {
    const auto sc = scheme(dark);
    for (const LiquidGlassStyle& p :
         {LiquidGlassStyle::regular(sc), LiquidGlassStyle::pill(sc), LiquidGlassStyle::menu(sc),
          LiquidGlassStyle::lens(sc), LiquidGlassStyle::lensContent(sc)}) {
      // Exact equality, so a factor of 1 must bring no rounding and must leave an absent shadeEnd
      // absent.
      EXPECT_EQ(p.scale(1), p);
      EXPECT_EQ(p.scale(2), p.scale(1));
      EXPECT_EQ(p.scale(-1), p.scale(0));
    }
  }
}

TEST(GlassOptics, LerpAlwaysCarriesShadeEnd) {
  const LiquidGlassStyle pill = LiquidGlassStyle::pill(scheme(false));
  const LiquidGlassStyle self = LiquidGlassStyle::lerp(pill, pill, 0.5);
  // An absent shadeEnd counts as shade here, and the result holds it explicitly. Even a blend of a
  // style with itself therefore compares unequal to that style.
  EXPECT_EQ(self.shadeEnd, pill.shade);
  EXPECT_FALSE(self == pill);

  const LiquidGlassStyle mid = LiquidGlassStyle::lerp(LiquidGlassStyle::regular(scheme(false)),
                                                      LiquidGlassStyle::menu(scheme(false)), 0.5);
  EXPECT_DOUBLE_EQ(mid.shade, 0.125);
  // The regular style ends at 0.75 and the menu counts as 0, so halfway is 0.375.
  EXPECT_DOUBLE_EQ(*mid.shadeEnd, 0.375);
  EXPECT_DOUBLE_EQ(mid.blur, (2.5 + 12) / 2);

  // Not clamped: t = 2 extrapolates.
  EXPECT_DOUBLE_EQ(LiquidGlassStyle::lerp(pill, pill.copyWith(1), 2).blur, 2);
}

TEST(GlassOptics, EqualityTreatsAbsentShadeEndAndNaN) {
  LiquidGlassStyle a = LiquidGlassStyle::pill(scheme(false));
  LiquidGlassStyle b = a;
  b.shadeEnd = a.shade;
  EXPECT_FALSE(a == b);
  EXPECT_EQ(a, LiquidGlassStyle::pill(scheme(false)));
  EXPECT_EQ(a.hash(), LiquidGlassStyle::pill(scheme(false)).hash());
  LiquidGlassStyle n = a;
  n.tone = std::nan("");
  // NaN is unequal to itself, so a style holding one never matches, not even its own copy.
  EXPECT_FALSE(n == n);
}

TEST(GlassOptics, DarkTintIsCachedAndBounded) {
  const auto s = scheme(true, 0xFF223344);
  const GlassColor tint = darkGlassTint(s);
  EXPECT_EQ(tint, GlassColor::fromArgb(color::shiftTone(0xFF223344, 7)));
  const size_t before = darkGlassTintCacheSize();
  darkGlassTint(s);
  EXPECT_EQ(darkGlassTintCacheSize(), before);
  // Each colour is a new key, added until the cache holds nine. The loop relies on the cache being
  // allowed to grow past eight; with a lower bound it would not end.
  for (color::Argb c = 0xFF000010; darkGlassTintCacheSize() <= 8; ++c) {
    darkGlassTint(scheme(true, c));
  }
  ASSERT_EQ(darkGlassTintCacheSize(), 9u);
  // A new key arriving at nine entries empties the cache first, which leaves this entry alone.
  darkGlassTint(scheme(true, 0xFF777777));
  EXPECT_EQ(darkGlassTintCacheSize(), 1u);
}

TEST(GlassOptics, MenuShadowsAndFill) {
  const auto dark = menuShadows(scheme(true), 0.5);
  ASSERT_EQ(dark.size(), 1u);
  EXPECT_NEAR(dark[0].color.a, 0.0885, 1e-12);
  EXPECT_EQ(dark[0].offset, QPointF(0, 8));
  EXPECT_EQ(dark[0].blurRadius, 29);
  // Setting alpha to 1 on both sides compares the colour alone. The scheme has no shadow role, so
  // black is used.
  EXPECT_EQ(dark[0].color.withAlpha(1), GlassColor::black(1));
  color::Scheme withShadow = scheme(false);
  withShadow.set(color::Role::shadow, 0xFF112233);
  EXPECT_EQ(menuShadows(withShadow)[0].color.withAlpha(1), GlassColor::fromArgb(0xFF112233));
  EXPECT_NEAR(menuShadows(withShadow)[0].color.a, 0.118, 1e-12);
  EXPECT_EQ(glassFillOf(scheme(true)), GlassColor::white(0.13));
  EXPECT_EQ(glassFillOf(scheme(false)), GlassColor::black(0.13));
}

}  // namespace
}  // namespace tw::ui
