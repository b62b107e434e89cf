// ThemeManager: builds the light and dark themes from the theme settings (cached per
// brightness), decides the effective text scale, and publishes the view-wide scopes (theme,
// measurer, media, view) on the root item; it reports the view's size to the state layer.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

#include "models/app/app_state.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"
#include "ui/text/measure.h"
#include "ui/theme/desktop_appearance.h"
#include "ui/theme/theme_cache.h"
#include "viewkit/theme_rules.h"

namespace tw::ui {

class ThemeManager : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The shell creates the theme manager")
  Q_PROPERTY(tw::ui::AppThemeObject* theme READ theme NOTIFY themeChanged)
  Q_PROPERTY(tw::ui::AppThemeObject* lightTheme READ lightTheme NOTIFY themeChanged)
  Q_PROPERTY(tw::ui::AppThemeObject* darkTheme READ darkTheme NOTIFY themeChanged)
  Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged)
  Q_PROPERTY(tw::ui::Measure* measure READ measure NOTIFY measureChanged)
  Q_PROPERTY(bool liquidGlassEnabled READ liquidGlassEnabled NOTIFY liquidGlassChanged)
  Q_PROPERTY(bool liquidGlassUltra READ liquidGlassUltra NOTIFY liquidGlassChanged)

 public:
  struct Deps {
    state::Container* container = nullptr;
    // The desktop's preferences; none: factor 1, animations on, the brightness left as seeded.
    DesktopAppearance* appearance = nullptr;
    // The platform's preferred locales, most preferred first.
    std::function<QStringList()> preferredLocales;
    // Where the view size goes (the theme action stores it after the frame).
    std::function<void(ViewSize)> updateViewSize;
    // The brightness the window shows, which may trail the setting while the old frame is
    // captured for a cross-fade; none: the current brightness.
    std::function<Brightness()> shownBrightness;
    QString platform = QStringLiteral("macOS");
  };

  explicit ThemeManager(Deps deps, QObject* parent = nullptr);
  ~ThemeManager() override;

  // The theme of one brightness from the current settings (cached while its inputs stay).
  AppThemeObject* watchAppTheme(Brightness brightness);

  AppThemeObject* theme() const { return current_; }
  AppThemeObject* lightTheme() const { return light_; }
  AppThemeObject* darkTheme() const { return dark_; }
  double textScale() const { return textScale_; }
  Measure* measure() const { return measure_; }
  bool liquidGlassEnabled() const { return glass_.enabled; }
  bool liquidGlassUltra() const { return glass_.ultra; }
  int themeBuilds() const { return cache_.builds(); }

  // Builds again from the inputs; the shell calls it once the window shows a new brightness.
  void refresh() { rebuild(); }

  // Publishes the scopes on the root of the view and follows its size.
  Q_INVOKABLE void attach(QQuickItem* root);
  // The window's safe-area padding as the platform reports it.
  Q_INVOKABLE void setSafeArea(double top, double bottom);

 signals:
  void themeChanged();
  void textScaleChanged();
  void measureChanged();
  void liquidGlassChanged();

 private:
  // Puts the desktop's dark preference into the system brightness the "system" theme reads.
  void followDesktopBrightness();
  void followDesktopTextScale();
  void rebuild();
  void publish();
  void reportViewSize();

  Deps deps_;
  AppThemeCache cache_;
  std::vector<state::Subscription> subscriptions_;
  QPointer<AppThemeObject> light_, dark_, current_;
  QPointer<Measure> measure_;
  QPointer<QQuickItem> root_;
  double textScale_ = 1.0;
  LiquidGlassSetting glass_;
  double safeTop_ = 0, safeBottom_ = 0;
  QString measuredLocales_;
};

}  // namespace tw::ui
