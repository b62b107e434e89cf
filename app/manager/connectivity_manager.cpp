/*
 * Keeps the current Wi-Fi SSID in the container up to date and passes connectivity reports on. A
 * report, a change in whether any SSID is excluded, or a location grant starts a new step, which
 * either clears the SSID or reads it asynchronously. Steps are numbered, and only the newest may
 * publish, so late results cannot overwrite newer ones.
 */
#include "manager/connectivity_manager.h"

#include <stdexcept>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw {

ConnectivityManager::ConnectivityManager(Deps deps) : deps_(std::move(deps)) {
  requireBound("ConnectivityManager", {{"a container", deps_.container != nullptr},
                                       {"a source", deps_.source != nullptr},
                                       {"readSsid", bool(deps_.readSsid)},
                                       {"onConnectivity", bool(deps_.onConnectivity)},
                                       {"locationGranted", bool(deps_.locationGranted)}});
}

void ConnectivityManager::start() {
  if (started()) return;
  // Each start makes a fresh flag; a read begun before a stop keeps the old one, which stays false
  // after a restart.
  alive_ = std::make_shared<bool>(true);
  subscriptions_.push_back(deps_.source->subscribe(
      [this](const desktop::ConnectivityReport& report) { reportStep(report); }));
  // The projection keeps only whether the list has entries: going from one excluded SSID to two
  // leaves it unchanged.
  subscriptions_.push_back(
      watchProjection(*deps_.container, excludeSSIDsProvider,
                      [](const auto& list) { return !list.empty(); })([this] { ssidStep(); }));
  subscriptions_.push_back(deps_.locationGranted([this] { ssidStep(); }));
}

void ConnectivityManager::stop() {
  if (!started()) return;
  *alive_ = false;
  subscriptions_.clear();
}

void ConnectivityManager::reportStep(const desktop::ConnectivityReport& report) {
  // Set before ssidStep, which depends on it. The SSID read may still be pending when
  // onConnectivity runs.
  onWifi_ = desktop::containsWifi(report);
  ssidStep();
  deps_.onConnectivity(report);
}

void ConnectivityManager::ssidStep() {
  // Counted even when nothing is read. If read 4 is pending when Wi-Fi drops, step 5 clears the
  // SSID and the result of 4 is then refused.
  const std::int64_t generation = ++ssidGeneration_;
  auto& c = *deps_.container;
  // Without exclusions the SSID is never read.
  if (!onWifi_ || c.read(safeModeProvider) || c.read(excludeSSIDsProvider).empty()) {
    publish(generation, std::nullopt);
    return;
  }
  auto failed = [this, generation](const std::string& why) {
    commonPrint().log("Unable to read the Wi-Fi SSID: " + why, LogLevel::warning);
    publish(generation, std::nullopt);
  };
  async::Future<std::optional<std::string>> read;
  // The read can fail by throwing here or through its future; both ways log a warning and clear
  // the SSID.
  try {
    read = deps_.readSsid();
  } catch (const std::exception& e) {
    failed(compactError(e));
    return;
  }
  auto alive = alive_;
  read.onDone([this, alive, generation, failed](const auto& done) {
    // The flag is tested before this is used, as the callback can run after stop.
    if (!*alive) {
      done.ignore();
      return;
    }
    if (done.hasError()) {
      done.ignore();
      failed(compactError(done.error()));
      return;
    }
    const auto& ssid = done.value();
    if (publish(generation, ssid) && ssid) commonPrint().log("Wi-fi SSID: " + *ssid);
  });
}

// Returns whether the value was accepted, so the caller logs only an SSID that was really set.
bool ConnectivityManager::publish(std::int64_t generation, std::optional<std::string> ssid) {
  if (generation != ssidGeneration_ || !started()) return false;
  deps_.container->notifier(currentSSIDProvider).setValue(std::move(ssid));
  return true;
}

}  // namespace tw
