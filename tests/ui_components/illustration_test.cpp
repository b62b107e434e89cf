/*
 * Checks the entrance poses and the artwork of the empty-state illustrations as pure functions of
 * progress and kind, without drawing anything. The poses are sampled mainly at 0 and 1, the start
 * and the end of an entrance. The artwork is checked against the glyph catalog and the unit square
 * that the shape paths fill.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "ui/feedback/illustration_pose.h"
#include "ui/feedback/illustration_shapes.h"
#include "ui/glyph/glyph_catalog.h"

namespace tw::ui {
namespace {

using E = IllustrationEntrance;
using A = IllustrationAccent;

TEST(IllustrationPoseTest, EveryEntranceEndsInTheRestPose) {
  // All three entrances must end alike, since the finished picture may not depend on how it came
  // in. At rest every factor is 1, and rotation, glyph offset and accent angle are 0.
  for (E e : {E::spin, E::morph, E::orbit}) {
    const IllustrationPose p = illustrationPoseAt(e, 1);
    for (const ShapePose& s : {p.back, p.front}) {
      EXPECT_NEAR(s.opacity, 1, 1e-9);
      EXPECT_NEAR(s.morph, 1, 1e-9);
      EXPECT_NEAR(s.scale, 1, 1e-9);
      EXPECT_NEAR(s.rotation, 0, 1e-9);
    }
    EXPECT_NEAR(p.glyph.fill, 1, 1e-9);
    EXPECT_NEAR(p.glyph.opacity, 1, 1e-9);
    EXPECT_NEAR(p.glyph.offset, 0, 1e-9);
    EXPECT_NEAR(p.glyph.scale, 1, 1e-9);
    for (A a : {A::blob, A::dot, A::ring}) {
      const AccentPose ap = illustrationAccentAt(e, a, 1);
      EXPECT_NEAR(ap.distance, 1, 1e-9);
      EXPECT_NEAR(ap.scale, 1, 1e-9);
      EXPECT_NEAR(ap.angleOffset, 0, 1e-9);
    }
  }
}

TEST(IllustrationPoseTest, EntrancesStartFromTheirOwnPoses) {
  const IllustrationPose orbit = illustrationPoseAt(E::orbit, 0);
  EXPECT_EQ(orbit.back.opacity, 0);
  EXPECT_EQ(orbit.glyph.scale, 0);
  for (A a : {A::blob, A::dot, A::ring}) EXPECT_EQ(illustrationAccentAt(E::orbit, a, 0).scale, 0);
  // The blob starts -0.7 * 180 = -126 degrees away from its resting angle and swings in to 0.
  EXPECT_NEAR(illustrationAccentAt(E::orbit, A::blob, 0).angleOffset, -0.7 * std::numbers::pi,
              1e-9);

  const IllustrationPose morph = illustrationPoseAt(E::morph, 0);
  EXPECT_EQ(morph.back.morph, 0);
  EXPECT_EQ(morph.front.morph, 0);
  EXPECT_NEAR(morph.front.rotation, std::numbers::pi / 2, 1e-9);
  EXPECT_NEAR(morph.glyph.offset, 0.14, 1e-9);

  const IllustrationPose spin = illustrationPoseAt(E::spin, 0);
  EXPECT_NEAR(spin.front.scale, 0.6, 1e-9);
  EXPECT_NEAR(spin.front.rotation, -std::numbers::pi / 3, 1e-9);
  EXPECT_EQ(spin.glyph.opacity, 0);
  // The dot of the morph entrance starts before the blob (its start is later for lower indices).
  EXPECT_GT(illustrationAccentAt(E::morph, A::ring, 0.6).scale,
            illustrationAccentAt(E::morph, A::blob, 0.6).scale);
}

TEST(IllustrationArtTest, EveryKindHasAShapeAndACatalogGlyph) {
  // The cast relies on the kinds being numbered from 0 without gaps up to kIllustrationKinds. A
  // new kind is covered once that count includes it.
  for (int k = 0; k < kIllustrationKinds; ++k) {
    const IllustrationArt art = illustrationArt(static_cast<NullStatusIllustration>(k));
    EXPECT_NE(glyphNamed(QString::fromLatin1(art.glyph)), nullptr) << k;
    const QRectF b = illustrationShapePath(art.shape).boundingRect();
    // The longer side has to fill the unit square to within 0.02, and the next check keeps the
    // path inside it with 0.01 to spare on each side, so shapes can be scaled alike.
    EXPECT_NEAR(std::max(b.width(), b.height()), 1, 0.02) << k;
    EXPECT_TRUE(QRectF(-0.01, -0.01, 1.02, 1.02).contains(b)) << k;
  }
  // The names are compared as text, because two equal literals need not share an address.
  EXPECT_STREQ(illustrationArt(NullStatusIllustration::ntp).glyph,
               illustrationArt(NullStatusIllustration::requests).glyph);
  EXPECT_TRUE(glyphNamed("list")->mirrored);
  // At morph 0 every shape is the circle.
  const QRectF circle = illustrationShapePath(IllustrationShape::flower, 0).boundingRect();
  EXPECT_NEAR(circle.width(), 1, 0.01);
  EXPECT_NEAR(circle.center().x(), 0.5, 0.01);
}

}  // namespace
}  // namespace tw::ui
