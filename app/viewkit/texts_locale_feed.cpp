/*
 * Supplies the Texts singleton with three callbacks bundled in a TextSource: a catalog lookup by
 * key, the current locale name, and a watch that reports locale changes. The first two ask for the
 * current state at each call, while the watch ties itself to the container found when it is
 * called.
 */
#include "viewkit/texts_locale_feed.h"

#include <vector>

#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/global_state.h"
#include "ui/kit/texts_base.h"

namespace tw::ui {
namespace {

std::optional<QString> catalogText(std::string_view key, std::span<const TextArg> args) {
  std::shared_ptr<const AppLocalizations> catalog;
  try {
    catalog = currentAppLocalizations();
  } catch (const l10n::LocalizationsNotLoadedError&) {
    qWarning("Texts: a text was read before the catalogs were loaded");
    // No value instead of an exception: a text read too early must not throw into the reader.
    return std::nullopt;
  }
  std::vector<l10n::MessageArg> messageArgs;
  messageArgs.reserve(args.size());
  for (const TextArg& arg : args)
    std::visit([&](const auto& value) { messageArgs.emplace_back(value); }, arg);
  return catalog->lookup(key, messageArgs);
}

}  // namespace

void feedTextsFromGlobalState() {
  TextSource source;
  source.text = catalogText;
  source.localeName = [] {
    return QString::fromStdString(l10n::AppLocalizationsBase::localeName());
  };
  source.watch = [](std::function<void()> changed) -> std::shared_ptr<void> {
    auto* container = globalState().container;
    if (!container) return nullptr;
    auto watch = std::make_shared<state::Subscription>(container->listen(
        loadedLocaleProvider,
        [changed = std::move(changed)](const std::optional<std::string>*,
                                       const std::optional<std::string>&) { changed(); }));
    // An inactive subscription would never report a change, so it gives the same null as a missing
    // container.
    if (!watch->isActive()) return nullptr;
    return watch;
  };
  TextsBase::setSource(std::move(source));
}

}  // namespace tw::ui
