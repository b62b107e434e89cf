/*
 * Runs the real tray and window plugins against a private D-Bus bus, with a small object playing
 * the desktop panel. A description goes from the client over the channel to the plugin and out as
 * a bus item; the panel side then reads icon and menu back and sends clicks the opposite way. Both
 * ends live in one thread, so nothing may block: each wait turns the Qt event loop until a
 * condition holds. The tests are skipped when no bus can be started.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QObject>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "l10n/app_localizations_base.h"
#include "manager/tray_manager.h"
#include "manager/tray_manager_menu.h"
#include "platform/async/qt_scheduler.h"
#include "plugins/tray/status_notifier_item.h"
#include "plugins/tray/tray_plugin.h"
#include "desktop/window/desktop_window_client.h"
#include "plugins/window/window_plugin.h"
#include "../support/private_bus.h"

// The panel's side of the tray protocol: it only records which items announced themselves.
class FakeWatcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
 public:
  QStringList items;
 public slots:
  // Exported as a slot, so the bus can call it. The string it stores is the service name the tests
  // then use to address the item.
  void RegisterStatusNotifierItem(const QString& service) { items.append(service); }
};

namespace tw {
namespace {

// Built on first use and shared by the tests, as a process can have only one application object.
// Qt keeps references to argc and argv for as long as it lives, so they are static too.
QGuiApplication& app() {
  static int argc = 1;
  static char name[] = "test_plugins_tray_dbus";
  static char* argv[] = {name, nullptr};
  static auto* instance = [] {
    auto* a = new QGuiApplication(argc, argv);
    a->setQuitOnLastWindowClosed(false);
    return a;
  }();
  return *instance;
}

// Checks the condition before each round, so one that already holds costs nothing. A round handles
// events for at most 20 ms; after 10 seconds the answer is false, so a lost message fails a test
// instead of hanging it.
bool spinUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(10000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

using tw::test::PrivateBus;

// Leaves the window's look alone and claims support only for the none effect, so no test depends
// on the compositor.
struct NoEffects final : window::EffectBackend {
  bool supports(window::WindowEffectKind e) override { return e == window::WindowEffectKind::none; }
  void apply(QWindow&, const window::WindowStyle&) override {}
};

// Answers at once with empty geometry, so the window client needs no real screen.
struct NoScreens final : window_channel::ScreenGeometry {
  async::Future<DisplayInfo> primaryDisplay() override {
    return async::makeReadyFuture(DisplayInfo{});
  }
  async::Future<std::vector<DisplayInfo>> displays() override {
    return async::makeReadyFuture(std::vector<DisplayInfo>{});
  }
  async::Future<WindowPoint> cursorPoint() override {
    return async::makeReadyFuture(WindowPoint{});
  }
};

// Sends without blocking and spins until the reply is there. The callee runs in this same thread,
// so a blocking call would keep it from ever answering.
QDBusMessage callOn(QDBusConnection bus, const QString& service, const QString& path,
                    const QString& interface, const QString& method, const QVariantList& args) {
  QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
  m.setArguments(args);
  QDBusPendingCall pending = bus.asyncCall(m);
  spinUntil([&] { return pending.isFinished(); });
  return pending.reply();
}

// Flattens the top level only: a submenu appears as its own label, without its children.
std::vector<std::string> labels(const tray::DBusMenuLayoutItem& root) {
  std::vector<std::string> out;
  for (const auto& child : root.children) {
    const QVariantMap& p = child.properties;
    out.push_back(p.value("type").toString() == "separator"
                      ? "---"
                      : p.value("label").toString().toStdString());
  }
  return out;
}

TEST(TrayOverDBus, ThePanelReadsTheMenuAndAPrimaryClickShowsTheWindow) {
  app();
  PrivateBus bus;
  if (bus.address.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
  // Two connections to the same bus give item and panel separate bus names, so each call between
  // them passes through the daemon.
  QDBusConnection itemBus = QDBusConnection::connectToBus(bus.address, "tw-item");
  QDBusConnection panelBus = QDBusConnection::connectToBus(bus.address, "tw-panel");
  ASSERT_TRUE(itemBus.isConnected());
  FakeWatcher watcher;
  // The watcher must own its name before the show below, because the item looks for it to announce
  // itself.
  ASSERT_TRUE(panelBus.registerService("org.kde.StatusNotifierWatcher"));
  ASSERT_TRUE(
      panelBus.registerObject("/StatusNotifierWatcher", &watcher, QDBusConnection::ExportAllSlots));

  async::QtScheduler scheduler;
  channels::Messenger messenger(scheduler);
  QWindow mainWindow;
  NoEffects effects;
  tray::TrayPlugin trayHost(messenger, [&](tray::TrayItemCallbacks callbacks) {
    std::unique_ptr<tray::TrayItem> item =
        tray::StatusNotifierItem::create(itemBus, std::move(callbacks), "Tarnwick");
    return item;
  });
  window::WindowPlugin windowHost(messenger, &mainWindow, effects, scheduler);

  window_channel::DesktopWindowClient desktop(messenger, std::make_shared<NoScreens>());
  // Only the 1x bitmap of every icon exists.
  tray::TrayClient trayClient(
      messenger,
      [](const std::string& path) -> std::optional<channels::Bytes> {
        // Scaled variants sit in folders such as 2.0x/, so this refuses them all and leaves the
        // single 18 pixel bitmap checked later.
        if (path.find(".0x/") != std::string::npos) return std::nullopt;
        QImage image(18, 18, QImage::Format_ARGB32);
        image.fill(Qt::green);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return channels::Bytes(png.begin(), png.end());
      },
      "Tarnwick");
  TrayManager::Ports ports;
  // Goes through the window channel to windowHost, which owns access to mainWindow. Nothing waits
  // for the result, so the future is ignored.
  ports.showWindow = [&] { desktop.show().ignore(); };
  TrayManager manager(trayClient, std::move(ports));
  manager.start();

  const auto l10n = l10n::loadAppLocalizations(l10n::Locale{"en", "", ""});
  int exits = 0;
  TrayMenuActions actions;
  actions.exit = [&] { ++exits; };
  auto initialized = desktop.ensureInitialized();
  auto shown = trayClient.show(buildTraySpec(TrayMenuInput{}, actions, *l10n));
  // Waits for both signs: the answer to the show comes over the channel, the announcement over the
  // bus, and either may be first.
  ASSERT_TRUE(spinUntil([&] { return shown.isReady() && !watcher.items.isEmpty(); }));
  ASSERT_TRUE(shown.hasValue());
  ASSERT_TRUE(trayClient.shown());
  const QString service = watcher.items.front();

  const QDBusMessage pixmap =
      callOn(panelBus, service, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
             {QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("IconPixmap")});
  ASSERT_EQ(pixmap.type(), QDBusMessage::ReplyMessage) << pixmap.errorMessage().toStdString();
  tray::SniPixmapList pixmaps;
  // Unwraps the reply in layers: Get returns a variant, which holds a still encoded argument,
  // which is then streamed into the list.
  pixmap.arguments().at(0).value<QDBusVariant>().variant().value<QDBusArgument>() >> pixmaps;
  ASSERT_EQ(pixmaps.size(), 1);
  EXPECT_EQ(pixmaps[0].width, 18);
  // ARGB in network byte order: opaque green.
  EXPECT_EQ(pixmaps[0].bytes.left(4), QByteArray("\xff\x00\xff\x00", 4));

  // Asks for the layout from the root (0), at any depth (-1), with all properties (empty list).
  // The reply carries a revision first, so the tree is argument 1.
  const QDBusMessage layout = callOn(panelBus, service, "/MenuBar", "com.canonical.dbusmenu",
                                     "GetLayout", {0, -1, QStringList()});
  ASSERT_EQ(layout.type(), QDBusMessage::ReplyMessage) << layout.errorMessage().toStdString();
  tray::DBusMenuLayoutItem root;
  layout.arguments().at(1).value<QDBusArgument>() >> root;
  // The indexes used below follow this order: 0 is the status line, 5 the check mark entry, 6 the
  // submenu with two children and 8 Quit.
  EXPECT_EQ(labels(root),
            (std::vector<std::string>{"Not connected", "---", "Open Tarnwick", "Connect", "---",
                                      "Auto launch", "Tray icon", "---", "Quit"}));
  EXPECT_FALSE(root.children[0].properties.value("enabled").toBool());
  EXPECT_EQ(root.children[5].properties.value("toggle-type").toString(), "checkmark");
  EXPECT_EQ(root.children[6].children.size(), 2);

  // Choosing "Quit" in the panel's menu runs its handler.
  const int exitId = root.children[8].id;
  // The arguments are entry id, event name, event data and timestamp. The id is taken from the
  // layout just read, as a panel would do.
  callOn(panelBus, service, "/MenuBar", "com.canonical.dbusmenu", "Event",
         {exitId, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
  // The reply to Event does not prove that the handler ran: the choice still has to cross the
  // channel to the client.
  ASSERT_TRUE(spinUntil([&] { return exits == 1; }));

  // Makes sure the window starts hidden, so that its later visibility can only come from the
  // click.
  ASSERT_FALSE(mainWindow.isVisible());
  const QDBusMessage click = callOn(panelBus, service, "/StatusNotifierItem",
                                    "org.kde.StatusNotifierItem", "Activate", {0, 0});
  EXPECT_EQ(click.type(), QDBusMessage::ReplyMessage);
  // The click passes from the item through the plugin and channel to the manager, whose showWindow
  // port sends a call back to the window plugin. It takes several turns of the loop, hence the
  // wait.
  EXPECT_TRUE(spinUntil([&] { return mainWindow.isVisible(); }));
  manager.stop();
}

// A panel that starts after the client still gets the item, and one that goes takes it along.
TEST(TrayOverDBus, AnItemWaitsForAWatcherAndFollowsItsOwner) {
  app();
  PrivateBus bus;
  if (bus.address.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
  QDBusConnection itemBus = QDBusConnection::connectToBus(bus.address, "tw-lonely");
  std::vector<bool> reports;
  tray::TrayItemCallbacks callbacks;
  callbacks.shownChanged = [&](bool shown) { reports.push_back(shown); };
  auto item = tray::StatusNotifierItem::create(itemBus, std::move(callbacks), "Tarnwick");
  // Creation succeeds without a watcher on the bus; the item just counts as not shown yet.
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->isShown());

  FakeWatcher watcher;
  {
    QDBusConnection panelBus = QDBusConnection::connectToBus(bus.address, "tw-late-panel");
    // The object is exported before the name is claimed: the item reacts to the name getting an
    // owner and may call the object right away.
    ASSERT_TRUE(panelBus.registerObject("/StatusNotifierWatcher", &watcher,
                                        QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(panelBus.registerService("org.kde.StatusNotifierWatcher"));
    ASSERT_TRUE(spinUntil([&] { return item->isShown(); }));
    EXPECT_EQ(watcher.items, QStringList{item->serviceName()});
    // The panel quits: its name loses its owner.
    panelBus.unregisterService("org.kde.StatusNotifierWatcher");
    ASSERT_TRUE(spinUntil([&] { return !item->isShown(); }));
    panelBus.unregisterObject("/StatusNotifierWatcher");
  }
  // Qt keeps named connections in its own table, and one closes only when no handle is left. So
  // this follows the block that holds the handle.
  QDBusConnection::disconnectFromBus("tw-late-panel");
  // Exactly one report for each direction, and none for the time before the panel came.
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace tw

#include "tray_dbus_test.moc"
