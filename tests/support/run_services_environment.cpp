// Installs one RunServices for the whole test binary that links this file, so code that reaches
// the run's services finds them, as it does under a run.
#include <gtest/gtest.h>

#include <memory>

#include "support/run_services.h"

namespace {

class RunServicesEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override { services_ = std::make_unique<tw::test::RunServices>(); }
  void TearDown() override { services_.reset(); }

 private:
  std::unique_ptr<tw::test::RunServices> services_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new RunServicesEnvironment);

}  // namespace
