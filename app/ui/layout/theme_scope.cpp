#include "ui/layout/theme_scope.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "ui/kit/soft_assert.h"
#include "ui/theme/color/seeded_scheme.h"
#include "ui/text/font_fallback.h"

namespace tw::ui {

namespace {

// What a slip in the wiring recovers with: a light theme of the default seed.
AppThemeObject* defaultTheme() {
  static AppThemeObject* theme = [] {
    const auto scheme = color::seededColorScheme(false, 0xFF0F6B57u);
    return new AppThemeObject(std::make_shared<const AppTheme>(
        buildAppTheme(scheme, std::nullopt, appFontFamilyFallback(std::nullopt, QStringList()))));
  }();
  return theme;
}

// Every window sets its theme on its own item before it builds what reads it (the run's theme
// manager, the view fixture, the gallery): an item in a window without one is a slip in the
// wiring. An item outside any window (built but not yet placed, or taken out) reads the default
// until it is placed.
AppThemeObject* themeFrom(const QVariant& v, const QQuickItem* reader) {
  if (auto* theme = qobject_cast<AppThemeObject*>(v.value<QObject*>())) return theme;
  const bool outsideAnyWindow = !reader || !reader->window();
  static_cast<void>(TW_SOFT_ASSERT(outsideAnyWindow));
  return defaultTheme();
}

}  // namespace

AppThemeObject* ThemeAttached::theme() const {
  return themeFrom(get(ScopeKey::theme), node() ? node()->item() : nullptr);
}

void ThemeAttached::setElevate(bool elevate) {
  if (elevate_ == elevate || !node()) return;
  elevate_ = elevate;
  if (elevate) {
    node()->set(ScopeKey::elevated, true);
    node()->setDerived(ScopeKey::theme, [item = node()->item()](const QVariant& around) {
      return QVariant::fromValue(static_cast<QObject*>(themeFrom(around, item)->elevated()));
    });
  } else {
    node()->reset(ScopeKey::elevated);
    node()->reset(ScopeKey::theme);
  }
  emit elevateChanged();
}

AppThemeObject* Theme::of(QQuickItem* item) {
  ScopeNode* node = ScopeNode::of(item);
  return themeFrom(node ? node->value(ScopeKey::theme) : QVariant(), item);
}

bool Theme::isInElevated(QQuickItem* item) {
  ScopeNode* node = ScopeNode::of(item);
  return node && node->value(ScopeKey::elevated).toBool();
}

}  // namespace tw::ui

#include "moc_theme_scope.cpp"
