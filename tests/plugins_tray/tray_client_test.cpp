/*
 * Checks how a tray description becomes numbered menu data and channel calls, and how messages
 * from the host come back as handlers and events. The codec tests call the encoder directly. The
 * client tests put a recording host on the other end of the same in-memory messenger and run the
 * virtual scheduler until it is idle, as calls and answers only travel then. Between calls the
 * client remembers the last accepted look and title, which is what most of its tests probe.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/async/virtual_scheduler.h"
#include "platform/channels/method_channel.h"
#include "plugins/tray/tray_client.h"

namespace tw::tray {
namespace {

using channels::Map;
using channels::Value;

// Gives the action id 1024 and the checkbox id 1025 once encoded. The checked flag changes the
// look and so the signature, while onFirst changes only the behaviour.
TraySpec sample(bool checked = false, std::function<void()> onFirst = nullptr) {
  TraySpec spec;
  spec.icon.asset = "assets/images/tray/unix/status_1.png";
  spec.toolTip = "Tarnwick";
  spec.items.push_back({TrayMenuAction{"Open", std::nullopt, true, std::move(onFirst)}});
  spec.items.push_back({TrayMenuCheckbox{"Auto launch", checked, std::nullopt, true, nullptr}});
  return spec;
}

TEST(TrayCodec, NumbersDepthFirstFrom1024AndLeavesOutEmptyDetails) {
  TraySpec spec;
  spec.items.push_back({TrayMenuSeparator{}});
  TrayMenuSubmenu sub;
  sub.label = "Line";
  sub.items->push_back({TrayMenuCheckbox{"a", true, "85", true, nullptr}});
  sub.items->push_back({TrayMenuCheckbox{"b", false, "", true, nullptr}});
  spec.items.push_back({sub});
  spec.items.push_back({TrayMenuAction{"Exit", std::nullopt, true, nullptr}});
  const EncodedTray e = encodeTray(spec);
  ASSERT_EQ(e.menu.size(), 3u);
  // Ids follow the walk through the tree, a parent before its children: separator 1024, submenu
  // 1025, its children 1026 and 1027, Exit 1028. Separators take a number too, so all five entries
  // count.
  EXPECT_EQ(e.menu[0], Value(Map{{"id", 1024}, {"type", "separator"}}));
  EXPECT_EQ(e.menu[1]["id"], Value(1025));
  const auto& children = e.menu[1]["items"].asList();
  EXPECT_EQ(children[0], Value(Map{{"id", 1026},
                                   {"type", "checkbox"},
                                   {"label", "a"},
                                   {"detail", "85"},
                                   {"enabled", true},
                                   {"checked", true}}));
  // The second checkbox has an empty detail string, which is treated like no detail: the key is
  // absent, not empty.
  EXPECT_FALSE(children[1].asMap().contains("detail"));
  EXPECT_EQ(e.menu[2]["id"], Value(1028));
  EXPECT_EQ(e.items.size(), 5u);
  // The signature depends on the look alone, so encoding the same spec twice must agree while one
  // changed check mark must not.
  EXPECT_EQ(encodeTray(spec).signature, e.signature);
  EXPECT_NE(encodeTray(sample(true)).signature, encodeTray(sample(false)).signature);
}

TEST(TrayCodec, VariantAssetsSitInAScaleFolder) {
  // The folder goes between the directory and the file name, also when there is no directory.
  // Scale 1 keeps the plain path.
  EXPECT_EQ(variantAsset("assets/images/tray/macos/status_2.png", 2.0),
            "assets/images/tray/macos/2.0x/status_2.png");
  EXPECT_EQ(variantAsset("status_2.png", 3.0), "3.0x/status_2.png");
  EXPECT_EQ(variantAsset("a/b.png", 1.0), "a/b.png");
}

class TrayClientTest : public ::testing::Test {
 protected:
  TrayClientTest() {
    for (const char* m : {"show", "setTitle", "openMenu"}) {
      // Copied into a string that each handler captures by value, as one lambda body serves all
      // three methods.
      const std::string name = m;
      host->on(name, [this, name](const Value& args) {
        calls.push_back({name, args});
        // Only show has an answer the client acts on; a test sets showAnswer to false to play a
        // host that refuses.
        return name == "show" ? Value(showAnswer) : Value();
      });
    }
  }
  std::vector<std::string> methods() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.first);
    return out;
  }
  void selectFromHost(Value args) {
    host->notify("onMenuItemSelected", std::move(args));
    scheduler.runUntilIdle();
  }

  async::VirtualScheduler scheduler;
  channels::Messenger messenger{scheduler};
  std::unique_ptr<channels::MethodChannel> host = channels::MethodChannel::host(messenger, "tray");
  std::vector<std::string> loaded;
  TrayClient client{
      messenger,
      [this](const std::string& path) -> std::optional<channels::Bytes> {
        loaded.push_back(path);
        // Answers nothing for the two largest scales, so an icon ends up with two bitmaps. The
        // three bytes 1, 2, 3 returned otherwise are "AQID" in base64.
        if (path.find("3.0x") != std::string::npos || path.find("4.0x") != std::string::npos)
          return std::nullopt;
        return channels::Bytes{1, 2, 3};
      },
      "Tarnwick"};
  std::vector<std::pair<std::string, Value>> calls;
  bool showAnswer = true;
};

TEST_F(TrayClientTest, AnUnchangedTrayIsSentOnceAndReadsNoAssets) {
  int runs = 0;
  client.show(sample(false, [&] { runs = 1; }));
  scheduler.runUntilIdle();
  ASSERT_EQ(calls.size(), 1u);
  const Value& args = calls[0].second;
  EXPECT_EQ(args["id"], Value("Tarnwick"));
  EXPECT_EQ(args["title"], Value(""));
  const auto& reps = args["icon"]["reps"].asList();
  ASSERT_EQ(reps.size(), 2u);  // only the 1x and 2x bitmaps exist
  EXPECT_EQ(reps[0], Value(Map{{"scale", 1.0}, {"bytes", "AQID"}}));
  EXPECT_EQ(reps[1]["scale"], Value(2.0));
  const auto assetsRead = loaded.size();
  // The same look again: no call, no asset read, but the new handlers are used.
  client.show(sample(false, [&] { runs = 2; }));
  scheduler.runUntilIdle();
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(loaded.size(), assetsRead);
  selectFromHost(Map{{"id", 1024}});
  EXPECT_EQ(runs, 2);
  // The check mark differs from the accepted look, so this one does go out as a second call.
  client.show(sample(true));
  scheduler.runUntilIdle();
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TrayClientTest, ARefusedShowIsSentAgain) {
  showAnswer = false;
  client.show(sample());
  // Equal to the first spec, but a refused look is not remembered as sent, so it goes out again.
  client.show(sample());
  scheduler.runUntilIdle();
  EXPECT_EQ(methods(), (std::vector<std::string>{"show", "show"}));
  EXPECT_FALSE(client.shown());
  // Nothing accepted: the menu and the open request do nothing.
  client.openMenu();
  scheduler.runUntilIdle();
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TrayClientTest, TheTitleTravelsWithTheFirstShowAndIsSentOnlyWhenItChanges) {
  // With no tray yet there is nothing to send to: the title is kept and put into the first show.
  client.setTitle("1 KB/s\n2 KB/s");
  scheduler.runUntilIdle();
  EXPECT_TRUE(calls.empty());
  client.show(sample());
  // Equals the title that travels with the show, so it adds no call. Of the two that follow, only
  // the last is sent, and still before openMenu.
  client.setTitle("1 KB/s\n2 KB/s");
  client.setTitle("3 KB/s\n4 KB/s");
  client.setTitle("5 KB/s\n6 KB/s");
  client.openMenu();
  scheduler.runUntilIdle();
  EXPECT_EQ(calls[0].second["title"], Value("1 KB/s\n2 KB/s"));
  // Queued titles collapse to the latest one.
  EXPECT_EQ(methods(), (std::vector<std::string>{"show", "setTitle", "openMenu"}));
  EXPECT_EQ(calls[1].second, Value(Map{{"title", "5 KB/s\n6 KB/s"}}));
}

TEST_F(TrayClientTest, ChosenEntriesRunTheirHandlerThenReportTheChoice) {
  std::vector<TrayEvent> events;
  client.listen([&](TrayEvent e) { events.push_back(e); });
  int opened = 0;
  client.show(sample(false, [&] { ++opened; }));
  scheduler.runUntilIdle();
  selectFromHost(Map{{"id", 1024}});
  // An id of the wrong type and, below, an id that no entry has are both dropped: no handler runs
  // and no event is reported.
  selectFromHost(Map{{"id", "1024"}});
  selectFromHost(Map{{"id", 99}});
  host->notify("onMenuRequested");
  host->notify("onIconActivated");
  scheduler.runUntilIdle();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(events, (std::vector<TrayEvent>{TrayEvent::menuItemSelected, TrayEvent::menuRequested,
                                            TrayEvent::iconActivated}));
}

TEST_F(TrayClientTest, AFailingAssetFailsOnlyThatShow) {
  TrayClient failing(
      messenger,
      [](const std::string&) -> std::optional<channels::Bytes> {
        throw std::runtime_error("unreadable");
      },
      "Tarnwick");
  auto f = failing.show(sample());
  scheduler.runUntilIdle();
  EXPECT_TRUE(f.hasError());
  EXPECT_TRUE(calls.empty());
  // The error stays in the future of that show. Later calls on the same client still complete, and
  // this title needs no host call because nothing is shown.
  auto title = failing.setTitle("x");
  scheduler.runUntilIdle();
  EXPECT_TRUE(title.hasValue());
}

}  // namespace
}  // namespace tw::tray
