// ProxiesCore: the core operations behind proxy groups, selection and delay tests.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "enum/enum.h"
#include "models/app/core_params.h"
#include "models/app/group.h"
#include "models/app/view_states.h"
#include "record/ordered_map.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace tw::core {
class CoreController;
}

namespace tw {

// Semantics as CoreController's operations of the same names; failures arrive as
// CoreMethodException inside the future.
class ProxiesCore {
 public:
  virtual ~ProxiesCore() = default;
  // No answer: no groups.
  virtual async::Future<std::vector<Group>> getProxiesGroups(std::string defaultTestUrl,
                                                             DelayMap delayMap,
                                                             OrderedMap<std::string> selectedMap,
                                                             ProxiesSortType sortType) = 0;
  virtual async::Future<ChangeProxyResult> changeProxy(ChangeProxyParams params) = 0;
  // No answer: no result.
  virtual async::Future<std::optional<Delay>> getDelay(std::string testUrl, std::string proxyName,
                                                       std::chrono::milliseconds timeout) = 0;
  virtual async::Future<void> closeConnections() = 0;
  virtual async::Future<void> resetConnections() = 0;
};

// The real one over the run's controller, which must outlive it.
std::shared_ptr<ProxiesCore> makeControllerProxiesCore(core::CoreController& controller);

// Reading it before the composition root overrides it fails.
extern const state::Provider<std::shared_ptr<ProxiesCore>> proxiesCoreProvider;

}  // namespace tw
