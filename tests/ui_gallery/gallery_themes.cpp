/*
 * Builds themes and text measurers on first request and caches them under string keys, so equal
 * arguments give QML the same object again.
 */
#include "gallery_themes.h"

#include <QLocale>

#include "ui/text/font_fallback.h"
#include "ui/theme/color/color_extensions.h"
#include "ui/theme/color/seeded_scheme.h"

using namespace tw::ui;

AppThemeObject* GalleryThemes::theme(const QColor& seed, bool dark, int style) {
  // Seeds with equal 8-bit RGBA values share a theme.
  const QString key = QStringLiteral("%1/%2/%3").arg(seed.rgba()).arg(dark).arg(style);
  if (auto* cached = themes_.value(key)) return cached;
  const auto scheme =
      color::seededColorScheme(dark, seed.rgba(), static_cast<color::SchemeStyle>(style));
  // Having a parent keeps the QML engine from garbage-collecting the returned object while the
  // cache still points to it.
  auto* theme = new AppThemeObject(
      std::make_shared<const AppTheme>(buildAppTheme(
          scheme, std::nullopt, appFontFamilyFallback(std::nullopt, QLocale().uiLanguages()))),
      this);
  themes_.insert(key, theme);
  return theme;
}

Measure* GalleryThemes::measure(AppThemeObject* theme, double textScale) {
  if (!theme) return nullptr;
  // The theme's address identifies it, as cached themes stay alive with this object.
  const QString key = QStringLiteral("%1/%2").arg(quintptr(theme)).arg(textScale);
  if (auto* cached = measures_.value(key)) return cached;
  auto* m = new Measure(theme->theme().text, textScale, QLocale(), this);
  measures_.insert(key, m);
  return m;
}

QString GalleryThemes::hex(const QColor& c) const {
  return QString::fromStdString(color::hex(c.rgba()));
}
