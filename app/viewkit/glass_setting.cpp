/*
 * Follows the theme setting and mirrors its glass part into two fields that QML binds to.
 */
#include "viewkit/glass_setting.h"

#include "providers/config/settings_providers.h"
#include "viewkit/theme_rules.h"

namespace tw::ui {

GlassSetting::GlassSetting(QObject* parent) : ViewModel(nullptr, parent) {
  select(
      themeSettingProvider, [](const ThemeProps& p) { return liquidGlassFor(p.liquidGlass); },
      [this](const LiquidGlassSetting& s) {
        const int quality = s.ultra ? LiquidGlassQuality::Ultra : LiquidGlassQuality::Standard;
        // A theme change that leaves both glass values as they were stops here, so no binding is
        // evaluated again.
        if (s.enabled == enabled_ && quality == quality_) return;
        enabled_ = s.enabled;
        quality_ = quality;
        emit changed();
      });
}

}  // namespace tw::ui

#include "moc_glass_setting.cpp"
