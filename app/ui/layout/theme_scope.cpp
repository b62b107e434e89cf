#include "ui/layout/theme_scope.h"

#include <QLoggingCategory>

#include "ui/theme/color/seeded_scheme.h"
#include "ui/text/font_fallback.h"

namespace tw::ui {

namespace {

Q_LOGGING_CATEGORY(lcTheme, "tarnwick.ui.theme")

AppThemeObject* fallbackTheme() {
  static AppThemeObject* theme = [] {
    // Bindings may read before the root's theme reaches them while a tree is being built.
    qCDebug(lcTheme) << "an item read the theme before one was set above it";
    const auto scheme = color::seededColorScheme(false, 0xFF0F6B57u);
    return new AppThemeObject(std::make_shared<const AppTheme>(
        buildAppTheme(scheme, std::nullopt, appFontFamilyFallback(std::nullopt, QStringList()))));
  }();
  return theme;
}

AppThemeObject* themeFrom(const QVariant& v) {
  auto* theme = qobject_cast<AppThemeObject*>(v.value<QObject*>());
  return theme ? theme : fallbackTheme();
}

}  // namespace

AppThemeObject* ThemeAttached::theme() const { return themeFrom(get(ScopeKey::theme)); }

void ThemeAttached::setElevate(bool elevate) {
  if (elevate_ == elevate || !node()) return;
  elevate_ = elevate;
  if (elevate) {
    node()->set(ScopeKey::elevated, true);
    node()->setDerived(ScopeKey::theme, [](const QVariant& around) {
      return QVariant::fromValue(static_cast<QObject*>(themeFrom(around)->elevated()));
    });
  } else {
    node()->reset(ScopeKey::elevated);
    node()->reset(ScopeKey::theme);
  }
  emit elevateChanged();
}

AppThemeObject* Theme::of(QQuickItem* item) {
  ScopeNode* node = ScopeNode::of(item);
  return themeFrom(node ? node->value(ScopeKey::theme) : QVariant());
}

bool Theme::isInElevated(QQuickItem* item) {
  ScopeNode* node = ScopeNode::of(item);
  return node && node->value(ScopeKey::elevated).toBool();
}

}  // namespace tw::ui
