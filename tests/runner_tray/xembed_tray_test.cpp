// The tray icon in a panel that only has the XEmbed system tray: docking, the menu and a click.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QMenu>
#include <QSystemTrayIcon>

#include <functional>

#include "linux/runner/xembed_tray_item.h"

#if defined(TW_HAVE_X11)
#include <X11/Xlib.h>
#endif

namespace tw::host {
namespace {

// Tests the XEmbed tray item against a panel that the test plays itself over a second X
// connection. The application is made once and shared, and both tests ask for it first because the
// platform name and the item depend on it. The fake panel takes the tray selection before the item
// is created, since creation is expected to give null where no tray exists. The docking test then
// fills in the item, runs Qt's events and the panel's in turn until the icon is docked, and
// triggers menu actions and the icon's signal to see what reaches the callbacks.
QApplication& app() {
  // QApplication keeps a reference to argc and uses argv for its whole life, so these are static
  // and not locals.
  static int argc = 1;
  static char name[] = "test_runner_tray";
  static char* argv[] = {name, nullptr};
  static auto* instance = [] {
    auto* a = new QApplication(argc, argv);
    a->setQuitOnLastWindowClosed(false);
    return a;
  }();
  return *instance;
}

// The condition is tested before the deadline, so one that already holds succeeds without running
// any event; otherwise false comes after about 10 seconds.
bool spinUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(10000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    // The 20 ms limit keeps a busy Qt queue from starving done(), which also serves the panel's
    // separate connection.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

tray::HostIcon greenIcon() {
  QImage image(18, 18, QImage::Format_ARGB32);
  image.fill(Qt::green);
  tray::HostIcon icon;
  icon.images = {image};
  return icon;
}

#if defined(TW_HAVE_X11)
// The panel's side: owns the tray selection, takes docking requests and embeds the icon.
struct FakeXEmbedTray {
  // A connection of its own makes the panel a different X client from Qt. It is null when no
  // display opens, and the constructor, the destructor and the test each check for that.
  Display* display = XOpenDisplay(nullptr);
  ::Window tray = None;
  ::Window docked = None;
  Atom opcode = None;

  FakeXEmbedTray() {
    if (!display) return;
    const ::Window root = DefaultRootWindow(display);
    tray = XCreateSimpleWindow(display, root, 0, 0, 64, 32, 0, 0, 0);
    const Atom selection = XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False);
    opcode = XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False);
    // Ownership comes before the MANAGER broadcast below, so a client that reacts to the broadcast
    // finds the owner in place.
    XSetSelectionOwner(display, selection, tray, CurrentTime);
    XEvent manager{};
    manager.xclient.type = ClientMessage;
    manager.xclient.window = root;
    manager.xclient.message_type = XInternAtom(display, "MANAGER", False);
    manager.xclient.format = 32;
    manager.xclient.data.l[0] = CurrentTime;
    manager.xclient.data.l[1] = long(selection);
    manager.xclient.data.l[2] = long(tray);
    XSendEvent(display, root, False, StructureNotifyMask, &manager);
    XMapWindow(display, tray);
    // Nothing after the last XInternAtom waits for a reply, so without a flush the broadcast and
    // the map could stay in Xlib's buffer.
    XFlush(display);
  }
  // Closing the connection also destroys the tray window and gives up the selection.
  ~FakeXEmbedTray() {
    if (display) XCloseDisplay(display);
  }
  // Handles what arrived; true once an icon is docked and embedded.
  bool poll() {
    // XNextEvent blocks on an empty queue, so XPending guards it and poll() returns at once when
    // nothing has arrived.
    while (XPending(display) > 0) {
      XEvent e;
      XNextEvent(display, &e);
      // In a tray opcode message l[1] is the request, 0 for docking, and l[2] is the window to
      // embed; other messages are dropped.
      if (e.type == ClientMessage && e.xclient.message_type == opcode && e.xclient.data.l[1] == 0) {
        docked = ::Window(e.xclient.data.l[2]);
        XReparentWindow(display, docked, tray, 0, 0);
        XResizeWindow(display, docked, 32, 32);
        XMapWindow(display, docked);
        XFlush(display);
      }
    }
    // The window is remembered, so later polls stay true without a new request.
    return docked != None;
  }
};
#endif

tray::HostMenuEntry entry(tray::HostMenuEntry::Kind kind, std::int64_t id, std::string label,
                          std::optional<std::string> detail = std::nullopt, bool enabled = true,
                          bool checked = false) {
  tray::HostMenuEntry e;
  e.kind = kind;
  e.id = id;
  e.label = std::move(label);
  e.detail = std::move(detail);
  e.enabled = enabled;
  e.checked = checked;
  return e;
}

std::vector<tray::HostMenuEntry> menuOf() {
  using Kind = tray::HostMenuEntry::Kind;
  tray::HostMenuEntry bar = entry(Kind::submenu, 1027, "Menu bar");
  // The child goes in before the return, because the braced list below copies bar.
  bar.children.push_back(entry(Kind::checkbox, 1028, "Speed statistics", std::nullopt, true, true));
  return {entry(Kind::action, 1024, "Not connected", std::nullopt, false),
          entry(Kind::separator, 1025, ""),
          entry(Kind::action, 1026, "Open Tarnwick", "Ctrl+Alt+V"), bar};
}

TEST(XEmbedTray, WithoutATrayThereIsNoItem) {
  app();
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs X11";
  EXPECT_EQ(XEmbedTrayItem::create({}), nullptr);
}

#if defined(TW_HAVE_X11)
TEST(XEmbedTray, DocksShowsTheMenuAndAPrimaryClickActivates) {
  app();
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs X11";
  FakeXEmbedTray panel;
  ASSERT_NE(panel.display, nullptr);
  int activations = 0;
  std::vector<std::int64_t> chosen;
  tray::TrayItemCallbacks callbacks;
  callbacks.activated = [&] { ++activations; };
  callbacks.selected = [&](std::int64_t id) { chosen.push_back(id); };
  // The item is declared after the panel, the counter and the list its callbacks refer to, so it
  // is destroyed before them.
  auto item = XEmbedTrayItem::create(callbacks);
  ASSERT_NE(item, nullptr);
  item->setToolTip("Tarnwick");
  EXPECT_TRUE(item->setTitle("1 KB/s\n2 KB/s"));
  EXPECT_FALSE(item->setTitle("1 KB/s\n2 KB/s"));
  EXPECT_EQ(item->icon()->toolTip(), "Tarnwick\n1 KB/s\n2 KB/s") << "the tray shows no text";
  item->setMenu(menuOf());
  EXPECT_TRUE(item->setIcon(greenIcon()));
  ASSERT_TRUE(spinUntil([&] { return panel.poll(); })) << "the icon asked to be docked";

  const QList<QAction*> actions = item->menu()->actions();
  ASSERT_EQ(actions.size(), 4);
  EXPECT_FALSE(actions[0]->isEnabled());
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_EQ(actions[2]->text(), "Open Tarnwick\tCtrl+Alt+V") << "the detail sits right-aligned";
  ASSERT_NE(actions[3]->menu(), nullptr);
  // value(0) gives null for an empty submenu, which the next assertion reports instead of an
  // out-of-range access.
  QAction* speed = actions[3]->menu()->actions().value(0);
  ASSERT_NE(speed, nullptr);
  EXPECT_TRUE(speed->isCheckable() && speed->isChecked());
  // The nested entry is triggered first, so chosen must read 1028, then 1026: submenu entries
  // report through the same callback.
  speed->trigger();
  actions[2]->trigger();
  EXPECT_EQ(chosen, (std::vector<std::int64_t>{1028, 1026}));

  // Qt reads clicks through XInput 2, which a stand-in panel cannot fake: the icon's own signal
  // stands in for them.
  emit item->icon()->activated(QSystemTrayIcon::Context);
  EXPECT_EQ(activations, 0) << "a secondary click only opens the menu";
  emit item->icon()->activated(QSystemTrayIcon::Trigger);
  EXPECT_EQ(activations, 1);
}
#endif

}  // namespace
}  // namespace tw::host
