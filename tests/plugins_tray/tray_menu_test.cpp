/*
 * Checks what the tray shows and when it is refreshed. The first tests feed plain state into
 * trayIconPath and buildTraySpec and read the resulting spec by position, with no channel
 * involved. The later ones run a TrayManager and TrayClient against a fake host on the same
 * messenger, with lambdas as the manager's ports. They send a notification, run the virtual
 * scheduler until idle and then read the counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "l10n/app_localizations_base.h"
#include "manager/tray_manager.h"
#include "manager/tray_manager_menu.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/channels/method_channel.h"

namespace tw {
namespace {

using tray::TrayMenuAction;
using tray::TrayMenuCheckbox;
using tray::TrayMenuSubmenu;

const AppLocalizations& english() {
  static const auto l10n = l10n::loadAppLocalizations(l10n::Locale{"en", "", ""});
  return *l10n;
}

// at() and std::get both throw on a wrong index or kind, so a changed menu layout fails the test
// cleanly. The reference points into spec and dies when spec is reassigned.
template <class T>
const T& entry(const tray::TraySpec& spec, std::size_t i) {
  return std::get<T>(spec.items.at(i).kind);
}

// Safe mode outranks the connection state and picks status_4 with active on or off. Without it,
// tun turns status_2 into status_3 in the unix set, but the monochrome row with tun gets status_1.
TEST(TrayMenu, IconsFollowTheConnectionState) {
  struct Case {
    bool active, monochrome, safeMode, tun;
    const char* path;
  };
  for (const Case& c : std::vector<Case>{
           {false, false, false, false, "assets/images/tray/unix/status_1.png"},
           {true, false, false, true, "assets/images/tray/unix/status_3.png"},
           {true, false, false, false, "assets/images/tray/unix/status_2.png"},
           {true, true, false, true, "assets/images/tray/macos/status_1.png"},
           {true, true, true, false, "assets/images/tray/macos/status_4.png"},
           {false, false, true, false, "assets/images/tray/unix/status_4.png"},
       })
    EXPECT_EQ(trayIconPath(c.active, c.monochrome, c.safeMode, c.tun), c.path);
}

TEST(TrayMenu, EntriesReadTheStateAndTheirShortcuts) {
  TrayMenuInput input;
  input.canConnect = false;
  TrayMenuActions actions;
  auto spec = buildTraySpec(input, actions, english());
  EXPECT_EQ(spec.toolTip, "Tarnwick");
  EXPECT_EQ(entry<TrayMenuAction>(spec, 0).label, "Not connected");
  EXPECT_FALSE(entry<TrayMenuAction>(spec, 0).enabled);
  EXPECT_EQ(entry<TrayMenuAction>(spec, 2).label, "Open Tarnwick");
  EXPECT_EQ(entry<TrayMenuAction>(spec, 3).label, "Connect");
  EXPECT_FALSE(entry<TrayMenuAction>(spec, 3).enabled);
  EXPECT_EQ(spec.items.size(), 9u);  // no line submenu
  // Linux's words: a tray icon, and Quit.
  EXPECT_EQ(entry<TrayMenuSubmenu>(spec, 6).label, "Tray icon");
  EXPECT_EQ(entry<TrayMenuAction>(spec, 8).label, "Quit");

  input.state.isStart = true;
  input.state.suspended = true;
  input.state.safeMode = true;
  input.currentLine = "Tokyo";
  input.state.hotKeys[HotAction::view] =
      HotKeyAction{HotAction::view, 0x70019, {KeyboardModifier::control, KeyboardModifier::alt}};
  // Each row is a name, a flag and a delay. Auto, the flagged row, gains "(fastest)". A missing
  // delay gives no detail, 85 is shown as it is, -1 reads Timeout and 0 reads Failed.
  input.lineMenu = TrayLineMenu{"Proxy",
                                "Tokyo",
                                {{"Auto", true, std::nullopt},
                                 {"Tokyo", false, 85},
                                 {"Oslo", false, -1},
                                 {"Rome", false, 0}}};
  std::vector<std::string> chosen;
  actions.chooseLine = [&](const std::string& g, const std::string& n) {
    chosen.push_back(g + "/" + n);
  };
  spec = buildTraySpec(input, actions, english());
  EXPECT_EQ(spec.icon.asset, "assets/images/tray/unix/status_4.png");
  EXPECT_EQ(spec.toolTip, "Tarnwick (Safe mode)");
  EXPECT_EQ(entry<TrayMenuAction>(spec, 0).label, "Connected · Tokyo");
  // Linux's key names, not a Mac menu's glyphs.
  EXPECT_EQ(entry<TrayMenuAction>(spec, 2).detail, std::optional<std::string>("Ctrl+Alt+V"));
  EXPECT_EQ(entry<TrayMenuAction>(spec, 3).label, "Disconnect");
  EXPECT_TRUE(entry<TrayMenuAction>(spec, 3).enabled);
  // With a line menu present, its submenu takes index 4, right after Disconnect. Its own detail
  // repeats the delay of Tokyo, the current line.
  const auto& line = entry<TrayMenuSubmenu>(spec, 4);
  EXPECT_EQ(line.label, "Line");
  EXPECT_EQ(line.detail, std::optional<std::string>("85"));
  const auto detailOf = [&](std::size_t i) {
    return std::get<TrayMenuCheckbox>(line.items->at(i).kind).detail.value_or("-");
  };
  EXPECT_EQ(std::get<TrayMenuCheckbox>(line.items->at(0).kind).label, "Auto (fastest)");
  EXPECT_EQ(detailOf(0), "-");
  EXPECT_EQ(detailOf(1), "85");
  EXPECT_EQ(detailOf(2), "Timeout");
  EXPECT_EQ(detailOf(3), "Failed");
  std::get<TrayMenuCheckbox>(line.items->at(2).kind).onSelected();
  EXPECT_EQ(chosen, (std::vector<std::string>{"Proxy/Oslo"}));
}

// Holds a tray update open until the test settles its promise, which makes overlapping refreshes
// reproducible.
class TrayManagerTest : public ::testing::Test {
 protected:
  TrayManagerTest() {
    host->on("show", [](const channels::Value&) { return channels::Value(true); });
    host->on("openMenu", [this](const channels::Value&) {
      ++opened;
      return channels::Value(true);
    });
    TrayManager::Ports ports;
    // Each update gets a fresh promise, so settling pendingUpdate ends only the latest one.
    ports.updateTray = [this] {
      ++updates;
      pendingUpdate = async::Promise<void>();
      return pendingUpdate.future();
    };
    ports.showWindow = [this] { ++shown; };
    ports.itemShown = [this](bool value) { itemShown.push_back(value); };
    ports.updateTriggers.push_back([this](std::function<void()> fire) {
      trigger = std::move(fire);
      return state::Subscription();
    });
    manager = std::make_unique<TrayManager>(client, std::move(ports));
    manager->start();
  }

  // Order matters: the messenger needs the scheduler, host and client need the messenger, and the
  // manager is destroyed before the client it uses.
  async::VirtualScheduler scheduler;
  channels::Messenger messenger{scheduler};
  std::unique_ptr<channels::MethodChannel> host = channels::MethodChannel::host(messenger, "tray");
  tray::TrayClient client{messenger, nullptr, "Tarnwick"};
  std::unique_ptr<TrayManager> manager;
  std::function<void()> trigger;
  async::Promise<void> pendingUpdate;
  int updates = 0, shown = 0, opened = 0;
  std::vector<bool> itemShown;
};

// The first trigger starts an update at once, before the scheduler runs. The ten that follow are
// merged: 1 update while the promise is open, 2 once it settles, and still 2 after the second one
// settles.
TEST_F(TrayManagerTest, ChangesDuringASlowUpdateCauseExactlyOneMore) {
  trigger();
  for (int i = 0; i < 10; ++i) trigger();
  EXPECT_EQ(updates, 1);
  pendingUpdate.setValue();
  scheduler.runUntilIdle();
  EXPECT_EQ(updates, 2);
  pendingUpdate.setValue();
  scheduler.runUntilIdle();
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(manager->isDraining());
  // A failing update does not block later ones.
  trigger();
  trigger();
  // Update 3 fails here with one trigger waiting, and that trigger still starts update 4.
  pendingUpdate.setException(std::runtime_error("no tray"));
  scheduler.runUntilIdle();
  EXPECT_EQ(updates, 4);
}

TEST_F(TrayManagerTest, ActivationShowsTheWindowAndAClickOpensTheMenu) {
  client.show(tray::TraySpec{});
  scheduler.runUntilIdle();
  host->notify("onIconActivated");
  // The menu request makes a round trip: it arrives from the host and comes back as an openMenu
  // call, which is what opened counts.
  host->notify("onMenuRequested");
  scheduler.runUntilIdle();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(opened, 1);
}

// Closing the window may hide it only while a panel shows the item.
TEST_F(TrayManagerTest, WhetherAPanelShowsTheItemFollowsTheHost) {
  // start() has already reported false before any host event. The four notifications add just true
  // and false, since a repeated value is not reported again.
  EXPECT_EQ(itemShown, std::vector<bool>{false});
  host->notify("onShownChanged", channels::Map{{"shown", true}});
  host->notify("onShownChanged", channels::Map{{"shown", true}});
  host->notify("onShownChanged", channels::Map{{"shown", "yes"}});
  host->notify("onShownChanged", channels::Map{{"shown", false}});
  scheduler.runUntilIdle();
  EXPECT_EQ(itemShown, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(client.itemShown());
}

}  // namespace
}  // namespace tw
