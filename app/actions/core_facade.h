// CoreFacade: the core operations the actions call; the App wires it to CoreController, tests to a
// fake.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/desktop/core_lifecycle_model.h"
#include "models/app/core_params.h"
#include "models/app/traffic.h"
#include "models/app/update_params.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace tw::core {
class CoreController;
}

namespace tw {

using core::CoreLifecycleOutcome;
using core::CoreLifecycleResult;

// Semantics as CoreController's operations of the same names: an unanswered boolean reads
// false; failures arrive as CoreMethodException inside the future.
class CoreFacade {
 public:
  virtual ~CoreFacade() = default;

  virtual async::Future<CoreLifecycleResult> start() = 0;
  virtual async::Future<CoreLifecycleResult> restart() = 0;
  virtual async::Future<void> close() = 0;
  virtual async::Future<bool> isInit() = 0;
  virtual async::Future<bool> init(int64_t version) = 0;
  virtual async::Future<void> crash() = 0;
  virtual async::Future<bool> clearDnsCache() = 0;

  virtual async::Future<std::pair<ProfileBase, std::string>> getProfileBase(int64_t profileId) = 0;
  virtual async::Future<Json> getConfig(int64_t profileId) = 0;
  virtual async::Future<std::string> buildProfile(const SetupBase& base) = 0;
  // The core's error text, empty on success; `preload` runs alongside the core call.
  virtual async::Future<std::string> setupConfig(const SetupParams& params,
                                                 std::function<async::Future<void>()> preload) = 0;
  virtual async::Future<std::string> updateConfig(const UpdateParams& params) = 0;
  virtual async::Future<std::string> validateProfile(std::string path,
                                                     std::string ageSecretKey) = 0;
  // The core's verdict on configuration text that is not a file yet: empty when valid.
  virtual async::Future<std::string> validateConfigWithData(std::string bytes) = 0;
  virtual async::Future<std::string> clearEffect(int64_t profileId) = 0;

  virtual async::Future<bool> startListener() = 0;
  virtual async::Future<bool> stopListener() = 0;
  virtual void resetTraffic() = 0;
  virtual async::Future<Traffic> getTraffic(bool onlyProxy) = 0;
  virtual async::Future<Traffic> getTotalTraffic(bool onlyProxy) = 0;
};

// The real facade over the run's controller, which must outlive it.
std::shared_ptr<CoreFacade> makeControllerFacade(core::CoreController& controller);

// The one core facade of the actions. Reading it before the bootstrap overrides it fails.
extern const state::Provider<std::shared_ptr<CoreFacade>> coreFacadeProvider;

}  // namespace tw
