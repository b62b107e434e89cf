// GlyphIcon and AnimatedGlyph in QML: sizing, mirroring by the glyph's own flag, the fill and
// swell.
#include <gtest/gtest.h>

#include <QQmlProperty>

#include "support/view_fixture.h"

namespace tw {
namespace {

// The list icon sets no size and so shows the default of 24, while check asks for 20. The sidebar
// icon takes its picture from a value.
constexpr char kIcons[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "Row {\n"
    "  GlyphIcon { objectName: 'list'; name: 'list' }\n"
    "  GlyphIcon { objectName: 'check'; name: 'check'; size: 20 }\n"
    "  GlyphIcon { objectName: 'sidebar'; name: 'sidebar'; value: 1 }\n"
    "}\n";

TEST(GlyphIconView, OnlyGlyphsThatSaySoMirrorAndOnlyInRightToLeft) {
  for (bool rtl : {false, true}) {
    // A new fixture for each direction, set before loading, so the icons are created in that
    // direction and nothing carries over from the first pass.
    test::ViewFixture f;
    f.setRightToLeft(rtl);
    ASSERT_TRUE(f.load(kIcons));
    f.settle();
    EXPECT_EQ(f.find("list")->property("flipped").toBool(), rtl);
    EXPECT_EQ(f.find("sidebar")->property("flipped").toBool(), rtl);
    // The counterpart to the two above: a glyph without the mirrored flag stays as it is even from
    // right to left.
    EXPECT_FALSE(f.find("check")->property("flipped").toBool());
    EXPECT_EQ(f.find("list")->width(), 24);
    EXPECT_EQ(f.find("check")->width(), 20);
    f.screenshot("glyph-icons");
  }
}

TEST(GlyphIconView, AnIconThemeGivesWhatTheIconLeavesUnset) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load(
      "import QtQuick\nimport Tarnwick.Ui\n"
      "Row { IconTheme.size: 20; IconTheme.opacity: 0.5; IconTheme.color: '#ff0000'\n"
      "  GlyphIcon { objectName: 'themed'; name: 'check' }\n"
      "  Item { IconTheme.fill: 1; width: 30; height: 30\n"
      "    GlyphIcon { objectName: 'own'; name: 'check'; size: 30; color: '#0000ff' } } }\n"));
  f.settle();
  QQuickItem* themed = f.find("themed");
  EXPECT_EQ(themed->width(), 20);
  // No theme above this icon sets a fill, so it stays at 0. The inner theme applies only to what
  // lies inside its Item.
  EXPECT_EQ(themed->property("fill").toDouble(), 0);
  // The colour is read from the icon's first child, where the theme's opacity has already been
  // worked into the alpha: 1 * 0.5 = 0.5. Adding an item ahead of that child would break this
  // lookup.
  QQuickItem* canvas = themed->childItems().value(0);
  ASSERT_TRUE(canvas);
  const QColor painted = canvas->property("color").value<QColor>();
  EXPECT_EQ(painted.red(), 255);
  EXPECT_NEAR(painted.alphaF(), 0.5, 0.01) << "half the alpha of its colour";
  QQuickItem* own = f.find("own");
  // The icon's own size and colour win over the outer theme's 20 and red. Only the fill, which it
  // leaves unset, comes from a theme.
  EXPECT_EQ(own->width(), 30);
  EXPECT_EQ(own->property("fill").toDouble(), 1) << "the nearer theme's fill";
  EXPECT_EQ(own->childItems().value(0)->property("color").value<QColor>().blue(), 255);
}

TEST(GlyphIconView, AnUnknownNameFailsLoudly) {
  test::ViewFixture f;
  ASSERT_TRUE(f.load("import QtQuick\nimport Tarnwick.Ui\nGlyphIcon { name: 'nothing' }\n"));
  f.settle();
  const QStringList warnings = f.warnings().take();
  // The count matters as well as the text: a warning repeated for the same icon would fail here.
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains("glyph 'nothing' is not available in this build"));
}

TEST(AnimatedGlyphView, FillsAndSwellsOnceWhenTurnedActive) {
  test::ViewFixture f;
  // The alias lets the test switch the first glyph from the root. The second is active from its
  // creation, which must count as a state and not as a change to animate.
  QQuickItem* root = f.load(
      "import QtQuick\nimport Tarnwick.Ui\n"
      "Row { property alias on: a.active\n"
      "  AnimatedGlyph { id: a; objectName: 'a'; name: 'clock' }\n"
      "  AnimatedGlyph { objectName: 'b'; name: 'clock'; active: true } }\n");
  ASSERT_TRUE(root);
  f.settle();
  QQuickItem* a = f.find("a");
  EXPECT_EQ(a->property("fill").toDouble(), 0);
  // A frame later too: nothing runs from empty towards full.
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_EQ(f.find("b")->property("fill").toDouble(), 1) << "created active: filled at once";
    EXPECT_EQ(f.find("b")->property("swell").toDouble(), 1);
    f.advance(std::chrono::milliseconds(16));
  }

  root->setProperty("on", true);
  // About half way through the fill, and the swell is near its peak of 1.1. The fill gets a wide
  // range because only its being under way matters.
  f.advance(std::chrono::milliseconds(175));
  const double midFill = a->property("fill").toDouble();
  EXPECT_GT(midFill, 0.3);
  EXPECT_LT(midFill, 0.7);
  EXPECT_NEAR(a->property("swell").toDouble(), 1.1, 0.01);
  // Turning it off and on again inside the swell does not restart the swell.
  root->setProperty("on", false);
  // No time passes between off and on, so both changes fall inside the running swell.
  root->setProperty("on", true);
  // Now 405 ms after the first switch but only 230 ms after the second. A restarted swell would be
  // just 55 ms past the point where 1.1 was measured, while the first one is back at exactly 1.
  f.advance(std::chrono::milliseconds(230));
  EXPECT_EQ(a->property("swell").toDouble(), 1);
  // The fill gets longer than the swell, since switching off and on may have turned it back for a
  // moment.
  f.advance(std::chrono::milliseconds(400));
  EXPECT_EQ(a->property("fill").toDouble(), 1);

  root->setProperty("on", false);
  f.advance(std::chrono::milliseconds(400));
  EXPECT_EQ(a->property("fill").toDouble(), 0);
  EXPECT_EQ(a->property("swell").toDouble(), 1) << "no swell on the way out";
}

}  // namespace
}  // namespace tw
