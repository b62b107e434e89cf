// CoreHandler: the part of the core facade the state holders call, until the full controller
// exists.
#pragma once

#include <memory>
#include <vector>

#include "models/app/external_provider.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace tw {

class CoreHandler {
 public:
  virtual ~CoreHandler() = default;
  virtual async::Future<std::vector<ExternalProvider>> getExternalProviders() = 0;
};

// The one core facade. Its build fails until the bootstrap overrides it with the real one.
extern const state::Provider<std::shared_ptr<CoreHandler>> coreHandlerProvider;

}  // namespace tw
