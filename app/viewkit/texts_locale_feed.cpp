#include "viewkit/texts_locale_feed.h"

#include "providers/app/runtime_providers.h"
#include "providers/global_state.h"
#include "ui/kit/texts_base.h"

namespace tw::ui {

void feedTextsFromGlobalState() {
  TextsBase::setLocaleFeed([](std::function<void()> changed) -> state::Subscription {
    auto* container = globalState().container;
    if (!container) return {};
    return container->listen(
        loadedLocaleProvider,
        [changed = std::move(changed)](const std::optional<std::string>*,
                                       const std::optional<std::string>&) { changed(); });
  });
}

}  // namespace tw::ui
