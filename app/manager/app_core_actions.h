// AppCoreActions: the core manager's actions on the application's own action objects, the missing
// ones passed in.
#pragma once

#include <functional>

#include "manager/core_manager_ports.h"
#include "platform/state/container.h"

namespace tw {

// The set-up triggers go to SetupAction, delays and group reloads to ProxiesAction. The geo-data
// and updating actions are not built yet: the shell passes them in; an empty one logs that it is
// not available in this build.
class AppCoreActions final : public CoreManagerActions {
 public:
  struct Pending {
    std::function<void()> ensureUpdatingAction;
    std::function<void(const std::string&, bool, bool, const std::optional<std::string>&)>
        handleGeoUpdate;
  };

  AppCoreActions(state::Container& container, Pending pending)
      : container_(container), pending_(std::move(pending)) {}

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
  Pending pending_;
};

}  // namespace tw
