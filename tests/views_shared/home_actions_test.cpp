// Home's actions: "update now" runs the user's own update check where the shell has an updater,
// and fails loudly where it has none.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "actions/action_ports.h"
#include "platform/async/virtual_scheduler.h"
#include "views/shared/home_actions.h"

namespace tw {
namespace {

TEST(HomeActions, UpdateNowRunsTheUsersOwnCheckOnlyWhereTheShellHasAnUpdater) {
  async::VirtualScheduler scheduler;
  int checks = 0;
  auto bound = std::make_shared<ActionPorts>();
  bound->desktop.checkUpdateByUser = [&checks] {
    ++checks;
    return async::makeReadyFuture();
  };
  state::Container withUpdater(
      {actionPortsProvider.overrideWithValue(std::shared_ptr<const ActionPorts>(bound))});
  auto ran = withUpdater.read(home::homeActionsProvider).checkUpdate(withUpdater);
  scheduler.runUntilIdle();
  EXPECT_TRUE(ran.isReady() && !ran.hasError());
  EXPECT_EQ(checks, 1);

  state::Container without(
      {actionPortsProvider.overrideWithValue(std::make_shared<const ActionPorts>())});
  auto refused = without.read(home::homeActionsProvider).checkUpdate(without);
  scheduler.runUntilIdle();
  ASSERT_TRUE(refused.isReady() && refused.hasError());
  try {
    refused.value();
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()), "The update check is not available in this build");
  }
  EXPECT_EQ(checks, 1);
}

}  // namespace
}  // namespace tw
