/*
 * Turns theme settings, brightness and desktop preferences into a light and a dark theme, and
 * writes the shown one, with the measurer and view facts, into the scope node of a root item.
 * Changes to theme inputs go to rebuild(), which compares, stores, signals and ends in publish();
 * changes to view facts alone go straight to publish(). The root's size travels the other way,
 * through reportViewSize() to the updateViewSize callback. Scopes are written only once attach()
 * has supplied a root.
 */
#include "viewkit/theme_manager.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QQuickItem>

#include "providers/app/appearance_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/state/theme/theme_providers.h"
#include "ui/layout/scope_node.h"
#include "ui/layout/view_scope.h"
#include "ui/theme/color/seeded_scheme.h"
#include "viewkit/seeded_scheme_generator.h"

namespace tw::ui {

namespace {

Q_LOGGING_CATEGORY(lcThemeManager, "tarnwick.ui.themeManager")

QObject* asObject(QObject* o) { return o; }

}  // namespace

ThemeManager::ThemeManager(Deps deps, QObject* parent)
    : QObject(parent), deps_(std::move(deps)), cache_(this) {
  if (!deps_.container) throw std::invalid_argument("ThemeManager needs the state container");
  auto& c = *deps_.container;
  auto rebuildOn = [this](auto&&...) { rebuild(); };
  subscriptions_.push_back(c.listen(themeSettingProvider, rebuildOn));
  subscriptions_.push_back(c.listen(appSettingProvider, rebuildOn));
  subscriptions_.push_back(c.listen(currentBrightnessProvider, rebuildOn));
  // The arguments must match those watchAppTheme() reads with, or a new scheme would not trigger a
  // rebuild.
  for (Brightness b : {Brightness::light, Brightness::dark}) {
    subscriptions_.push_back(c.listen(
        genColorSchemeProvider(GenColorSchemeArgs{b, std::nullopt, std::nullopt}), rebuildOn));
  }
  // These three feed only scope values, so no theme needs building when they change.
  auto publishOn = [this](auto&&...) { publish(); };
  subscriptions_.push_back(c.listen(isMobileViewProvider, publishOn));
  subscriptions_.push_back(c.listen(viewSizeProvider, publishOn));
  subscriptions_.push_back(c.listen(versionProvider, publishOn));
  if (deps_.appearance) {
    // Connected ahead of rebuild() on the same signal: Qt calls slots in connection order, so the
    // provider already holds the new factor when the theme state is rebuilt.
    connect(deps_.appearance, &DesktopAppearance::textScaleFactorChanged, this,
            &ThemeManager::followDesktopTextScale);
    connect(deps_.appearance, &DesktopAppearance::textScaleFactorChanged, this,
            &ThemeManager::rebuild);
    connect(deps_.appearance, &DesktopAppearance::animationsEnabledChanged, this,
            &ThemeManager::publish);
    // The desktop's dark preference is what the "system" theme follows, live.
    connect(deps_.appearance, &DesktopAppearance::darkChanged, this,
            &ThemeManager::followDesktopBrightness);
    // Both run before the first rebuild(), so it starts from the desktop's present values and not
    // from the seeded ones.
    followDesktopBrightness();
    followDesktopTextScale();
  }
  rebuild();
}

ThemeManager::~ThemeManager() {
  // The listeners capture this, so they have to end before the members they use go away.
  for (auto& s : subscriptions_) s.cancel();
}

void ThemeManager::followDesktopBrightness() {
  const Brightness brightness = deps_.appearance->isDark() ? Brightness::dark : Brightness::light;
  if (deps_.container->read(systemBrightnessProvider) != brightness)
    deps_.container->notifier(systemBrightnessProvider).setValue(brightness);
}

// The theme page shows the desktop's factor while the app follows it.
void ThemeManager::followDesktopTextScale() {
  const double factor = deps_.appearance->textScaleFactor();
  if (deps_.container->read(systemTextScaleProvider) != factor)
    deps_.container->notifier(systemTextScaleProvider).setValue(factor);
}

AppThemeObject* ThemeManager::watchAppTheme(Brightness brightness) {
  auto& c = *deps_.container;
  const ThemeProps& props = c.read(themeSettingProvider);
  const auto& locale = c.read(appSettingProvider).locale;
  const auto scheme =
      c.read(genColorSchemeProvider(GenColorSchemeArgs{brightness, std::nullopt, std::nullopt}));
  ThemeInputs inputs;
  // Only a std::logic_error from the conversion is handled: it is logged and a scheme seeded from
  // the default accent takes over, so a theme still comes out.
  try {
    inputs.scheme = schemeOf(*scheme);
  } catch (const std::logic_error& e) {
    qCCritical(lcThemeManager) << e.what();
    inputs.scheme = color::seededColorScheme(brightness == Brightness::dark, kDefaultAccentColor);
  }
  if (props.fontFamily) inputs.fontFamily = QString::fromStdString(*props.fontFamily);
  const QStringList preferred =
      deps_.preferredLocales ? deps_.preferredLocales() : QLocale().uiLanguages();
  inputs.locales = localeListText(
      locale ? std::optional<QString>(QString::fromStdString(*locale)) : std::nullopt, preferred);
  inputs.platform = deps_.platform;
  return cache_.themeFor(inputs);
}

void ThemeManager::rebuild() {
  auto& c = *deps_.container;
  AppThemeObject* light = watchAppTheme(Brightness::light);
  AppThemeObject* dark = watchAppTheme(Brightness::dark);
  // The shown brightness can lag behind the setting. If the setting turns dark while
  // shownBrightness still answers light, both themes are built but current stays light until
  // refresh() runs after the switch.
  const Brightness shown =
      deps_.shownBrightness ? deps_.shownBrightness() : c.read(currentBrightnessProvider);
  AppThemeObject* current = shown == Brightness::dark ? dark : light;
  const ThemeProps& props = c.read(themeSettingProvider);
  const double factor = deps_.appearance ? deps_.appearance->textScaleFactor() : 1.0;
  const double scale = effectiveTextScale(props.textScale, factor);
  const LiquidGlassSetting glass = liquidGlassFor(props.liquidGlass);

  // Compares object identity, which works because the cache returns the same object while the
  // inputs stay the same.
  const bool themeChanged = light != light_ || dark != dark_ || current != current_;
  const QString locales = QLocale().name();
  // The first call has no measurer and so makes one. The default locale counts too, because the
  // measurer is constructed with it.
  if (!measure_ || themeChanged || scale != textScale_ || locales != measuredLocales_) {
    // One measurer per theme build; its caches hold only for one text scale and theme.
    if (measure_) measure_->deleteLater();
    measure_ = new Measure(current->theme().text, scale, QLocale(), this);
    measuredLocales_ = locales;
    emit measureChanged();
  }
  // All three are stored before themeChanged goes out, so a handler reads a matching set.
  light_ = light;
  dark_ = dark;
  current_ = current;
  if (scale != textScale_) {
    textScale_ = scale;
    emit textScaleChanged();
  }
  if (glass != glass_) {
    glass_ = glass;
    emit liquidGlassChanged();
  }
  // The local flag hides the signal of the same name, hence the explicit this.
  if (themeChanged) emit this->themeChanged();
  publish();
}

void ThemeManager::attach(QQuickItem* root) {
  // Drops the former root's size signals, so that only the current root reports. A null root just
  // detaches.
  if (root_) disconnect(root_, nullptr, this, nullptr);
  root_ = root;
  if (!root) return;
  connect(root, &QQuickItem::widthChanged, this, &ThemeManager::reportViewSize);
  connect(root, &QQuickItem::heightChanged, this, &ThemeManager::reportViewSize);
  publish();
  reportViewSize();
}

void ThemeManager::setSafeArea(double top, double bottom) {
  // Kept raw: publish() adjusts the top inset against the view height of the moment, so a later
  // resize judges it afresh.
  safeTop_ = top;
  safeBottom_ = bottom;
  publish();
}

void ThemeManager::reportViewSize() {
  if (root_ && deps_.updateViewSize)
    deps_.updateViewSize(ViewSize{root_->width(), root_->height()});
}

void ThemeManager::publish() {
  // Calls before attach() lose nothing: the values stay in the fields and attach() publishes them.
  if (!root_) return;
  ScopeNode* node = ScopeNode::of(root_);
  auto& c = *deps_.container;
  const ViewSize& size = c.read(viewSizeProvider);
  const bool mobile = c.read(isMobileViewProvider);
  node->set(ScopeKey::theme, QVariant::fromValue(asObject(current_)));
  node->set(ScopeKey::measure, QVariant::fromValue(asObject(measure_)));
  node->set(ScopeKey::textScale, textScale_);
  node->set(ScopeKey::paddingTop, adjustedTopPadding(safeTop_, size.height));
  node->set(ScopeKey::paddingBottom, safeBottom_);
  node->set(ScopeKey::disableAnimations,
            deps_.appearance ? !deps_.appearance->animationsEnabled() : false);
  node->set(ScopeKey::viewSize, QSizeF(size.width, size.height));
  node->set(ScopeKey::isMobile, mobile);
  node->set(ScopeKey::windowControls,
            ViewScope::windowControlsFor(mobile, c.read(versionProvider)));
}

}  // namespace tw::ui

#include "moc_theme_manager.cpp"
