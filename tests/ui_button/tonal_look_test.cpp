// The tonal button look under its theme, a goo surface and a group's mark; the hover mark's
// motion on virtual time.
#include <gtest/gtest.h>

#include <chrono>

#include "ui/button/hover_mark_motion.h"
#include "ui/button/tonal_button_look.h"
#include "ui/button/tonal_button_size.h"
#include "ui/motion/manual_frame_clock.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;

// Four different colours, so a look that takes the wrong one cannot compare equal.
const TonalColors kColors{QColor(20, 20, 20), QColor(0, 100, 200), QColor(255, 255, 255),
                          QColor(240, 240, 240)};

// Replaces the alpha on a copy; going through setAlphaF gives the expected colour QColor's own
// rounding, which an exact comparison needs.
QColor faded(QColor c, double a) {
  c.setAlphaF(a);
  return c;
}

TEST(TonalButtonSize, SidesAndIcons) {
  struct Row {
    TonalButtonSize size;
    double side, icon;
    const char* text;
  } rows[] = {{TonalButtonSize::bar, 44, 24, "TonalButtonSize.bar"},
              {TonalButtonSize::docked, 48, 24, "TonalButtonSize.docked"},
              {TonalButtonSize::section, 36, 20, "TonalButtonSize.section"},
              {TonalButtonSize::compact, 32, 20, "TonalButtonSize.compact"}};
  // The sides and icon sizes are compared exactly, and the text carries the enum's name as well as
  // the value's.
  for (const Row& r : rows) {
    EXPECT_EQ(tonalButtonSide(r.size), r.side);
    EXPECT_EQ(tonalButtonIconSize(r.size), r.icon);
    EXPECT_EQ(enumText(r.size), r.text);
  }
}

TEST(TonalButtonLook, BackedIgnoresGlassAndGoo) {
  for (bool glass : {false, true})
    for (bool goo : {false, true}) {
      // The values are positional: backed, glass, size, goo, and a last flag that is set only in
      // the test that expects a hover slot.
      const TonalThemeContext c{true, glass, TonalButtonSize::section, goo, false};
      EXPECT_FALSE(tonalGlassy(c));
      for (auto kind : {TonalButtonKind::icon, TonalButtonKind::filled}) {
        // The two flags are disabled, then selected. Even a selected or filled button draws no
        // background of its own here and keeps the plain foreground.
        const auto look = tonalButtonLook(c, kind, false, true, kColors);
        EXPECT_EQ(look.background, QColor(Qt::transparent));
        EXPECT_EQ(look.foreground, kColors.onSurface);
        EXPECT_EQ(look.glass, TonalGlass::none);
        EXPECT_FALSE(look.gooPane);
        EXPECT_EQ(look.side, 36);
      }
    }
}

TEST(TonalButtonLook, GlassInsideGooBecomesGooPills) {
  // Glass and goo are both on: the button is not glassy itself, and an icon button hands its shape
  // to the goo pane instead.
  const TonalThemeContext c{false, true, TonalButtonSize::bar, true, false};
  EXPECT_FALSE(tonalGlassy(c));
  const auto icon = tonalButtonLook(c, TonalButtonKind::icon, false, false, kColors);
  EXPECT_TRUE(icon.gooPane);
  EXPECT_EQ(icon.glass, TonalGlass::none);
  EXPECT_EQ(icon.background, QColor(Qt::transparent));
  // A filled button keeps the platform's own filled background.
  const auto filled = tonalButtonLook(c, TonalButtonKind::filled, false, false, kColors);
  EXPECT_FALSE(filled.gooPane);
  EXPECT_EQ(filled.background, kColors.primary);
  EXPECT_EQ(filled.foreground, kColors.onPrimary);
}

TEST(TonalButtonLook, GlassPresetsFollowSelectionAndDisabling) {
  const TonalThemeContext c{false, true, TonalButtonSize::bar, false, false};
  EXPECT_TRUE(tonalGlassy(c));
  EXPECT_EQ(tonalButtonLook(c, TonalButtonKind::icon, false, false, kColors).glass,
            TonalGlass::regular);
  EXPECT_EQ(tonalButtonLook(c, TonalButtonKind::icon, false, true, kColors).glass,
            TonalGlass::tinted);
  EXPECT_EQ(tonalButtonLook(c, TonalButtonKind::filled, false, false, kColors).glass,
            TonalGlass::tinted);
  // Disabling wins over the filled kind: the tinted glass falls back to regular and only the
  // foreground fades.
  const auto disabled = tonalButtonLook(c, TonalButtonKind::filled, true, false, kColors);
  EXPECT_EQ(disabled.glass, TonalGlass::regular);
  EXPECT_EQ(disabled.foreground, faded(kColors.onSurface, 0.38));
}

TEST(TonalButtonLook, FocusRingStandsOff) {
  // The ring stands off where the button has a fill or glass of its own: a glassy icon or a flat
  // filled button, but not a flat icon or anything backed.
  const TonalThemeContext glassy{false, true, TonalButtonSize::bar, false, false};
  const TonalThemeContext flat{false, false, TonalButtonSize::bar, false, false};
  const TonalThemeContext backed{true, false, TonalButtonSize::bar, false, false};
  EXPECT_TRUE(tonalButtonLook(glassy, TonalButtonKind::icon, false, false, kColors).standsOff);
  EXPECT_FALSE(tonalButtonLook(flat, TonalButtonKind::icon, false, false, kColors).standsOff);
  EXPECT_TRUE(tonalButtonLook(flat, TonalButtonKind::filled, false, false, kColors).standsOff);
  EXPECT_FALSE(tonalButtonLook(backed, TonalButtonKind::filled, false, false, kColors).standsOff);
}

TEST(TonalButtonLook, FlatIconButtonsSitOnTheRaisedSurface) {
  const TonalThemeContext c{false, false, TonalButtonSize::compact, false, true};
  // A disabled icon button keeps its raised fill at full strength, while the disabled filled one
  // below swaps its primary fill for a faint onSurface.
  const auto icon = tonalButtonLook(c, TonalButtonKind::icon, true, false, kColors);
  EXPECT_EQ(icon.background, kColors.raisedFill);
  EXPECT_EQ(icon.foreground, faded(kColors.onSurface, 0.38));
  EXPECT_TRUE(icon.hoverSlot);
  EXPECT_EQ(icon.iconSize, 20);
  const auto filled = tonalButtonLook(c, TonalButtonKind::filled, true, false, kColors);
  EXPECT_EQ(filled.horizontalPadding, 14);
  EXPECT_EQ(filled.background, faded(kColors.onSurface, 0.12));
}

TEST(HoverMark, SpringsMatchTheirDurations) {
  // The pair is critically damped at a mass of 1: 2 × √273.396 ≈ 33.069, so changing one number
  // alone would make the fade overshoot or drag.
  EXPECT_NEAR(markFadeSpring().stiffness, 273.396, 1e-3);
  EXPECT_NEAR(markFadeSpring().damping, 33.069, 1e-3);
  EXPECT_EQ(markSlideSpring().stiffness, 2350);
}

struct MarkFixture : ::testing::Test {
  ManualFrameClock clock;
  HoverMarkMotion mark{clock};
  const QRectF a{0, 0, 40, 40}, b{50, 0, 40, 40};
  // Only the addresses of these two matter: they identify the buttons that enter and leave.
  int ka = 0, kb = 0;
  // The painter evaluates the rectangle every frame.
  std::optional<QRectF> frame(std::optional<QRectF> target) {
    // Time moves before the rectangle is read, so one call is one 16 ms frame, and the number of
    // calls counts in these tests.
    clock.advance(16ms);
    return mark.rect(target);
  }
};

TEST_F(MarkFixture, AppearsInPlaceThenSlidesToTheNextButton) {
  mark.enter(&ka);
  EXPECT_FALSE(frame(a));  // the fade's first frame is its start
  auto r = frame(a);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, a);  // no slide from nowhere
  // 30 frames, or 480 ms, let the mark settle on the first button before the next one takes it.
  for (int i = 0; i < 30; ++i) frame(a);
  mark.enter(&kb);
  // The mark is still visible, so a new holder restarts the slide at 0; the first frame below
  // therefore still gives the old rectangle.
  EXPECT_EQ(mark.slide(), 0);
  EXPECT_EQ(frame(b), a);  // slides from where it was
  r = frame(b);
  ASSERT_TRUE(r);
  EXPECT_GT(r->left(), 0);
  EXPECT_LT(r->left(), 50);
  for (int i = 0; i < 30; ++i) r = frame(b);
  // A spring closes in on its target, so the end is compared with a tolerance.
  EXPECT_NEAR(r->left(), 50, 0.01);
}

TEST_F(MarkFixture, FadesOutWhereItWasAndReappearsWithoutSliding) {
  mark.enter(&ka);
  for (int i = 0; i < 30; ++i) frame(a);
  mark.leave(&kb);  // not the holder: ignored
  // A leave counts only from the current holder; otherwise a late one from another button would
  // drop the mark.
  EXPECT_EQ(mark.slot(), &ka);
  mark.leave(&ka);
  // With no target the mark keeps its last rectangle while it fades; after 60 more frames, 960 ms,
  // there is none.
  auto r = frame(std::nullopt);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, a);
  for (int i = 0; i < 60; ++i) r = frame(std::nullopt);
  EXPECT_FALSE(r);
  EXPECT_FALSE(mark.visible());
  mark.enter(&kb);
  // A hidden mark has nowhere to slide from, so the slide starts finished at 1, against 0 when a
  // visible mark changes buttons.
  EXPECT_EQ(mark.slide(), 1);
  // This first frame only starts the fade, so its result is dropped; the second must already lie
  // exactly on the new button.
  frame(b);
  EXPECT_EQ(frame(b), b);
}

}  // namespace
}  // namespace tw::ui
