#include "providers/config/preferences_saver.h"

#include "providers/config/settings_providers.h"

namespace tw {

PreferencesSaver::PreferencesSaver(state::Container& container, Write write, async::Duration window)
    : container_(container), write_(std::move(write)), window_(window), debouncer_(container.scheduler()) {
    // The debouncer dies with this object, so a pending write never outlives it.
    subscription_ = container_.listen(configProvider, [this](const Config* previous, const Config& next) {
        if (previous && *previous == next) return;
        debouncer_.call(kKey, [this] { write_(container_.read(configProvider)); }, window_);
    });
}

void PreferencesSaver::saveNow() {
    debouncer_.cancel(kKey);
    write_(container_.read(configProvider));
}

}  // namespace tw
