// HandlerOver: the state holders' core facade answered by a real controller, for end-to-end
// tests that run a TarnwickCore child.
#pragma once

#include <vector>

#include "core/core_controller.h"
#include "providers/core_handler.h"

namespace tw::core::test {

class HandlerOver : public CoreHandler {
 public:
  explicit HandlerOver(CoreController& c) : c_(c) {}
  async::Future<std::vector<ExternalProvider>> getExternalProviders() override {
    return c_.getExternalProviders();
  }

 private:
  CoreController& c_;
};

}  // namespace tw::core::test
