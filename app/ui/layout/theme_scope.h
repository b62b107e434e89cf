// Theme: the theme of a subtree (`Theme.theme`, set at the root by the theme manager), its
// colours, and the elevated theme of floating planes (`Theme.elevate`).
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/layout/scope_attached.h"
#include "ui/theme/app_theme_object.h"

namespace tw::ui {

class ThemeAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(tw::ui::AppThemeObject* theme READ theme WRITE setTheme NOTIFY themeChanged FINAL)
  Q_PROPERTY(tw::ui::ColorSchemeObject* colors READ colors NOTIFY themeChanged FINAL)
  Q_PROPERTY(bool dark READ dark NOTIFY themeChanged FINAL)
  // Set: the subtree takes the elevated theme of the theme around it and is marked elevated.
  Q_PROPERTY(bool elevate READ elevate WRITE setElevate NOTIFY elevateChanged FINAL)
  // Whether the item lies inside an elevated surface theme; read without subscribing.
  Q_PROPERTY(bool isInElevated READ isInElevated NOTIFY elevateChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  AppThemeObject* theme() const;
  void setTheme(AppThemeObject* theme) {
    put(ScopeKey::theme, QVariant::fromValue(static_cast<QObject*>(theme)));
  }
  ColorSchemeObject* colors() const { return theme()->colors(); }
  bool dark() const { return theme()->dark(); }
  bool elevate() const { return elevate_; }
  void setElevate(bool elevate);
  bool isInElevated() const { return get(ScopeKey::elevated).toBool(); }

 signals:
  void themeChanged();
  void elevateChanged();

 protected:
  void keyChanged(ScopeKey key) override {
    if (key == ScopeKey::theme) emit themeChanged();
  }

 private:
  bool elevate_ = false;
};

class Theme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Theme is an attached property")
  QML_ATTACHED(ThemeAttached)
 public:
  static ThemeAttached* qmlAttachedProperties(QObject* o) { return new ThemeAttached(o); }
  // The theme above the item; without one (a slip in the wiring, logged as a soft assert), a
  // light theme of the default seed.
  static AppThemeObject* of(QQuickItem* item);
  static bool isInElevated(QQuickItem* item);
};

}  // namespace tw::ui
