#include "actions/proxies_core.h"

#include <stdexcept>
#include <utility>

#include "core/core_controller.h"

namespace tw {

namespace {

class ControllerProxiesCore : public ProxiesCore {
 public:
  explicit ControllerProxiesCore(core::CoreController& c) : c_(c) {}
  async::Future<std::vector<Group>> getProxiesGroups(std::string defaultTestUrl, DelayMap delayMap,
                                                     OrderedMap<std::string> selectedMap,
                                                     ProxiesSortType sortType) override {
    return c_.getProxiesGroups(std::move(defaultTestUrl), std::move(delayMap),
                               std::move(selectedMap), sortType);
  }
  async::Future<ChangeProxyResult> changeProxy(ChangeProxyParams params) override {
    return c_.changeProxy(params);
  }
  async::Future<std::optional<Delay>> getDelay(std::string testUrl, std::string proxyName,
                                               std::chrono::milliseconds timeout) override {
    return c_.getDelay(std::move(testUrl), std::move(proxyName),
                       std::chrono::duration_cast<std::chrono::microseconds>(timeout));
  }
  async::Future<void> closeConnections() override { return c_.closeConnections(); }
  async::Future<void> resetConnections() override { return c_.resetConnections(); }

 private:
  core::CoreController& c_;
};

}  // namespace

std::shared_ptr<ProxiesCore> makeControllerProxiesCore(core::CoreController& controller) {
  return std::make_shared<ControllerProxiesCore>(controller);
}

const state::Provider<std::shared_ptr<ProxiesCore>> proxiesCoreProvider(
    "proxiesCoreProvider", state::Lifetime::keepAlive,
    [](state::Ref&) -> std::shared_ptr<ProxiesCore> {
      throw std::logic_error("The proxy groups of the core are not available in this build");
    });

}  // namespace tw
