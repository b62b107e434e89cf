/*
 * Checks the host end of the tray channel: how incoming calls are read, what they do to the tray
 * item and what goes back. A test sends a method through the client channel, the plugin turns it
 * into calls on a fake item that logs them as text, and the log is compared. In the other
 * direction, tests call the callbacks the plugin gave to the item factory and look at the
 * notifications that arrive.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "platform/async/virtual_scheduler.h"
#include "platform/channels/method_channel.h"
#include "plugins/tray/tray_plugin.h"

namespace tw::tray {
namespace {

using channels::List;
using channels::Map;
using channels::Value;

QGuiApplication& app() {
  static int argc = 1;
  static char name[] = "test_plugins_tray";
  static char* argv[] = {name, nullptr};
  static auto* instance = new QGuiApplication(argc, argv);
  return *instance;
}

std::string pngBase64(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // Line breaks and other characters outside the alphabet are skipped when decoding.
  QByteArray text = bytes.toBase64();
  // Puts a line break and an asterisk into otherwise valid text, so every icon that loads also
  // proves that the decoder skips them.
  text.insert(4, "\n*");
  return text.toStdString();
}

// Writes one line per call into a log owned by the fixture, so order and count can be compared at
// once. Tool tips are left out of the log and so of the expected lists.
struct FakeItem final : TrayItem {
  std::vector<std::string>* log;
  explicit FakeItem(std::vector<std::string>* l) : log(l) {}
  bool setIcon(const HostIcon& icon) override {
    // The first number is how many bitmaps could be decoded, the second the size: "icon 1x22" is
    // one bitmap at size 22.
    log->push_back("icon " + std::to_string(icon.images.size()) + "x" + std::to_string(icon.size));
    return true;
  }
  bool setTitle(const std::string& title) override {
    log->push_back("title " + title);
    return true;
  }
  void setToolTip(const std::string&) override {}
  void setMenu(const std::vector<HostMenuEntry>& menu) override {
    log->push_back("menu " + std::to_string(menu.size()));
  }
  bool openMenu() override {
    log->push_back("open");
    return true;
  }
  bool isShown() const override { return true; }
};

class TrayHostTest : public ::testing::Test {
 protected:
  TrayHostTest() {
    app();
    client->on("onMenuItemSelected",
               [this](const Value& a) { selected.push_back(a["id"].asInt()); });
    client->on("onIconActivated", [this](const Value&) { ++activated; });
    client->on("onShownChanged", [this](const Value& a) { shownReports.push_back(a["shown"]); });
  }
  // Runs the scheduler before taking the value, since the answer only exists once the call has
  // crossed the channel and returned.
  Value call(const std::string& method, Value args = {}) {
    auto f = client->invoke(method, std::move(args));
    scheduler.runUntilIdle();
    return f.value();
  }

  // Members are built in order of declaration, so standing first puts the application ahead of the
  // plugin and everything else.
  QGuiApplication& application = app();  // before any image
  async::VirtualScheduler scheduler;
  channels::Messenger messenger{scheduler};
  std::vector<std::string> log;
  TrayItemCallbacks callbacks;
  bool trayAvailable = true;
  // Keeps the callbacks so that a test can play the panel, or returns null to play a desktop
  // without a tray. The members it uses are declared above it.
  TrayPlugin plugin{messenger, [this](TrayItemCallbacks c) -> std::unique_ptr<TrayItem> {
                      if (!trayAvailable) return nullptr;
                      callbacks = std::move(c);
                      return std::make_unique<FakeItem>(&log);
                    }};
  std::unique_ptr<channels::MethodChannel> client =
      channels::MethodChannel::client(messenger, "tray");
  std::vector<std::int64_t> selected;
  std::vector<Value> shownReports;
  int activated = 0;
};

TEST_F(TrayHostTest, NothingIsCreatedBeforeAShowWithAMap) {
  EXPECT_EQ(call("setTitle", Map{{"title", "x"}}), Value(false));
  EXPECT_EQ(call("openMenu"), Value(false));
  EXPECT_EQ(call("show", Value("no map")), Value(false));
  // Hiding succeeds even when there is nothing to hide, while title and menu calls without an item
  // answer false.
  EXPECT_EQ(call("hide"), Value(true));
  EXPECT_FALSE(plugin.hasItem());
  trayAvailable = false;
  EXPECT_EQ(call("show", Map{{"title", "x"}}), Value(false));
}

TEST_F(TrayHostTest, AnUnreadableIconRefusesTheShowButKeepsTheItem) {
  // A list without bitmaps gives no usable icon. The item is created first, then the call stops
  // before title and menu are applied.
  EXPECT_EQ(call("show", Map{{"icon", Map{{"reps", List{}}}}, {"title", "t"}}), Value(false));
  EXPECT_TRUE(plugin.hasItem());
  EXPECT_TRUE(log.empty());                   // neither title nor menu of that call
  EXPECT_EQ(call("openMenu"), Value(false));  // no menu yet
  const Value icon =
      Map{{"size", 22},
          {"reps", List{Map{{"scale", 1.0}, {"bytes", pngBase64(22)}}, Map{{"bytes", "!!"}}}}};
  const Value menu = List{Map{{"id", 1024}, {"type", "action"}, {"label", "Open"}}};
  // The second bitmap, "!!", cannot be decoded and is dropped. One good bitmap is enough for the
  // show to succeed.
  EXPECT_EQ(call("show", Map{{"icon", icon}, {"title", "up"}, {"menu", menu}}), Value(true));
  // A size that is not a whole number falls back to 18. The missing title is applied as an empty
  // one, while a missing menu leaves the current menu alone, so no menu line is logged.
  EXPECT_EQ(call("show", Map{{"icon", Map{{"size", 22.5}, {"reps", icon["reps"]}}}}), Value(true));
  EXPECT_EQ(log,
            (std::vector<std::string>{"icon 1x22", "title up", "menu 1", "icon 1x18", "title "}));
  // A menu with an element that is no map keeps the previous one.
  log.clear();
  call("show", Map{{"menu", List{Map{{"id", 1}}, Value("x")}}});
  EXPECT_EQ(log, (std::vector<std::string>{"title "}));
  EXPECT_EQ(call("openMenu"), Value(true));
  EXPECT_EQ(call("hide"), Value(true));
  // Hide has dropped the item, so the title has no target again.
  EXPECT_EQ(call("setTitle", Map{{"title", "x"}}), Value(false));
}

TEST_F(TrayHostTest, ClicksAndChoicesReachTheLibrary) {
  call("show", Map{{"title", ""}});
  callbacks.selected(1027);
  callbacks.activated();
  scheduler.runUntilIdle();
  EXPECT_EQ(selected, (std::vector<std::int64_t>{1027}));
  EXPECT_EQ(activated, 1);
}

TEST_F(TrayHostTest, APanelComingAndGoingIsReportedOnceEachWay) {
  call("show", Map{{"title", ""}});
  callbacks.shownChanged(true);
  // The repeated true is swallowed: only a change of state is sent on.
  callbacks.shownChanged(true);
  callbacks.shownChanged(false);
  scheduler.runUntilIdle();
  EXPECT_EQ(shownReports, (std::vector<Value>{Value(true), Value(false)}));
  callbacks.shownChanged(true);
  // Hiding an item that was reported as shown must itself report false, although the panel sent no
  // such signal.
  call("hide");
  EXPECT_EQ(shownReports,
            (std::vector<Value>{Value(true), Value(false), Value(true), Value(false)}));
}

TEST(TrayHostMenu, KeysTakeTheirDefaults) {
  // Covers one rule per entry: a check mark is read for a checkbox, ignored for an action; an
  // empty detail counts as none; a missing type means action and a missing id 0; and one element
  // that is no map empties the whole submenu, valid separator included.
  const auto menu = readMenu(List{
      Map{{"type", "checkbox"}, {"checked", true}, {"label", "A"}},
      Map{{"type", "action"}, {"checked", true}, {"detail", ""}},
      Map{{"label", "plain"}, {"enabled", false}},
      Map{{"type", "submenu"}, {"items", List{Map{{"type", "separator"}}, Value(1)}}},
  });
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->size(), 4u);
  EXPECT_TRUE((*menu)[0].checked);
  EXPECT_FALSE((*menu)[1].checked);
  EXPECT_FALSE((*menu)[1].detail);
  EXPECT_EQ((*menu)[2].kind, HostMenuEntry::Kind::action);
  EXPECT_FALSE((*menu)[2].enabled);
  EXPECT_EQ((*menu)[2].id, 0);
  EXPECT_TRUE((*menu)[3].children.empty());  // one non-map element: an empty submenu
  // At the top level the input must be a list. Anything else gives no menu at all, which differs
  // from an empty one.
  EXPECT_FALSE(readMenu(Value("menu")));
}

}  // namespace
}  // namespace tw::tray
