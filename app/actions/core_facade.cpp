/*
 * Adapts the core controller to the interface that the actions call. Each operation is handed on
 * with the same arguments and the controller's own future is returned, with no caching, retry or
 * error handling in between. Failures and unanswered calls therefore look to an action just as the
 * controller reports them. The provider at the end is the slot through which the actions find the
 * facade.
 */
#include "actions/core_facade.h"

#include <stdexcept>

#include "core/core_controller.h"

namespace tw {

namespace {

// Holds no state besides the controller reference. A new core operation needs the pure virtual in
// CoreFacade and a forwarder here; behaviour shared by callers belongs in the controller or the
// actions.
class ControllerFacade final : public CoreFacade {
 public:
  explicit ControllerFacade(core::CoreController& c) : c_(c) {}

  async::Future<CoreLifecycleResult> start() override { return c_.start(); }
  async::Future<CoreLifecycleResult> restart() override { return c_.restart(); }
  async::Future<void> close() override { return c_.close(); }
  async::Future<bool> isInit() override { return c_.isInit(); }
  async::Future<bool> init(int64_t version) override { return c_.init(version); }
  async::Future<void> crash() override { return c_.crash(); }
  async::Future<bool> clearDnsCache() override { return c_.clearDnsCache(); }
  async::Future<std::pair<ProfileBase, std::string>> getProfileBase(int64_t id) override {
    return c_.getProfileBase(id);
  }
  async::Future<Json> getConfig(int64_t id) override { return c_.getConfig(id); }
  async::Future<std::string> buildProfile(const SetupBase& base) override {
    return c_.buildProfile(base);
  }
  async::Future<std::string> setupConfig(const SetupParams& params,
                                         std::function<async::Future<void>()> preload) override {
    // The callback arrives by value and is moved on, so this layer keeps no copy of it or of what
    // it captures.
    return c_.setupConfig(params, std::move(preload));
  }
  async::Future<std::string> updateConfig(const UpdateParams& params) override {
    return c_.updateConfig(params);
  }
  async::Future<std::string> validateProfile(std::string path, std::string key) override {
    return c_.validateProfile(std::move(path), std::move(key));
  }
  async::Future<std::string> validateConfigWithData(std::string bytes) override {
    return c_.validateConfigWithData(std::move(bytes));
  }
  async::Future<std::string> clearEffect(int64_t id) override { return c_.clearEffect(id); }
  async::Future<bool> startListener() override { return c_.startListener(); }
  async::Future<bool> stopListener() override { return c_.stopListener(); }
  void resetTraffic() override { c_.resetTraffic(); }
  async::Future<Traffic> getTraffic(bool onlyProxy) override { return c_.getTraffic(onlyProxy); }
  async::Future<Traffic> getTotalTraffic(bool onlyProxy) override {
    return c_.getTotalTraffic(onlyProxy);
  }

 private:
  // Not owned: destroying the facade leaves the controller running, and a call made after the
  // controller is gone would use a dangling reference.
  core::CoreController& c_;
};

}  // namespace

// The shared pointer governs the lifetime of the facade alone; holding it does not keep the
// controller alive.
std::shared_ptr<CoreFacade> makeControllerFacade(core::CoreController& controller) {
  return std::make_shared<ControllerFacade>(controller);
}

// There is no controller to build a default from, so the factory throws until an override supplies
// the facade. A forgotten override thus shows at the first read and not as a null pointer later.
const state::Provider<std::shared_ptr<CoreFacade>> coreFacadeProvider(
    "coreFacadeProvider", state::Lifetime::keepAlive,
    [](state::Ref&) -> std::shared_ptr<CoreFacade> {
      throw std::logic_error("coreFacadeProvider must be overridden with the core facade");
    });

}  // namespace tw
