// What the core manager calls: the core's log stream and providers, the set-up and proxies actions,
// and the shell.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/core_controller.h"
#include "enum/enum.h"
#include "models/app/core_params.h"
#include "models/app/external_provider.h"
#include "models/app/route_records.h"
#include "platform/async/future.h"

namespace tw {

class CoreManagerCore {
 public:
  virtual ~CoreManagerCore() = default;
  // Both return at once; failures are only logged by the facade.
  virtual void startLog() = 0;
  virtual void stopLog() = 0;
  virtual async::Future<std::optional<ExternalProvider>> getExternalProvider(std::string name) = 0;
};

// The facade itself.
class ControllerCore final : public CoreManagerCore {
 public:
  explicit ControllerCore(core::CoreController& controller) : controller_(controller) {}
  void startLog() override { controller_.startLog(); }
  void stopLog() override { controller_.stopLog(); }
  async::Future<std::optional<ExternalProvider>> getExternalProvider(std::string name) override {
    return controller_.getExternalProvider(std::move(name));
  }

 private:
  core::CoreController& controller_;
};

// The actions the manager starts; each handles and reports its own failures.
class CoreManagerActions {
 public:
  virtual ~CoreManagerActions() = default;
  // Reads the updating action once so that its sweep of stale marks runs from now on.
  virtual void ensureUpdatingAction() = 0;
  virtual async::Future<bool> fullSetup() = 0;
  virtual void updateConfigDebounce() = 0;
  virtual void applyProfileDebounce(bool force) = 0;
  virtual void applyIfGlobalRulesUsed() = 0;
  virtual void setDelay(const Delay& delay) = 0;
  virtual void updateGroupsDebounce() = 0;
  virtual void handleGeoUpdate(const std::string& type, bool updating, bool skipped,
                               const std::optional<std::string>& error) = 0;
  // Stores the snapshot's epoch and version in the route state, marked synced and live.
  virtual void applyRouteSnapshot(const RouteSnapshot& snapshot) = 0;
};

class CoreManagerShell {
 public:
  virtual ~CoreManagerShell() = default;
  // After the next frame, or on the next turn when no frames are being produced.
  virtual void runAfterFrame(std::function<void()> task) = 0;
  // A notice through the status manager above the root navigator.
  virtual void showNotifier(const std::string& text, MessageLevel level) = 0;
  // A notice through the status manager nearest above the core manager.
  virtual void showContextNotifier(const std::string& text, MessageLevel level) = 0;
  // The application's lifecycle state is resumed.
  virtual bool isForeground() const = 0;
};

}  // namespace tw
