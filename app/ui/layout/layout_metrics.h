// The numbers pages derive from their scopes: insets under the floating app bar and above the
// bottom bars, compact sheets, paddings that follow the text scale, motion durations, and the
// list text styles.
#pragma once

#include <QMarginsF>
#include <optional>

#include "ui/layout/sheet_scopes.h"
#include "ui/theme/app_theme.h"

namespace tw::ui {

struct PageContext {
  std::optional<double> floatingBarInset;
  std::optional<double> topInset;
  double bottomInset = 0;  // bars covering the bottom
  double paddingTop = 0;   // media padding (safe area)
  double paddingBottom = 0;
  SheetType sheet = SheetType::none;
  double textScale = 1;
};

// Layout grows half as fast as text.
double adaptiveScale(double textScale);
// A size that shrinks with small text and never grows.
double mAp(double value, double textScale);
QMarginsF listHeaderPadding(double textScale);
QMarginsF baseInfoEdgeInsets(double textScale);

bool isCompactSheet(SheetType sheet);
double appBarInset(const PageContext& c);
double contentTopPadding(const PageContext& c);
double sectionsTopPadding(const PageContext& c);
double bottomInset(const PageContext& c);
// Zero when the platform asks for animations to be disabled.
int motionDuration(int ms, bool disableAnimations);

TextStyle listTitleStyle(const AppTheme& theme);
TextStyle listSubtitleStyle(const AppTheme& theme);
TextStyle listCaptionStyle(const AppTheme& theme);
TextStyle cardHeaderStyle(const AppTheme& theme);

}  // namespace tw::ui
