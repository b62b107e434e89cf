/*
 * Supplies two implementations of the monitoring calls: one forwards them to a CoreController, the
 * other answers with a failed future. The provider hands out the failing one unless it is
 * overridden, so reading the provider works and the error appears only when a call is awaited.
 */
#include "actions/monitoring_core.h"

#include <stdexcept>

#include "core/core_controller.h"

namespace tw {

namespace {

class ControllerMonitoringCore final : public MonitoringCore {
 public:
  explicit ControllerMonitoringCore(core::CoreController& c) : c_(c) {}
  async::Future<std::vector<TrackerInfo>> getConnections() override { return c_.getConnections(); }
  // Overridden to pass on the controller's own snapshot; the base version would copy the whole
  // list returned by getConnections.
  async::Future<TrackerSnapshot> getConnectionsSnapshot() override {
    return c_.getConnectionsSnapshot();
  }
  async::Future<void> closeConnection(std::string id) override {
    return c_.closeConnection(std::move(id));
  }
  async::Future<void> closeConnections() override { return c_.closeConnections(); }
  async::Future<bool> clearDnsCache() override { return c_.clearDnsCache(); }

 private:
  core::CoreController& c_;
};

// getConnectionsSnapshot is not overridden here: the base version calls getConnections and so
// starts from the same failed future.
class MissingMonitoringCore final : public MonitoringCore {
 public:
  async::Future<std::vector<TrackerInfo>> getConnections() override {
    return fail<std::vector<TrackerInfo>>();
  }
  async::Future<void> closeConnection(std::string) override { return fail<void>(); }
  async::Future<void> closeConnections() override { return fail<void>(); }
  async::Future<bool> clearDnsCache() override { return fail<bool>(); }

 private:
  template <class T>
  static async::Future<T> fail() {
    // The error travels inside the future instead of being thrown, so callers meet it where they
    // handle other failed core calls.
    return async::makeFailedFuture<T>(std::make_exception_ptr(
        std::logic_error("The core's connection calls are not available in this build")));
  }
};

}  // namespace

std::shared_ptr<MonitoringCore> makeControllerMonitoringCore(core::CoreController& controller) {
  return std::make_shared<ControllerMonitoringCore>(controller);
}

const state::Provider<std::shared_ptr<MonitoringCore>> monitoringCoreProvider(
    "monitoringCoreProvider", state::Lifetime::keepAlive,
    [](state::Ref&) -> std::shared_ptr<MonitoringCore> {
      return std::make_shared<MissingMonitoringCore>();
    });

}  // namespace tw
