/*
 * Checks how surface levels turn into colours and how those colours move inside a floating plane.
 * Level and plane lookups run against a scheme of marker colours, so each result shows which role
 * it was read from. Elevation is checked on seeded schemes, by tone where a colour is computed and
 * by equality where one role takes over another's. The remaining tests follow the scheme into a
 * whole theme: its elevated twin, which exists only in dark, its focus rings and its component
 * shapes.
 */
#include <gtest/gtest.h>

#include "ui/theme/app_theme.h"
#include "ui/theme/color/color_extensions.h"
#include "ui/theme/color/hct.h"
#include "ui/theme/color/seeded_scheme.h"
#include "ui/theme/surface_level.h"

namespace tw::ui {
namespace {

using color::Role;
using color::Scheme;

// A scheme whose surface roles are distinct marker values.
Scheme markers(bool dark) {
  // Roles outside the list stay unset, so a lookup that strays to one cannot match a marker by
  // chance.
  Scheme s;
  s.dark = dark;
  const Role roles[] = {Role::surface,
                        Role::surfaceDim,
                        Role::surfaceBright,
                        Role::surfaceContainerLowest,
                        Role::surfaceContainerLow,
                        Role::surfaceContainer,
                        Role::surfaceContainerHigh,
                        Role::surfaceContainerHighest};
  // The values run from 0xFF000010 for surface to 0xFF000017 for surfaceContainerHighest. They
  // must differ, because two roles with one colour would hide a lookup of the wrong role.
  for (size_t i = 0; i < std::size(roles); ++i) s.set(roles[i], 0xFF000010u + i);
  return s;
}

TEST(SurfaceLevelTest, LevelColoursPerBrightness) {
  struct Case {
    SurfaceLevel level;
    Role light, dark;
  };
  // In light, page and block share surfaceContainer with the brighter card between them; in dark,
  // the four levels read four different roles.
  const Case table[] = {
      {SurfaceLevel::page, Role::surfaceContainer, Role::surface},
      {SurfaceLevel::card, Role::surfaceBright, Role::surfaceContainer},
      {SurfaceLevel::block, Role::surfaceContainer, Role::surfaceContainerHigh},
      {SurfaceLevel::inset, Role::surfaceContainerHighest, Role::surfaceContainerHighest},
  };
  const Scheme light = markers(false), dark = markers(true);
  for (const auto& c : table) {
    // get() may hold no value; the dereference is valid here because markers() fills each role the
    // table names.
    EXPECT_EQ(colorOf(c.level, light), *light.get(c.light)) << enumText(c.level).toStdString();
    EXPECT_EQ(colorOf(c.level, dark), *dark.get(c.dark)) << enumText(c.level).toStdString();
  }
  // Only surface is set. Card asks for surfaceBright or surfaceContainer depending on brightness,
  // and both are missing, so the fallback is reached either way.
  Scheme sparse;
  sparse.set(Role::surface, 0xFF123456u);
  EXPECT_EQ(colorOf(SurfaceLevel::card, sparse), 0xFF123456u);  // unset falls back to surface
}

TEST(SurfaceLevelTest, RaisedLevelsAndFloatingPlanes) {
  EXPECT_EQ(raisedSurfaceLevel(SurfaceLevel::page), SurfaceLevel::card);
  EXPECT_EQ(raisedSurfaceLevel(SurfaceLevel::card), SurfaceLevel::block);
  EXPECT_EQ(raisedSurfaceLevel(SurfaceLevel::block), SurfaceLevel::inset);
  // The chain ends at inset, so nesting raised panels deeper changes nothing more.
  EXPECT_EQ(raisedSurfaceLevel(SurfaceLevel::inset), SurfaceLevel::inset);
  const Scheme light = markers(false), dark = markers(true);
  // Dialogs: surfaceBright in light, surfaceContainerHigh in dark.
  EXPECT_EQ(withAppSurfaces(light).dialog, *light.get(Role::surfaceBright));
  // In dark this is also the colour of a block, one step above a card.
  EXPECT_EQ(withAppSurfaces(dark).dialog, *dark.get(Role::surfaceContainerHigh));
  EXPECT_EQ(withAppSurfaces(dark).navigationIndicator, *dark.get(Role::surfaceContainerHighest));
  EXPECT_EQ(withAppSurfaces(light).navigationIndicator, *light.get(Role::surfaceContainer));
  EXPECT_EQ(chromeSurface(dark), *dark.get(Role::surfaceContainerLow));
  EXPECT_EQ(chromeSurface(light), *light.get(Role::surfaceContainerHighest));
  EXPECT_EQ(enumText(SurfaceLevel::block), "SurfaceLevel.block");
}

TEST(SurfaceLevelTest, ElevatedMovesEverySurfaceOneStepUp) {
  const Scheme light = color::seededColorScheme(false, 0xFF6750A4u);
  // A light scheme comes back equal in all its roles; only dark surfaces are lifted.
  EXPECT_EQ(elevated(light), light);

  Scheme dark = color::seededColorScheme(true, 0xFF6750A4u);
  // Pins the lowest surface at tone 6, so that the distance to surfaceContainer is known.
  dark.set(Role::surface, color::solveToArgb(280, 2, 6));
  const Scheme up = elevated(dark);
  const std::pair<Role, double> expected[] = {{Role::surface, 15},
                                              {Role::surfaceContainer, 21},
                                              {Role::surfaceContainerHigh, 27},
                                              {Role::surfaceContainerHighest, 33}};
  for (auto [role, tone] : expected) {
    // Rounding to 8-bit channels keeps a colour from hitting a tone exactly, hence the tolerance
    // of 0.8.
    EXPECT_NEAR(color::toneOf(*up.get(role)), tone, 0.8) << color::roleName(role);
  }
  // The new surface is the old surfaceContainer itself, not a colour computed close to it.
  EXPECT_EQ(up.get(Role::surface), dark.get(Role::surfaceContainer));
  EXPECT_EQ(up.get(Role::primary), dark.get(Role::primary));
  // The distance surface travelled, about 15 - 6 = 9 tones. surfaceContainerLow has to rise by the
  // same amount.
  const double d =
      color::toneOf(*dark.get(Role::surfaceContainer)) - color::toneOf(*dark.get(Role::surface));
  EXPECT_NEAR(color::toneOf(*up.get(Role::surfaceContainerLow)),
              color::toneOf(*dark.get(Role::surfaceContainerLow)) + d, 0.8);
}

TEST(AppThemeTest, ElevatedThemeOnlyInDark) {
  const auto lightTheme = buildAppTheme(color::seededColorScheme(false, 0xFF0F6B57u), {}, {});
  EXPECT_FALSE(lightTheme.elevatedScheme);
  // Without an elevated scheme the theme is returned as it is, so callers need not ask about
  // brightness first.
  EXPECT_EQ(elevatedTheme(lightTheme), lightTheme);
  const auto darkTheme = buildAppTheme(color::seededColorScheme(true, 0xFF0F6B57u), {}, {});
  // Has to stop the test on failure, since the optional is dereferenced below.
  ASSERT_TRUE(darkTheme.elevatedScheme);
  const AppTheme up = elevatedTheme(darkTheme);
  EXPECT_EQ(up.scheme, *darkTheme.elevatedScheme);
  // Inside the floating plane the page level has the outer card colour.
  EXPECT_EQ(colorOf(SurfaceLevel::page, up.scheme), colorOf(SurfaceLevel::card, darkTheme.scheme));
  // The plane colours are worked out again from the lifted scheme; swapping the scheme alone would
  // leave the old canvas.
  EXPECT_EQ(up.surfaces.canvas, *up.scheme.get(Role::surface));
}

TEST(AppThemeTest, FocusRingAndComponentShapes) {
  const Scheme s = color::seededColorScheme(false, 0xFF0F6B57u);
  // At width 2 each alignment step moves the centre line by 1. Align -1 therefore covers the 2
  // units just inside the edge, while align 2 puts the ring 1 to 3 units outside and leaves a gap
  // of 1.
  const BorderSide inside = focusRingSide(s);
  EXPECT_EQ(inside.color, *s.get(Role::primary));
  EXPECT_EQ(inside.width, 2);
  EXPECT_EQ(inside.strokeAlign, -1);
  EXPECT_EQ(focusRingSide(s, true).strokeAlign, 2);
  const SurfaceTheme surfaces = withAppSurfaces(s);
  // Filled buttons take the outer ring, other buttons the inner one.
  EXPECT_EQ(surfaces.filledButtonFocus.strokeAlign, 2);
  EXPECT_EQ(surfaces.buttonFocus.strokeAlign, -1);
  // 0.14 × 255 = 35.7, rounded to 36.
  EXPECT_EQ(color::alphaOf(surfaces.divider), 36);  // 0.14

  const ShapeTheme shapes = withAppShapes(s);
  EXPECT_EQ(shapes.dialog, CornerRadii::all(34));
  EXPECT_EQ(shapes.bottomSheet, (CornerRadii{28, 28, 0, 0}));
  EXPECT_EQ(shapes.chip, CornerRadii::all(8));
  EXPECT_EQ(shapes.button, CornerRadii::all(kPillRadius));
  EXPECT_EQ(shapes.inputBorder, AppInputBorder::standard());
  // The tooltip follows the scheme's brightness.
  EXPECT_EQ(shapes.tooltipColor, 0xE6616161u);
  EXPECT_EQ(withAppShapes(color::seededColorScheme(true, 0xFF0F6B57u)).tooltipColor, 0xE6FFFFFFu);
}

}  // namespace
}  // namespace tw::ui
