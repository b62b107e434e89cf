// AppTextStyle: the client's type ramp of thirteen roles laid over the toolkit's fifteen
// type-scale slots.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <array>

#include "ui/text/text_style.h"

namespace tw::ui {

enum class AppTextStyle {
  display,
  largeTitle,
  title1,
  pageTitle,
  title2,
  title3,
  headline,
  body,
  callout,
  subheadline,
  footnote,
  caption1,
  caption2
};

// The same roles for QML, where enumeration keys start with a capital.
namespace AppTextStyleQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(AppTextStyle)
enum Value {
  Display,
  LargeTitle,
  Title1,
  PageTitle,
  Title2,
  Title3,
  Headline,
  Body,
  Callout,
  Subheadline,
  Footnote,
  Caption1,
  Caption2
};
Q_ENUM_NS(Value)
}  // namespace AppTextStyleQml
// A role from QML's integer (clamped to the ramp).
AppTextStyle appTextStyleFrom(int value);
inline constexpr int kAppTextStyleCount = 13;

// The toolkit's type-scale slots.
enum class TypeSlot {
  displayLarge,
  displayMedium,
  displaySmall,
  headlineLarge,
  headlineMedium,
  headlineSmall,
  titleLarge,
  titleMedium,
  titleSmall,
  bodyLarge,
  bodyMedium,
  bodySmall,
  labelLarge,
  labelMedium,
  labelSmall,
  count
};
using TextTheme = std::array<TextStyle, static_cast<size_t>(TypeSlot::count)>;

struct RampEntry {
  double size;
  double lineHeight;
  int regularWeight;
  int emphasizedWeight;
  TypeSlot slot;
};
const RampEntry& rampOf(AppTextStyle role);

// The role's size, height factor and weight over a style; letter spacing 0.
TextStyle applyRole(const TextStyle& base, AppTextStyle role, bool emphasized = false);
TextStyle textStyleOf(const TextTheme& theme, AppTextStyle role, bool emphasized = false);
// From titleLarge at size 20 and above, else from bodyLarge.
TextStyle customTextStyle(const TextTheme& theme, int weight, double lineHeight, double size);

// The slots' own defaults, in the given families and colour.
TextTheme baseTextTheme(const QStringList& families, std::optional<color::Argb> color);
// Every slot set from the client's ramp.
TextTheme withAppTypography(const TextTheme& theme);

// "AppTextStyle.body".
QString enumText(AppTextStyle role);

}  // namespace tw::ui
