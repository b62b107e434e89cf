#include "manager/app_core_actions.h"

#include "common/base/common_print.h"
#include "common/base/not_available.h"
#include "providers/actions/proxies_action.h"
#include "providers/actions/setup_action.h"
#include "providers/state/route/route_tracker.h"

namespace tw {

void AppCoreActions::ensureUpdatingAction() {
  if (pending_.ensureUpdatingAction)
    pending_.ensureUpdatingAction();
  else
    commonPrint().log(NotAvailableError("The resource update list").what(), LogLevel::info);
}

async::Future<bool> AppCoreActions::fullSetup() {
  return container_.notifier(setupActionProvider).fullSetup();
}

void AppCoreActions::updateConfigDebounce() {
  // The debounced update reports its own failures.
  container_.notifier(setupActionProvider).updateConfigDebounce().ignore();
}

void AppCoreActions::applyProfileDebounce(bool force) {
  container_.notifier(setupActionProvider).applyProfileDebounce(force);
}

void AppCoreActions::applyIfGlobalRulesUsed() {
  container_.notifier(setupActionProvider).applyIfGlobalRulesUsed();
}

void AppCoreActions::setDelay(const Delay& delay) {
  container_.notifier(proxiesActionProvider).setDelay(delay);
}

void AppCoreActions::updateGroupsDebounce() {
  container_.notifier(proxiesActionProvider).updateGroupsDebounce();
}

void AppCoreActions::handleGeoUpdate(const std::string& type, bool updating, bool skipped,
                                     const std::optional<std::string>& error) {
  if (pending_.handleGeoUpdate)
    pending_.handleGeoUpdate(type, updating, skipped, error);
  else
    commonPrint().log(NotAvailableError("Following geo data updates").what(), LogLevel::info);
}

void AppCoreActions::applyRouteSnapshot(const RouteSnapshot& snapshot) {
  container_.notifier(routeTrackerProvider).applySnapshot(snapshot);
}

}  // namespace tw
