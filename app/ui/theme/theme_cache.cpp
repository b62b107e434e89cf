/*
 * Keeps one theme object per brightness and replaces it only when the inputs differ or the object
 * is gone.
 */
#include "ui/theme/theme_cache.h"

#include "ui/text/font_fallback.h"

namespace tw::ui {

// Duplicates stay: "de" with preferred "de", "en" gives "de,de,en".
QString localeListText(const std::optional<QString>& setting, const QStringList& preferred) {
  QStringList all;
  if (setting && !setting->isEmpty()) all << *setting;
  all << preferred;
  return all.join(u',');
}

AppThemeObject* AppThemeCache::themeFor(const ThemeInputs& inputs) {
  auto& entry = entries_[inputs.scheme.dark ? 1 : 0];
  // The QPointer is null once the owner has deleted the theme, so equal inputs alone are not
  // enough.
  if (entry && entry->inputs == inputs && entry->theme) return entry->theme;
  const QStringList locales = inputs.locales.split(u',', Qt::SkipEmptyParts);
  const QStringList fallback = appFontFamilyFallback(inputs.fontFamily, locales);
  auto* theme = new AppThemeObject(
      std::make_shared<const AppTheme>(buildAppTheme(inputs.scheme, inputs.fontFamily, fallback)),
      owner_);
  // Views re-read at the next scope change, before the event loop deletes the old theme.
  if (entry && entry->theme) entry->theme->deleteLater();
  entry = Entry{inputs, theme};
  ++builds_;
  return theme;
}

}  // namespace tw::ui
