/*
 * Picks one supported locale from the setting, the platform's locale and English, loads its
 * catalog and then publishes its name through loadedLocaleProvider. start() does this once, and
 * again whenever the setting's locale changes. Loading happens at once while publishing waits for
 * a frame, and generation_ ties the two together: a newer change or stop() turns a callback that
 * is still waiting into a no-op.
 */
#include "manager/locale_manager.h"

#include <QLocale>

#include "l10n/app_localizations.h"
#include "l10n/locale_labels.h"
#include "manager/state_watch.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw {

std::optional<l10n::Locale> LocaleManager::systemLocale() {
  return l10n::getLocaleForString(QLocale::system().name().toStdString());
}

l10n::Locale LocaleManager::chosenLocale(const std::optional<std::string>& setting,
                                         const std::optional<l10n::Locale>& platform) {
  // A setting that yields no locale counts as unset and falls through to the platform.
  if (auto stored = l10n::getLocaleForString(setting)) return *stored;
  if (platform) return *platform;
  return l10n::Locale{"en", {}, {}};
}

l10n::Locale LocaleManager::supportedLocaleFor(const l10n::Locale& wanted) {
  const std::vector<l10n::Locale>& supported = supportedLocales();
  const std::string language = l10n::currentLanguageCode(wanted.language);
  auto find = [&](auto matches) -> const l10n::Locale* {
    for (const l10n::Locale& locale : supported)
      if (matches(locale)) return &locale;
    return nullptr;
  };
  const l10n::Locale* match = find([&](const l10n::Locale& l) {
    return l.language == language && l.country == wanted.country && l.script == wanted.script;
  });
  if (!match)
    match = find([&](const l10n::Locale& l) {
      return l.language == language && l.country == wanted.country;
    });
  if (!match) match = find([&](const l10n::Locale& l) { return l.language == language; });
  // Without the check for an empty country, a wanted locale with no country would match the first
  // supported one that has none, whatever its language.
  if (!match && !wanted.country.empty())
    match = find([&](const l10n::Locale& l) { return l.country == wanted.country; });
  // front() needs the supported list to hold at least one locale.
  return match ? *match : supported.front();
}

LocaleManager::LocaleManager(Deps deps) : deps_(std::move(deps)) {
  requireBound("LocaleManager", {{"a container", deps_.container != nullptr},
                                 {"platformLocale", bool(deps_.platformLocale)},
                                 {"runAfterFrame", bool(deps_.runAfterFrame)}});
}

void LocaleManager::start() {
  // The views load the catalog of their own choice among the supported locales.
  const auto& setting = deps_.container->read(appSettingProvider).locale;
  loadForViews(setting);
  publishAfterFrame();
  auto* container = deps_.container;
  subscription_ = container->listen(
      appSettingProvider, [this](const AppSettingProps* previous, const AppSettingProps& next) {
        // A change to some other setting must not reload the catalog or begin a new generation.
        if (previous && previous->locale == next.locale) return;
        loadForViews(next.locale);
        publishAfterFrame();
      });
}

void LocaleManager::loadForViews(const std::optional<std::string>& setting) {
  const auto platform = deps_.platformLocale();
  const l10n::Locale wanted = supportedLocaleFor(chosenLocale(setting, platform));
  if (l10n::AppLocalizationsBase::localeName() != l10n::localeNameForLoad(wanted))
    AppLocalizations::load(wanted);
}

void LocaleManager::stop() {
  subscription_.cancel();
  ++*generation_;
}

// Only the newest change publishes, and only once the views had a frame to show it.
void LocaleManager::publishAfterFrame() {
  // start() takes generation 1; if the setting changes before the frame, that change takes 2, and
  // the first callback finds 2 where it holds 1 and publishes nothing. The weak pointer covers a
  // manager already destroyed: lock() then gives null and the container is not touched.
  const int mine = ++*generation_;
  std::weak_ptr<int> generation = generation_;
  state::Container* container = deps_.container;
  const std::string locale = l10n::AppLocalizationsBase::localeName();
  deps_.runAfterFrame([generation, mine, container, locale] {
    auto current = generation.lock();
    if (current && *current == mine && l10n::AppLocalizationsBase::localeName() == locale)
      container->notifier(loadedLocaleProvider).setValue(locale);
  });
}

}  // namespace tw
