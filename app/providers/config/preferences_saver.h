// PreferencesSaver: the one debounced write of the settings document after configProvider changes.
#pragma once

#include <functional>
#include <string>

#include "models/app/config.h"
#include "platform/async/debouncer.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"

namespace tw {

// Keeps configProvider (and so the eleven holders) alive while it exists. A burst of changes
// within the window ends in one write of the latest document; an equal document writes nothing.
class PreferencesSaver {
public:
    using Write = std::function<void(const Config&)>;
    static constexpr async::Duration kWindow = async::Debouncer<>::defaultDuration;

    PreferencesSaver(state::Container& container, Write write, async::Duration window = kWindow);
    PreferencesSaver(const PreferencesSaver&) = delete;
    PreferencesSaver& operator=(const PreferencesSaver&) = delete;

    // Writes now, dropping a pending write (the exit sequence).
    void saveNow();
    bool isPending() const { return debouncer_.isPending(kKey); }

private:
    static inline const std::string kKey = "savePreferences";
    state::Container& container_;
    Write write_;
    async::Duration window_;
    async::Debouncer<> debouncer_;
    state::Subscription subscription_;
};

}  // namespace tw
