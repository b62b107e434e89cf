/*
 * Connects application state to the side effects that depend on it. After start, container
 * listeners call the supplied functions when settings, groups, suspension, system DNS or icon
 * lists change, and stop drops those listeners. Lifecycle and brightness events arrive through
 * direct calls and do not depend on start. Visibility is written back to the container, where
 * other code can watch it.
 */
#include "manager/app_state_manager.h"

#include "manager/state_watch.h"
#include "providers/app/runtime_providers.h"
#include "providers/database/library_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/setup/core_inputs.h"
#include "providers/state/proxies/selection_providers.h"

namespace tw {

AppStateManager::AppStateManager(Deps deps) : deps_(std::move(deps)) {
  // Checks the stored deps_, since the parameter has already been moved from. Later code calls
  // these functions without testing them again.
  requireBound("AppStateManager", {{"a container", deps_.container != nullptr},
                                   {"savePreferences", bool(deps_.savePreferences)},
                                   {"updateGroups", bool(deps_.updateGroups)},
                                   {"syncSuspend", bool(deps_.syncSuspend)},
                                   {"syncSystemDns", bool(deps_.syncSystemDns)},
                                   {"updateBrightness", bool(deps_.updateBrightness)},
                                   {"onResumed", bool(deps_.onResumed)},
                                   {"runSoon", bool(deps_.runSoon)},
                                   {"precacheIcons", bool(deps_.precacheIcons)}});
}

bool AppStateManager::visibleFor(std::optional<AppLifecycle> state) {
  return !state || *state == AppLifecycle::resumed || *state == AppLifecycle::inactive;
}

void AppStateManager::start(std::optional<AppLifecycle> current) {
  // A second start without a stop in between does nothing, which keeps the listeners from being
  // registered twice.
  if (alive_) return;
  alive_ = std::make_shared<bool>(true);
  state::Container& c = *deps_.container;
  std::weak_ptr<bool> alive = alive_;
  // The queued call may run after stop or destruction, so it touches this only if the flag can
  // still be locked and is true.
  auto soon = [this, alive, current] {
    if (auto a = alive.lock(); a && *a) updateVisible(current);
  };
  deps_.runSoon(soon);

  // Each reacts to a value that differs from the one before, never to an equal one.
  subscriptions_.push_back(
      c.listen(configProvider, [this](const Config* previous, const Config& next) {
        // With no previous value there is no change to save, so merely starting to listen does not
        // trigger a save.
        if (previous && !(*previous == next)) deps_.savePreferences();
      }));
  subscriptions_.push_back(
      c.listen(needUpdateGroupsProvider,
               [this](const NeedUpdateGroupsState* previous, const NeedUpdateGroupsState& next) {
                 if (previous && !(*previous == next)) deps_.updateGroups();
               }));
  subscriptions_.push_back(
      c.listen(suspendProvider, [this](const bool* previous, const bool& next) {
        if (previous && *previous != next) deps_.syncSuspend();
      }));
  // The last argument also delivers the current value at start, so the system DNS setting is
  // brought in line without waiting for a change.
  subscriptions_.push_back(c.listen(
      shouldPatchSystemDnsProvider,
      [this](const bool*, const bool& wanted) { deps_.syncSystemDns(wanted); }, true));
  // The groups' icons and the icon sets' covers are fetched ahead, at start and whenever their
  // lists change; a change of a group's selection alone asks for nothing.
  subscriptions_.push_back(c.listen(
      groupsProvider,
      [this](const std::vector<Group>*, const std::vector<Group>& groups) {
        // Groups without an icon are skipped and duplicates are kept: icons "a", "", "a" give
        // {"a", "a"}.
        std::vector<std::string> icons;
        for (const Group& group : groups)
          if (!group.icon.empty()) icons.push_back(group.icon);
        precache(groupIcons_, std::move(icons));
      },
      true));
  subscriptions_.push_back(c.listen(
      iconSetsProvider,
      [this](const state::AsyncValue<IconSetList>*, const state::AsyncValue<IconSetList>& sets) {
        const IconSetList* list = sets.valueOrNull();
        // With no list available, the covers handed on before stay remembered.
        if (!list) return;
        std::vector<std::string> covers;
        for (const IconSet& set : *list)
          if (!set.cover().empty()) covers.push_back(set.cover());
        precache(coverIcons_, std::move(covers));
      },
      true));
}

// The comparison includes order, so {a, b} followed by {b, a} is handed on again. An empty list
// leaves last untouched: {a}, then {}, then {a} fetches once.
void AppStateManager::precache(std::vector<std::string>& last, std::vector<std::string> icons) {
  if (icons.empty() || icons == last) return;
  last = icons;
  deps_.precacheIcons(std::move(icons));
}

// May be called repeatedly or before start, and the destructor relies on that. The remembered icon
// lists are kept, so a restart does not fetch an unchanged list again.
void AppStateManager::stop() {
  if (alive_) *alive_ = false;
  alive_.reset();
  subscriptions_.clear();
}

void AppStateManager::didChangeAppLifecycleState(AppLifecycle state) {
  // Visibility is updated first, so onResumed already finds the application marked visible.
  updateVisible(state);
  if (state == AppLifecycle::resumed) deps_.onResumed();
}

void AppStateManager::didChangePlatformBrightness() { deps_.updateBrightness(); }

void AppStateManager::updateVisible(std::optional<AppLifecycle> state) {
  deps_.container->notifier(appVisibleProvider).setValue(visibleFor(state));
}

}  // namespace tw
