/*
 * Pure functions that turn a PageContext, a text scale or a theme into layout numbers and text
 * styles. The top metrics build on each other: explicit insets win, compact sheets use a fixed
 * height, and other pages start from the safe-area padding. Paddings go through mAp(), so they
 * shrink with small text but do not grow with large text.
 */
#include "ui/layout/layout_metrics.h"

#include <algorithm>

#include "ui/theme/color/color_extensions.h"

namespace tw::ui {

using color::Role;

// A text scale of 1.4 gives 1.2, and 0.8 gives 0.9.
double adaptiveScale(double textScale) { return (textScale - 1.0) * 0.5 + 1.0; }

// For 16 at text scale 0.5 the factor is 0.75 and the result 12; at 1.5 the factor 1.25 is capped
// to 1 and the result stays 16.
double mAp(double value, double textScale) {
  return value * std::min(adaptiveScale(textScale), 1.0);
}

QMarginsF listHeaderPadding(double textScale) {
  return {mAp(16, textScale), mAp(24, textScale), mAp(16, textScale), mAp(8, textScale)};
}

QMarginsF baseInfoEdgeInsets(double textScale) {
  const double v = mAp(16, textScale);
  return {v, v, v, v};
}

bool isCompactSheet(SheetType sheet) {
  return sheet == SheetType::bottomSheet || sheet == SheetType::formSheet;
}

// The order decides: a stored floating bar inset wins even when it is 0 or the page is in a
// compact sheet.
double appBarInset(const PageContext& c) {
  if (c.floatingBarInset) return *c.floatingBarInset;
  if (isCompactSheet(c.sheet)) return 68;
  return c.paddingTop + 72;
}

// With nothing stored, no compact sheet and paddingTop 20, the bar inset is 92 and the content
// starts at 104. In a compact sheet without topInset the result is 68, whatever floatingBarInset
// holds.
double contentTopPadding(const PageContext& c) {
  if (c.topInset) return *c.topInset;
  if (isCompactSheet(c.sheet)) return 68;
  return appBarInset(c) + 12;
}

// Takes off the top padding a list header adds itself: 104 becomes 80 at text scale 1. A topInset
// below that padding gives 0, not a negative value.
double sectionsTopPadding(const PageContext& c) {
  return std::max(0.0, contentTopPadding(c) - listHeaderPadding(c.textScale).top());
}

double bottomInset(const PageContext& c) { return c.bottomInset + c.paddingBottom; }

int motionDuration(int ms, bool disableAnimations) { return disableAnimations ? 0 : ms; }

namespace {
// Works on a by-value copy, so the theme's own style is left untouched.
TextStyle colored(TextStyle s, color::Argb c) {
  s.color = c;
  return s;
}
}  // namespace

TextStyle listTitleStyle(const AppTheme& t) {
  return colored(textStyleOf(t.text, AppTextStyle::body), t.scheme.orSurface(Role::onSurface));
}

TextStyle listSubtitleStyle(const AppTheme& t) {
  return colored(textStyleOf(t.text, AppTextStyle::subheadline),
                 t.scheme.orRole(Role::onSurfaceVariant, Role::onSurface));
}

TextStyle listCaptionStyle(const AppTheme& t) {
  return colored(textStyleOf(t.text, AppTextStyle::footnote),
                 t.scheme.orRole(Role::onSurfaceVariant, Role::onSurface));
}

TextStyle cardHeaderStyle(const AppTheme& t) {
  return colored(textStyleOf(t.text, AppTextStyle::headline),
                 color::withOpacity(t.scheme.orRole(Role::onSurfaceVariant, Role::onSurface), 0.8));
}

}  // namespace tw::ui
