/*
 * Runs LocaleManager on virtual time with frames drawn by hand and checks which locale it
 * publishes in loadedLocaleProvider. A changed app setting leads to a task queued through
 * runAfterFrame; frame() runs the queue and then lets the scheduler finish what the tasks began. A
 * separate table checks how a wanted locale is mapped to a supported one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "l10n/app_localizations.h"
#include "manager/locale_manager.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw {
namespace {

AppSettingProps withLocale(std::optional<std::string> locale) {
  AppSettingProps props;
  props.locale = std::move(locale);
  return props;
}

TEST(LocaleManager, PublishesTheNewestLoadedLocaleAfterTheNextFrame) {
  async::VirtualScheduler scheduler;
  AppLocalizations::load(l10n::Locale{"en", {}, {}});
  // The override puts the setting in place before start(), with no locale, so the first
  // publication has to come from platformLocale.
  state::Container container({appSettingProvider.overrideWithValue(withLocale(std::nullopt))});
  std::vector<std::function<void()>> frames;
  LocaleManager::Deps deps;
  deps.container = &container;
  deps.platformLocale = [] { return std::optional<l10n::Locale>(l10n::Locale{"fr", {}, {}}); };
  deps.runAfterFrame = [&](std::function<void()> task) { frames.push_back(std::move(task)); };
  LocaleManager manager(std::move(deps));
  manager.start();
  // Publishing needs both halves: the queued tasks and the idle run after them. Running the
  // scheduler alone, as between the two changes below, publishes nothing.
  auto frame = [&] {
    auto tasks = std::move(frames);
    frames.clear();
    for (auto& task : tasks) task();
    scheduler.runUntilIdle();
  };
  frame();
  EXPECT_EQ(container.read(loadedLocaleProvider), std::optional<std::string>("fr"))
      << "no setting: the platform's";

  // Two changes before a frame: only the newest is published, once its catalog is current.
  container.notifier(appSettingProvider).setValue(withLocale("ru"));
  scheduler.runUntilIdle();
  container.notifier(appSettingProvider).setValue(withLocale("zh_CN"));
  scheduler.runUntilIdle();
  EXPECT_EQ(container.read(loadedLocaleProvider), std::optional<std::string>("fr"));
  frame();
  EXPECT_EQ(container.read(loadedLocaleProvider), std::optional<std::string>("zh_CN"));
  // The current catalog and the published name must agree, since views that rebuild on the name
  // read their texts from that catalog.
  EXPECT_EQ(l10n::AppLocalizationsBase::localeName(), "zh_CN");

  // No setting: the platform's locale.
  container.notifier(appSettingProvider).setValue(withLocale(std::nullopt));
  scheduler.runUntilIdle();
  frame();
  EXPECT_EQ(container.read(loadedLocaleProvider), std::optional<std::string>("fr"));
  manager.stop();
}

TEST(LocaleManager, TheViewsPickTheirLocaleAmongTheSupportedOnes) {
  // The language decides and the country does not: zh_TW gets zh_CN and fr_CA gets fr. A language
  // without a match, such as de, falls back to en, and for xx_RU the country does not lead to ru.
  struct Case {
    l10n::Locale wanted;
    std::string picked;
  } cases[] = {
      {{"en", "", "US"}, "en"},        {{"de", "", "DE"}, "en"}, {{"zh", "", "TW"}, "zh_CN"},
      {{"zh", "Hans", "CN"}, "zh_CN"}, {{"fr", "", "CA"}, "fr"}, {{"xx", "", "RU"}, "en"},
      {{"iw", "", ""}, "en"},          {{"ko", "", ""}, "ko"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LocaleManager::supportedLocaleFor(c.wanted).toString(), c.picked)
        << c.wanted.toString();
}

}  // namespace
}  // namespace tw
