// Home's actions: "update now" runs the user's own update check where the shell has an updater,
// and fails loudly where it has none; the notice banner opens the notice list for that notice.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "actions/action_ports.h"
#include "gateway/gateway_content_records.h"
#include "platform/async/virtual_scheduler.h"
#include "support/recording_view_host.h"
#include "views/shared/home_actions.h"

namespace tw {
namespace {

// Each test overrides the action ports in a state container, reads the home actions from it and
// drains a virtual scheduler before looking at the outcome. The ports decide what an update check
// does: a filled checkUpdateByUser is called, an empty one gives a future holding an error. The
// notice banner ends as a page request, which a recording host catches.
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
  // Default ports leave checkUpdateByUser unset. The failure arrives inside the future and not as
  // a throw from this call, so it is value() that raises it below.
  auto refused = without.read(home::homeActionsProvider).checkUpdate(without);
  scheduler.runUntilIdle();
  ASSERT_TRUE(refused.isReady() && refused.hasError());
  try {
    refused.value();
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()), "The update check is not available in this build");
  }
  // Still 1 from the first container, so the refused check never reached the bound callback.
  EXPECT_EQ(checks, 1);
}

TEST(HomeActions, TheNoticeBannerOpensTheNoticeListForThatNotice) {
  async::VirtualScheduler scheduler;
  state::Container container(
      {actionPortsProvider.overrideWithValue(std::make_shared<const ActionPorts>())});
  test::RecordingViewHost host(container);
  gateway::GatewayNotice notice;
  notice.id = "n7";
  container.read(home::homeActionsProvider).openNotice(container, notice).ignore();
  scheduler.runUntilIdle();
  ASSERT_EQ(host.pages(), std::vector<views::PageId>{views::PageId::Notices});
  // The notice's id travels as the request's key.
  EXPECT_EQ(host.shown[0].args.key, "n7");
}

}  // namespace
}  // namespace tw
