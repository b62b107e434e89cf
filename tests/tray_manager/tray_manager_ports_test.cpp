// The tray manager's watches in one container: what asks for a tray update and what only moves
// the title.
#include <gtest/gtest.h>

#include "manager/tray_manager_ports.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/channels/messenger.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw {
namespace {

struct TrayPortsTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  // Seeded as the start-up seeds it from the stored settings.
  state::Container c{{appSettingProvider.overrideWithValue(AppSettingProps{})}};
  channels::Messenger messenger{scheduler};
  tray::TrayClient client{messenger, [](const std::string&) { return std::nullopt; }, "Tarnwick"};
  AppTray tray{client};
  int updates = 0;
  std::vector<TrayTitleState> titles;
  std::unique_ptr<TrayManager> manager;

  void SetUp() override {
    TrayManager::Ports ports = trayManagerPorts(c, tray, [] {});
    ports.updateTray = [this] {
      ++updates;
      return async::makeReadyFuture();
    };
    ports.updateTitle = [this](const TrayTitleState& title) {
      titles.push_back(title);
      return async::makeReadyFuture();
    };
    manager = std::make_unique<TrayManager>(client, std::move(ports));
    manager->start();
    scheduler.runUntilIdle();
  }
  void TearDown() override { manager.reset(); }
  void settle() { scheduler.runUntilIdle(); }
};

TEST_F(TrayPortsTest, OnlyASwitchBetweenLocalesAsksForAnUpdate) {
  c.notifier(loadedLocaleProvider).setValue(std::string("en"));
  settle();
  EXPECT_EQ(updates, 0) << "the first load brings its own update";
  c.notifier(loadedLocaleProvider).setValue(std::string("ru"));
  settle();
  EXPECT_EQ(updates, 1);
}

}  // namespace
}  // namespace tw
