/*
 * Two provider subscriptions and the holder's colour signal feed one rebuild, which turns the
 * holder's colour, the style and the pure-black flag into a new light and dark scheme object.
 * Nothing is built until a holder is set. The bar and glass flags are not scheme inputs, so a
 * change in them alone only emits changed.
 */
#include "views/preferences/custom_color_previews.h"

#include "providers/config/settings_providers.h"
#include "providers/state/theme/theme_providers.h"
#include "viewkit/seeded_scheme_generator.h"

namespace tw::preferences {

CustomColorPreviews::CustomColorPreviews(QObject* parent) : CustomColorPreviews(nullptr, parent) {}

CustomColorPreviews::CustomColorPreviews(state::Container* c, QObject* parent)
    : ViewModel(c, parent) {
  watch(themeSettingProvider, [this](const ThemeProps& p) {
    glass_ = p.liquidGlass != LiquidGlassMode::none;
    // The light_ test lets the first build through even when the theme equals the member defaults.
    if (p.colorStyle == style_ && p.pureBlack == pureBlack_ && light_) {
      emit changed();
      return;
    }
    style_ = p.colorStyle;
    pureBlack_ = p.pureBlack;
    rebuild();
  });
  select(
      appSettingProvider, [](const AppSettingProps& p) { return p.floatingNavigationBar; },
      [this](bool on) { assign(floating_, on, &CustomColorPreviews::changed); });
}

void CustomColorPreviews::setHolder(ui::ColorHolder* holder) {
  if (holder_ == holder) return;
  if (holder_) disconnect(holder_, nullptr, this, nullptr);
  holder_ = holder;
  if (holder_)
    connect(holder_, &ui::ColorHolder::colorChanged, this, &CustomColorPreviews::rebuild);
  emit holderChanged();
  rebuild();
}

void CustomColorPreviews::rebuild() {
  if (!holder_) return;
  whenBound([this](state::Container& c) {
    const auto generator = c.read(colorSchemeGeneratorProvider);
    // holder_ is tested again because a QPointer turns null once its object is destroyed.
    if (!generator || !holder_) return;
    const auto seed = static_cast<uint32_t>(holder_->argb());
    auto make = [&](Brightness b) {
      const auto scheme = cachedColorScheme(*generator, SchemeKey{seed, b, style_, pureBlack_});
      return new ui::ColorSchemeObject(ui::schemeOf(*scheme), this);
    };
    // The previous pair goes once the new one is drawn.
    if (light_) light_->deleteLater();
    // deleteLater waits for the event loop, so readers of the old pointers stay valid until
    // changed has been emitted.
    if (dark_) dark_->deleteLater();
    light_ = make(Brightness::light);
    dark_ = make(Brightness::dark);
    emit changed();
  });
}

}  // namespace tw::preferences

#include "moc_custom_color_previews.cpp"
