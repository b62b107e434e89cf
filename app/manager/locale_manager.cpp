#include "manager/locale_manager.h"

#include <QLocale>

#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw {

std::optional<l10n::Locale> LocaleManager::systemLocale()
{
    return l10n::getLocaleForString(QLocale::system().name().toStdString());
}

l10n::Locale LocaleManager::chosenLocale(const std::optional<std::string>& setting,
                                         const std::optional<l10n::Locale>& platform)
{
    if (auto stored = l10n::getLocaleForString(setting))
        return *stored;
    if (platform)
        return *platform;
    return l10n::Locale{"en", {}, {}};
}

void LocaleManager::start()
{
    publishAfterFrame();
    auto* container = deps_.container;
    subscription_ = container->listen(appSettingProvider, [this](const AppSettingProps* previous, const AppSettingProps& next) {
        if (previous && previous->locale == next.locale)
            return;
        AppLocalizations::load(chosenLocale(next.locale, deps_.platformLocale ? deps_.platformLocale() : std::nullopt));
        publishAfterFrame();
    });
}

void LocaleManager::stop()
{
    subscription_.cancel();
    ++*generation_;
}

// Only the newest change publishes, and only once the views had a frame to show it.
void LocaleManager::publishAfterFrame()
{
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
