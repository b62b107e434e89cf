/*
 * Feeds raw portal settings to one DesktopAppearance and checks its answer after each:
 * color-scheme 1 means dark and 2 means not dark, while text scale and animations come from the
 * GNOME interface keys.
 */
#include <gtest/gtest.h>

#include "ui/theme/desktop_appearance.h"

namespace tw::ui {
namespace {

TEST(DesktopAppearanceTest, PortalSettingsMapToBrightnessScaleAndMotion) {
  DesktopAppearance appearance(false);
  appearance.applySetting("org.freedesktop.appearance", "color-scheme", 1u);
  EXPECT_TRUE(appearance.isDark());
  appearance.applySetting("org.freedesktop.appearance", "color-scheme", 2u);
  EXPECT_FALSE(appearance.isDark());
  appearance.applySetting("org.gnome.desktop.interface", "text-scaling-factor", 1.25);
  EXPECT_DOUBLE_EQ(appearance.textScaleFactor(), 1.25);
  appearance.applySetting("org.gnome.desktop.interface", "enable-animations", false);
  EXPECT_FALSE(appearance.animationsEnabled());
}

}  // namespace
}  // namespace tw::ui
