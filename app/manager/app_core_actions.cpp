/*
 * Forwards the core manager's requests to the action objects held in the state container. Each
 * call looks its target up in the container again, so nothing is cached here and the container
 * must outlive this object. Results and exceptions pass through to the caller, except for the
 * debounced configuration update, whose future is dropped, and geo updates, whose standard
 * exceptions end in the log.
 */
#include "manager/app_core_actions.h"

#include "base/common_print.h"
#include "actions/geo_resource_action.h"
#include "actions/proxies_action.h"
#include "actions/setup_action.h"
#include "actions/updating_action.h"
#include "providers/state/route/route_tracker.h"

namespace tw {

// The value read is dropped; the call is made for its effect on the container.
void AppCoreActions::ensureUpdatingAction() { container_.read(updatingActionProvider); }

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
  // Without this catch, one bad event would throw into the core manager's event handling. Only
  // exceptions derived from std::exception are stopped.
  try {
    container_.notifier(geoResourceActionProvider).handleCoreUpdate(type, updating, skipped, error);
  } catch (const std::exception& e) {
    // A type naming no geo file: the event is dropped.
    commonPrint().log(std::string("geo update ") + type + ": " + e.what(), LogLevel::warning);
  }
}

void AppCoreActions::applyRouteSnapshot(const RouteSnapshot& snapshot) {
  container_.notifier(routeTrackerProvider).applySnapshot(snapshot);
}

}  // namespace tw
