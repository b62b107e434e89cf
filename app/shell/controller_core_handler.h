// The holders' narrow door to the core, over the run's one controller.
#pragma once

#include <vector>

#include "providers/core_handler.h"

namespace tw {

namespace core {
class CoreController;
}

class ControllerCoreHandler final : public CoreHandler {
 public:
  explicit ControllerCoreHandler(core::CoreController& controller) : controller_(controller) {}
  async::Future<std::vector<ExternalProvider>> getExternalProviders() override;

 private:
  core::CoreController& controller_;
};

}  // namespace tw
