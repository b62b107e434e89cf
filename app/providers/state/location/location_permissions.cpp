/*
 * Keeps the known location permission up to date and asks the user for it on its own when excluded
 * SSIDs make it necessary. A refresh first checks and publishes the answer, then may go on to a
 * request. Two flags steer this: one bars a second request while the first is waiting, the other
 * records that the automatic request has been answered. Both live in the notifier, which the
 * pending work keeps alive through a shared pointer.
 */
#include "providers/state/location/location_permissions.h"

#include "base/common_print.h"
#include "base/compact_error.h"
#include "platform/channels/method_error.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw {

const state::Provider<std::shared_ptr<LocationPermissionSource>> locationPermissionSourceProvider(
    "locationPermissionSourceProvider", state::Lifetime::keepAlive,
    [](state::Ref&) { return std::shared_ptr<LocationPermissionSource>(); });

const state::NotifierProvider<LocationPermissions> locationPermissionsProvider(
    "locationPermissionsProvider", state::Lifetime::keepAlive);

namespace {

// An exception_ptr shows its type only when rethrown, hence the throw and catch on the spot.
bool isChannelFailure(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const channels::MethodError&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// A permanent refusal only ever gives way to a grant: "not decided" never undoes it.
void LocationPermissions::publishChecked(WifiSsidPermission answer) {
  // With permanentlyDenied held, a checked denied is dropped and a checked granted is published.
  if (value() == WifiSsidPermission::permanentlyDenied && answer != WifiSsidPermission::granted)
    return;
  setValue(answer);
}

async::Future<void> LocationPermissions::refresh() {
  if (read(safeModeProvider)) return async::makeReadyFuture();
  auto source = read(locationPermissionSourceProvider);
  if (!source) return async::makeReadyFuture();
  return runRefresh(std::static_pointer_cast<LocationPermissions>(shared()), std::move(source));
}

async::Future<void> LocationPermissions::runRefresh(
    std::shared_ptr<LocationPermissions> self, std::shared_ptr<LocationPermissionSource> source) {
  // A failed check is logged and turned into none, which ends the refresh with the permission and
  // the flags unchanged.
  auto checked =
      source->checkPermission()
          .then([](WifiSsidPermission p) { return std::optional(p); })
          .catchError([](std::exception_ptr error) {
            commonPrint().log("checkPermission error " + compactError(error), LogLevel::warning);
            return std::optional<WifiSsidPermission>();
          });
  const std::optional<WifiSsidPermission> answer = co_await checked;
  if (!answer) co_return;
  self->publishChecked(*answer);
  if (self->read(excludeSSIDsProvider).empty()) {
    // With no SSID excluded the permission is not needed, so the flag is cleared and a later
    // exclusion can prompt again.
    self->asked_ = false;
    co_return;
  }
  if (*answer != WifiSsidPermission::denied || self->asked_) co_return;
  // Two levels of optional keep two cases apart: the outer one is empty after a channel failure,
  // the inner one when request() had nothing to ask or was already waiting.
  auto asked = self->request().then([](std::optional<WifiSsidPermission> p) {
    return std::optional<std::optional<WifiSsidPermission>>(p);
  });
  // Outside a try block in the coroutine: the failure is sorted in the continuation.
  auto sorted = asked.catchError(
      [](std::exception_ptr error) -> std::optional<std::optional<WifiSsidPermission>> {
        // Other errors are not swallowed: they come out of the co_await below and fail the
        // refresh.
        if (!isChannelFailure(error)) std::rethrow_exception(error);
        commonPrint().log("requestPermission error " + compactError(error), LogLevel::warning);
        return std::nullopt;
      });
  const std::optional<std::optional<WifiSsidPermission>> outcome = co_await sorted;
  // An answer sets the flag, even if it is a refusal. A channel failure leaves it false, so the
  // next refresh may ask again.
  if (outcome) self->asked_ = outcome->has_value();
}

async::Future<std::optional<WifiSsidPermission>> LocationPermissions::request() {
  if (inFlight_) return async::makeReadyFuture(std::optional<WifiSsidPermission>());
  auto source = read(locationPermissionSourceProvider);
  if (!source) return async::makeReadyFuture(std::optional<WifiSsidPermission>());
  // Set before the source is called, so a second request made meanwhile returns none.
  inFlight_ = true;
  auto self = std::static_pointer_cast<LocationPermissions>(shared());
  return source->requestPermission()
      .then([self](WifiSsidPermission answer) {
        // Published without the check in publishChecked: the user's own answer may replace a
        // permanent refusal.
        self->setValue(answer);
        self->inFlight_ = false;
        return std::optional(answer);
      })
      .catchError([self](std::exception_ptr error) -> std::optional<WifiSsidPermission> {
        // Cleared on failure too; otherwise each later request would return none.
        self->inFlight_ = false;
        std::rethrow_exception(error);
      });
}

}  // namespace tw
