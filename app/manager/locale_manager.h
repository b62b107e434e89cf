// LocaleManager: loads the catalog of the locale setting and publishes the locale the views show.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "l10n/locale_name.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"

namespace tw {

class LocaleManager {
 public:
  struct Deps {
    state::Container* container = nullptr;
    // The platform's locale, used when the setting names none.
    std::function<std::optional<l10n::Locale>()> platformLocale;
    std::function<void(std::function<void()>)> runAfterFrame;
  };

  explicit LocaleManager(Deps deps);
  ~LocaleManager() { stop(); }
  LocaleManager(const LocaleManager&) = delete;
  LocaleManager& operator=(const LocaleManager&) = delete;

  // Publishes the locale loaded at start, then follows the setting.
  void start();
  void stop();

  // The desktop's own locale.
  static std::optional<l10n::Locale> systemLocale();
  // The setting's locale, else the platform's, else English.
  static l10n::Locale chosenLocale(const std::optional<std::string>& setting,
                                   const std::optional<l10n::Locale>& platform);
  // The views' choice among the supported locales: the same language, region and script first,
  // then the same language, then the same region, else the first (English).
  static l10n::Locale supportedLocaleFor(const l10n::Locale& wanted);

 private:
  void loadForViews(const std::optional<std::string>& setting);
  void publishAfterFrame();

  Deps deps_;
  state::Subscription subscription_;
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace tw
