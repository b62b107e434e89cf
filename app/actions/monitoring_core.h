// MonitoringCore: the core calls of the monitoring pages: live connections, closing them, and
// clearing the core's DNS cache.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/tracker_snapshot.h"
#include "models/app/tracker_info.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace tw::core {
class CoreController;
}

namespace tw {

// Semantics as CoreController's operations of the same names; failures arrive as
// CoreMethodException inside the future.
class MonitoringCore {
 public:
  virtual ~MonitoringCore() = default;
  virtual async::Future<std::vector<TrackerInfo>> getConnections() = 0;
  // The same answer shared, so the poll hands ten thousand records on without copying them.
  virtual async::Future<TrackerSnapshot> getConnectionsSnapshot() {
    return getConnections().then([](const std::vector<TrackerInfo>& list) {
      return TrackerSnapshot(std::make_shared<const std::vector<TrackerInfo>>(list));
    });
  }
  virtual async::Future<void> closeConnection(std::string id) = 0;
  virtual async::Future<void> closeConnections() = 0;
  virtual async::Future<bool> clearDnsCache() = 0;
};

// The real one over the run's controller, which must outlive it.
std::shared_ptr<MonitoringCore> makeControllerMonitoringCore(core::CoreController& controller);

// Unbound, every call fails with "The core's connection calls are not available in this build".
extern const state::Provider<std::shared_ptr<MonitoringCore>> monitoringCoreProvider;

}  // namespace tw
