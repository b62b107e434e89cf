// AppCoreActions: the core manager's actions on the application's own action objects.
#pragma once

#include "manager/core_manager_ports.h"
#include "platform/state/container.h"

namespace tw {

// The set-up triggers go to SetupAction, delays and group reloads to ProxiesAction, geo events
// to GeoResourceAction, and the busy-mark sweep is UpdatingAction's.
class AppCoreActions final : public CoreManagerActions {
 public:
  explicit AppCoreActions(state::Container& container) : container_(container) {}

  void ensureUpdatingAction() override;
  async::Future<bool> fullSetup() override;
  void updateConfigDebounce() override;
  void applyProfileDebounce(bool force) override;
  void applyIfGlobalRulesUsed() override;
  void setDelay(const Delay& delay) override;
  void updateGroupsDebounce() override;
  void handleGeoUpdate(const std::string& type, bool updating, bool skipped,
                       const std::optional<std::string>& error) override;
  void applyRouteSnapshot(const RouteSnapshot& snapshot) override;

 private:
  state::Container& container_;
};

}  // namespace tw
