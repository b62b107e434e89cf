/*
 * Builds text styles by laying a ramp of sizes, line heights and weights over the slots of a
 * theme. baseTextTheme makes a theme from the toolkit's defaults, withAppTypography rewrites its
 * slots from the ramp, and textStyleOf and customTextStyle then pick a slot and set the final
 * metrics. The constant tables are read by enum value, so their row order is part of the contract.
 */
#include "ui/text/app_text_style.h"

#include <algorithm>

namespace tw::ui {

namespace {

// Rows follow the order of AppTextStyle, since rampOf indexes with the enum value. The last field
// names the theme slot that textStyleOf starts from.
constexpr RampEntry kRamp[] = {
    {40, 44, 400, 700, TypeSlot::headlineLarge},   // display
    {34, 41, 400, 700, TypeSlot::headlineLarge},   // largeTitle
    {28, 34, 400, 700, TypeSlot::headlineMedium},  // title1
    {24, 30, 600, 700, TypeSlot::headlineSmall},   // pageTitle
    {22, 28, 400, 700, TypeSlot::headlineSmall},   // title2
    {20, 25, 400, 600, TypeSlot::titleLarge},      // title3
    {17, 22, 600, 600, TypeSlot::titleMedium},     // headline
    {17, 22, 400, 600, TypeSlot::bodyLarge},       // body
    {16, 21, 400, 600, TypeSlot::bodyLarge},       // callout
    {15, 20, 400, 600, TypeSlot::bodyMedium},      // subheadline
    {13, 18, 400, 600, TypeSlot::bodySmall},       // footnote
    {12, 16, 400, 600, TypeSlot::labelMedium},     // caption1
    {11, 13, 400, 600, TypeSlot::labelSmall},      // caption2
};
// Catches a missing or extra row, but not two rows swapped.
static_assert(std::size(kRamp) == kAppTextStyleCount);

// The table below has one row per TypeSlot, in that order. An emphasized row takes the heavier
// weight: titleSmall becomes subheadline at 600 instead of 400.
struct SlotRole {
  AppTextStyle role;
  bool emphasized;
};
// Which role sets each slot of the theme.
constexpr SlotRole kSlotRoles[] = {
    {AppTextStyle::largeTitle, false},   // displayLarge
    {AppTextStyle::largeTitle, false},   // displayMedium
    {AppTextStyle::largeTitle, false},   // displaySmall
    {AppTextStyle::largeTitle, false},   // headlineLarge
    {AppTextStyle::title1, false},       // headlineMedium
    {AppTextStyle::title2, false},       // headlineSmall
    {AppTextStyle::title3, false},       // titleLarge
    {AppTextStyle::headline, false},     // titleMedium
    {AppTextStyle::subheadline, true},   // titleSmall
    {AppTextStyle::body, false},         // bodyLarge
    {AppTextStyle::subheadline, false},  // bodyMedium
    {AppTextStyle::footnote, false},     // bodySmall
    {AppTextStyle::subheadline, true},   // labelLarge
    {AppTextStyle::caption1, true},      // labelMedium
    {AppTextStyle::caption2, true},      // labelSmall
};

// Sizes and line heights are absolute here; baseTextTheme turns the pair into a factor, so 16 and
// 24 give 1.5. Rows follow TypeSlot.
struct SlotDefault {
  double size, lineHeight;
  int weight;
  double letterSpacing;
};
// The toolkit's own type scale, before the ramp replaces it.
constexpr SlotDefault kSlotDefaults[] = {
    {57, 64, 400, -0.25}, {45, 52, 400, 0},   {36, 44, 400, 0},    {32, 40, 400, 0},
    {28, 36, 400, 0},     {24, 32, 400, 0},   {22, 28, 400, 0},    {16, 24, 500, 0.15},
    {14, 20, 500, 0.1},   {16, 24, 400, 0.5}, {14, 20, 400, 0.25}, {12, 16, 400, 0.4},
    {14, 20, 500, 0.1},   {12, 16, 500, 0.5}, {11, 16, 500, 0.5},
};

}  // namespace

// There is no range check, so an integer from outside has to pass through appTextStyleFrom first.
const RampEntry& rampOf(AppTextStyle role) { return kRamp[static_cast<size_t>(role)]; }

TextStyle applyRole(const TextStyle& base, AppTextStyle role, bool emphasized) {
  const RampEntry& r = rampOf(role);
  TextStyle s = base;
  s.size = r.size;
  // Line height is stored as a multiple of the size: body gives 22 / 17, about 1.29. Fields not
  // assigned here, such as the families and colour, come through from the base.
  s.heightFactor = r.lineHeight / r.size;
  s.weight = emphasized ? r.emphasizedWeight : r.regularWeight;
  s.letterSpacing = 0;
  return s;
}

TextStyle textStyleOf(const TextTheme& theme, AppTextStyle role, bool emphasized) {
  return applyRole(theme[static_cast<size_t>(rampOf(role).slot)], role, emphasized);
}

TextStyle customTextStyle(const TextTheme& theme, int weight, double lineHeight, double size) {
  const TypeSlot slot =
      size >= rampOf(AppTextStyle::title3).size ? TypeSlot::titleLarge : TypeSlot::bodyLarge;
  TextStyle s = theme[static_cast<size_t>(slot)];
  s.size = size;
  // The size is a divisor, so it must be above zero. Size 20 with line height 25 gives 1.25.
  s.heightFactor = lineHeight / size;
  s.weight = weight;
  s.letterSpacing = 0;
  return s;
}

TextTheme baseTextTheme(const QStringList& families, std::optional<color::Argb> color) {
  TextTheme theme;
  for (size_t i = 0; i < theme.size(); ++i) {
    const SlotDefault& d = kSlotDefaults[i];
    theme[i] =
        TextStyle{families, d.size, d.lineHeight / d.size, d.weight, d.letterSpacing, color, {}};
  }
  return theme;
}

TextTheme withAppTypography(const TextTheme& theme) {
  TextTheme out;
  for (size_t i = 0; i < out.size(); ++i) {
    // The index names the slot on both sides, so each slot keeps its own families and colour while
    // its metrics change: displayLarge goes from 57/64 to 34/41.
    out[i] = applyRole(theme[i], kSlotRoles[i].role, kSlotRoles[i].emphasized);
  }
  return out;
}

AppTextStyle appTextStyleFrom(int value) {
  // Out-of-range values land on the nearest end: -1 becomes display and 99 becomes caption2.
  return static_cast<AppTextStyle>(std::clamp(value, 0, kAppTextStyleCount - 1));
}

QString enumText(AppTextStyle role) {
  // Same order as the enum, which indexes it; a new role needs its name at the same position.
  static const char* kNames[] = {"display",  "largeTitle", "title1",  "pageTitle", "title2",
                                 "title3",   "headline",   "body",    "callout",   "subheadline",
                                 "footnote", "caption1",   "caption2"};
  return QStringLiteral("AppTextStyle.") + QLatin1String(kNames[static_cast<int>(role)]);
}

}  // namespace tw::ui

#include "moc_app_text_style.cpp"
