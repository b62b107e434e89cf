/*
 * Forwards the provider query unchanged to the run's controller, which must outlive this handler.
 */
#include "shell/controller_core_handler.h"

#include "core/core_controller.h"

namespace tw {

async::Future<std::vector<ExternalProvider>> ControllerCoreHandler::getExternalProviders() {
  return controller_.getExternalProviders();
}

}  // namespace tw
