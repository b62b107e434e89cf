// AppThemeCache: one built theme per brightness, rebuilt only when its inputs change, so that
// rebuilding the root for unrelated reasons hands out the same theme objects.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <optional>

#include "ui/theme/app_theme_object.h"

namespace tw::ui {

struct ThemeInputs {
  color::Scheme scheme;
  std::optional<QString> fontFamily;
  QString locales;   // the locale setting (when set), then the platform's preferred locales
  QString platform;  // the target platform the theme is built for
  bool operator==(const ThemeInputs&) const = default;
};

// The locale list as one text, joined with ",".
QString localeListText(const std::optional<QString>& setting, const QStringList& preferred);

class AppThemeCache {
 public:
  explicit AppThemeCache(QObject* owner) : owner_(owner) {}
  // The theme for the inputs' brightness; the cached object when the inputs are equal.
  AppThemeObject* themeFor(const ThemeInputs& inputs);
  int builds() const { return builds_; }

 private:
  struct Entry {
    ThemeInputs inputs;
    QPointer<AppThemeObject> theme;
  };
  QObject* owner_;
  std::array<std::optional<Entry>, 2> entries_;  // light, dark
  int builds_ = 0;
};

}  // namespace tw::ui
