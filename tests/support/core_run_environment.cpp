// Installs one RunServices and the core event manager for the whole test binary that links this
// file: for tests that talk to a real core, whose pushed events go to the run's manager.
#include <gtest/gtest.h>

#include <memory>

#include "core/core_event_manager.h"
#include "support/run_services.h"

namespace {

class CoreRunEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    services_ = std::make_unique<tw::test::RunServices>();
    coreEvents_ = std::make_unique<tw::InstalledService<tw::core::CoreEventManager>>();
  }
  void TearDown() override {
    coreEvents_.reset();
    services_.reset();
  }

 private:
  std::unique_ptr<tw::test::RunServices> services_;
  std::unique_ptr<tw::InstalledService<tw::core::CoreEventManager>> coreEvents_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new CoreRunEnvironment);

}  // namespace
