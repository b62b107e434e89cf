/*
 * Pins which number lands in which slot of the float block that describes one glass pane. The
 * capture numbers come from a chain: placeCapture fits the request, layoutBands gives it a slot in
 * an image, and captureFloats packs the result. The look's numbers start at kGlassLookOffset, so
 * tests that call lookFloats subtract that offset and keep the slot numbers of the whole block.
 * Corner curves and goo are also checked as arrays of their own. The last test reads finished
 * blocks back as a set of parts and picks a shader build from such sets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "ui/geometry/superellipse_octant.h"
#include "ui/glass/glass_material.h"
#include "ui/glass/glass_placement.h"
#include "ui/glass/glass_uniforms.h"

namespace tw::ui {
namespace {

// A test that starts here changes just what it checks, and the other slots show the defaults.
// WorkedExampleBlock relies on that: the 60, 1.5 and 1.3 it expects in slots 85, 86 and 93 are not
// set anywhere in the test.
PaneLook plainLook(QRectF rect) {
  PaneLook look;
  look.rect = rect;
  look.style = LiquidGlassStyle{};
  return look;
}

TEST(GlassUniforms, WorkedExampleBlock) {
  const QRectF rect(100, 50, 200, 100);
  const auto placed = placeCapture(
      [&] {
        CaptureRequest q;
        q.rect = rect;
        return q;
      }(),
      QRectF(0, 0, 4000, 4000), 2, std::nullopt);
  ASSERT_TRUE(placed);
  const BandLayout bands = layoutBands({placed->placement});
  const auto capture =
      captureFloats(samplingFloats(placed->placement, bands.slotRects[0], rect, {}), 2, 1,
                    placed->placement.texelBlur, std::nullopt, 0, GlassColor{});
  PaneLook look = plainLook(rect);
  look.radius = CornerRadii::all(20);
  const GlassFloatBlock f = glassFloatBlock(bands.image, rect, capture, look);
  // The image is 224 by 128, and the pane's origin (100, 50) appears negated. The -10, -10 fits a
  // capture reaching 10 past the pane on each side: 200 + 2 * 10 = 220 wide and 100 + 2 * 10 = 120
  // high. The sampling limits 0.5 and 219.5, 119.5 then lie half a texel inside its edges.
  const std::array<double, 16> head{224, 128, -100, -50, 1,     1,     -10, -10,
                                    1,   1,   0.5,  0.5, 219.5, 119.5, 0.5, 2.5};
  EXPECT_TRUE(std::equal(head.begin(), head.end(), f.begin()));
  EXPECT_EQ(f[29], 200);
  EXPECT_EQ(f[30], 100);
  EXPECT_EQ(f[31], 20);   // bezel
  EXPECT_EQ(f[32], 2.5);  // blur
  EXPECT_EQ(f[33], 20);
  EXPECT_EQ(f[85], 60);
  EXPECT_EQ(f[86], 1.5);
  EXPECT_EQ(f[93], 1.3);
  EXPECT_EQ(f[99], 1.0);  // no-glow radius
  // With neither goo nor rim set, the whole tail stays zero. Slot 108 is the goo mark, which
  // GooFloats expects to be 2 once a goo is attached.
  for (size_t i = 109; i < kGlassFloatCount; ++i) EXPECT_EQ(f[i], 0) << i;
  EXPECT_EQ(f[108], 0);
}

TEST(GlassUniforms, StyleSlots) {
  PaneLook look = plainLook({0, 0, 80, 40});
  // A reference, so the later change to shadeEnd reaches look itself.
  LiquidGlassStyle& s = look.style;
  s.tint = {0.1, 0.2, 0.3, 0.4};
  s.tone = -0.4;
  s.shade = 0.25;
  s.sheen = 0.17;
  s.sheenSpread = 1;
  s.sheenHeight = 0.38;
  s.warp = 6.5;
  s.spread = 1.5;
  s.dispersion = 0.045;
  look.glow = {QPointF(10, 20), 28, 0.16, 0.7};
  const auto l = lookFloats(look);
  // Takes a slot number of the whole block and reads it from the shorter look array, which begins
  // at kGlassLookOffset.
  auto at = [&](size_t slot) { return l[slot - kGlassLookOffset]; };
  EXPECT_EQ(at(88), 0.1);
  EXPECT_EQ(at(91), 0.4);
  EXPECT_EQ(at(94), 0.045);
  EXPECT_EQ(at(95), 10);
  EXPECT_EQ(at(96), 20);
  EXPECT_EQ(at(97), 0.16);
  EXPECT_EQ(at(98), -0.4);
  EXPECT_EQ(at(99), 28);
  EXPECT_EQ(at(100), 0.7);
  EXPECT_EQ(at(101), 0.25);
  EXPECT_EQ(at(102), 6.5);
  EXPECT_EQ(at(103), 1.5);
  EXPECT_EQ(at(104), 0.17);
  EXPECT_EQ(at(106), 0.38);
  EXPECT_EQ(at(107), 0.25);  // shadeEnd unset sends shade twice
  // The array l was filled before this change, so the look has to be converted again. Slot 107 now
  // follows shadeEnd instead of repeating the shade of 0.25.
  s.shadeEnd = 0.75;
  EXPECT_EQ(lookFloats(look)[107 - kGlassLookOffset], 0.75);
}

TEST(GlassUniforms, CornerCurves) {
  const auto zero = cornerCurves({200, 100}, CornerRadii{});
  for (double v : zero) EXPECT_EQ(v, 0);
  // Each corner owns 12 numbers, so the four begin at 0, 12, 24 and 36. A radius of 0.001 counts
  // as no corner at all: its 12 numbers are zero, just like those of the corner with radius 0.
  const auto curves = cornerCurves({200, 100}, {20, 0, 0.001, 30});
  // A corner is two octants, one fitted to half the width (200 / 2 = 100) and one to half the
  // height (100 / 2 = 50). Both sets of n, joint and radius come first, and the two centres
  // follow.
  const auto h = *superellipseOctant(100, 20), v = *superellipseOctant(50, 20);
  const std::array<double, 12> first{h.n,          h.joint.x(),  h.joint.y(),  h.radius,
                                     v.n,          v.joint.x(),  v.joint.y(),  v.radius,
                                     h.center.x(), h.center.y(), v.center.x(), v.center.y()};
  EXPECT_TRUE(std::equal(first.begin(), first.end(), curves.begin()));
  for (size_t i = 12; i < 36; ++i) EXPECT_EQ(curves[i], 0) << i;
  EXPECT_EQ(curves[36], superellipseOctant(100, 30)->n);
}

TEST(GlassUniforms, GooFloats) {
  LiquidGlassGoo goo;
  // One pill more than there is room for. A pill takes four numbers, centre then half size, so the
  // first gives 20, 10, 20, 10 and the sixth starts at 5 * 4 = 20 with centre x 250 + 40 / 2 =
  // 270. The seventh gets no slots, yet the count in slot 24 still says 7.
  for (int i = 0; i < 7; ++i) goo.pills.push_back(QRectF(i * 50, 0, 40, 20));
  // Six pills have five joints between them, so 1 to 5 are kept and the 6 is dropped. Slot 30
  // right after them belongs to blend.
  goo.joints = {1, 2, 3, 4, 5, 6};
  goo.blend = 0.5;
  const auto f = gooUniforms(goo);
  EXPECT_EQ(f[0], 20);
  EXPECT_EQ(f[1], 10);
  EXPECT_EQ(f[2], 20);
  EXPECT_EQ(f[3], 10);
  EXPECT_EQ(f[20], 270);  // sixth pill's centre x
  EXPECT_EQ(f[24], 7);
  EXPECT_EQ((std::array<double, 5>{f[25], f[26], f[27], f[28], f[29]}),
            (std::array<double, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(f[30], 0.5);
  EXPECT_EQ(f[31], 0);
  // The first pill is 40 by 20, so its curve is fitted to a half width of 20 with a radius of 10,
  // half its height. The centres begin at 56 = 32 + 6 * 4, after room for four numbers from each
  // of six pills.
  const auto fit = *superellipseOctant(20, 10);
  EXPECT_EQ(f[32], fit.n);
  EXPECT_EQ(f[56], fit.center.x());

  LiquidGlassGoo one;
  one.pills = {QRectF(0, 0, 30, 30)};
  // A lone pill has no neighbour to join, so its 9 must not reach the array.
  one.joints = {9};
  const auto g = gooUniforms(one);
  EXPECT_EQ(g[24], 1);
  for (size_t i = 25; i < 30; ++i) EXPECT_EQ(g[i], 0);

  PaneLook look = plainLook({0, 0, 300, 20});
  // The look keeps a pointer, so the goo has to outlive each use of the look.
  look.goo = &goo;
  const auto l = lookFloats(look);
  EXPECT_EQ(l[108 - kGlassLookOffset], 2);
  EXPECT_EQ(l[213 - kGlassLookOffset], 20);
}

TEST(GlassUniforms, RimFloats) {
  PaneLook look = plainLook({0, 0, 200, 100});
  look.radius = CornerRadii::all(20);
  look.rim = LiquidGlassRim{0.25, 0.15, 0.09, 0.16};
  const auto l = lookFloats(look);
  // Points into l, which must stay alive while rim is read. The entries checked below run up to
  // rim[39], slot 212, directly before the goo value that GooFloats reads at 213.
  const double* rim = l.data() + (173 - kGlassLookOffset);
  EXPECT_EQ(rim[0], 0);
  EXPECT_DOUBLE_EQ(rim[7], std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(rim[8], 0.16);
  EXPECT_EQ(rim[15], 0);
  // Depths rise by a third up to 1 and by two thirds from there to 5. The last three entries
  // repeat 5 and carry a light of 0. Depths are compared with a tolerance because the thirds are
  // not exact in binary.
  const std::array<double, 12> depths{1.0 / 3,  2.0 / 3,  1, 5.0 / 3, 7.0 / 3, 3,
                                      11.0 / 3, 13.0 / 3, 5, 5,       5,       5};
  const std::array<double, 12> lights{1.0,   0.7,   0.47,  0.18, 0.12, 0.085,
                                      0.065, 0.045, 0.035, 0,    0,    0};
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_NEAR(rim[16 + i], depths[i], 1e-12) << i;
    EXPECT_EQ(rim[28 + i], lights[i]) << i;
  }
}

// A pane runs a build without the parts its floats leave unused, and never one without a part
// it uses.
TEST(GlassUniforms, ThePartsAPaneUsesPickItsBuild) {
  // One change to a plain look, and the exact set of parts it should need. The goo flag is
  // separate because glassPartsOf takes it as an argument of its own.
  struct Case {
    const char* what;
    std::function<void(PaneLook&)> change;
    bool goo;
    unsigned parts;
  };
  // Declared outside the loop because a case stores its address in the look. It is empty, and
  // still the pane must get the goo part.
  const LiquidGlassGoo goo;
  const std::vector<Case> cases = {
      {"plain", [](PaneLook&) {}, false, 0},
      {"rim",
       [](PaneLook& l) {
         l.rim = LiquidGlassRim{0.3, 0.1, 0.05, 0.2};
       },
       false, kGlassShine},
      {"halo", [](PaneLook&) {}, false, kGlassExtras},  // the capture floats carry the halo
      {"dispersion", [](PaneLook& l) { l.style.dispersion = 0.4; }, false, kGlassExtras},
      {"warp", [](PaneLook& l) { l.style.warp = -2; }, false, kGlassExtras},
      {"spread", [](PaneLook& l) { l.style.spread = 3; }, false, kGlassExtras},
      {"glow", [](PaneLook& l) { l.glow.strength = 0.16; }, false, kGlassExtras},
      {"goo", [&goo](PaneLook& l) { l.goo = &goo; }, true, kGlassGoo},
  };
  // Parts must match exactly: a missing bit would lose something the pane draws, and an extra one
  // would pick a larger build than needed. The warp case uses -2, so a check for values above zero
  // would not do.
  for (const Case& c : cases) {
    PaneLook look = plainLook(QRectF(0, 0, 200, 60));
    look.style.sheen = 0.17;  // sheen, tone and shade are in every build
    look.style.tone = 0.4;
    look.style.shade = 0.25;
    c.change(look);
    CaptureFloats capture{};
    // The halo has no field in the look here, so this case is picked out by name and written
    // straight into the capture. The std::string makes the comparison one of text and not of
    // pointers.
    if (std::string(c.what) == "halo") capture[18] = 0.72;
    const GlassFloatBlock block = glassFloatBlock(QSize(256, 128), look.rect, capture, look);
    std::array<float, kGlassFloatCount> floats{};
    for (size_t i = 0; i < kGlassFloatCount; ++i) floats[i] = static_cast<float>(block[i]);
    EXPECT_EQ(glassPartsOf(floats, c.goo), c.parts) << c.what;
  }

  // The builds on hand: each request gets the smallest that keeps what it asks for.
  GlassShaders shaders{"v", "all"};
  // Builds are indexed by their set of parts, and those not filled in count as absent. Goo alone
  // therefore gets the goo and shine build, while goo with extras fits none of these and falls
  // back to the full one.
  shaders.builds[kGlassGoo | kGlassShine] = "goo";
  shaders.builds[kGlassShine | kGlassExtras] = "rim";
  shaders.builds[kGlassShine] = "rim lean";
  shaders.builds[kGlassExtras] = "box";
  shaders.builds[0] = "box lean";
  const std::vector<std::pair<unsigned, QString>> picks = {{0, "box lean"},
                                                           {kGlassShine, "rim lean"},
                                                           {kGlassExtras, "box"},
                                                           {kGlassShine | kGlassExtras, "rim"},
                                                           {kGlassGoo, "goo"},
                                                           {kGlassGoo | kGlassShine, "goo"},
                                                           {kGlassGoo | kGlassExtras, "all"},
                                                           {kGlassAllParts, "all"}};
  for (const auto& [parts, build] : picks) EXPECT_EQ(shaders.build(parts), build) << parts;
  // Ties matter here. Without the leanest build, both the shine build and the extras build add one
  // part, and shine wins. Once that is gone too, a request for shine takes shine with extras
  // before shine with goo.
  shaders.builds[0].clear();
  EXPECT_EQ(shaders.build(0), QStringLiteral("rim lean")) << "a missing build leaves a larger one";
  shaders.builds[kGlassShine].clear();
  EXPECT_EQ(shaders.build(0), QStringLiteral("box"));
  EXPECT_EQ(shaders.build(kGlassShine), QStringLiteral("rim"));
  const GlassShaders only{"v", "f"};
  EXPECT_EQ(only.build(0), QStringLiteral("f")) << "only the full build";
}

}  // namespace
}  // namespace tw::ui
