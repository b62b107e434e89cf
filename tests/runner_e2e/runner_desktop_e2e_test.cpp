// The real host on a desktop with and without a tray: closing, quitting, a second start.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QTemporaryDir>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../support/private_bus.h"
#include "runner_host.h"

#if defined(TW_HAVE_X11)
#include <X11/keysym.h>
#endif

// The panel's side of the tray protocol: it records which items announced themselves.
class PanelWatcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
 public:
  QStringList items;
 public slots:
  void RegisterStatusNotifierItem(const QString& service) { items.append(service); }
};

namespace {

#if defined(TW_HAVE_X11)

using Json = nlohmann::json;
namespace fs = std::filesystem;
using tw::test::Host;
using tw::test::mappedWindowNamed;
using tw::test::PrivateBus;

int argcStub = 1;
char arg0[] = "test_runner_desktop";
char* argvStub[] = {arg0, nullptr};

// A panel on the test's own bus, started when the test wants it.
struct Panel {
  QDBusConnection bus{QString()};
  PanelWatcher watcher;
  explicit Panel(const QString& address) {
    bus = QDBusConnection::connectToBus(address, QStringLiteral("tw-desktop-panel"));
    bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                       QDBusConnection::ExportAllSlots);
    bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
  }
  ~Panel() {
    bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    QDBusConnection::disconnectFromBus(QStringLiteral("tw-desktop-panel"));
  }
  // A primary click on the item.
  void click(const QString& item) {
    QDBusMessage m = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                    QStringLiteral("org.kde.StatusNotifierItem"),
                                                    QStringLiteral("Activate"));
    m << 0 << 0;
    QDBusPendingCall pending = bus.asyncCall(m);
    QDeadlineTimer deadline(10000);
    while (!pending.isFinished() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
};

class RunnerDesktop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { static QCoreApplication app(argcStub, argvStub); }
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    display = XOpenDisplay(nullptr);
    if (!display) GTEST_SKIP() << "no X display";
    // A window may go while the tree is walked; that is no failure of the test.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (bus.address.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
  }
  void TearDown() override {
    if (display) XCloseDisplay(display);
  }
  QString data() const { return dir.filePath(QStringLiteral("data")); }
  fs::path at(const char* name) const { return fs::path(data().toStdString()) / name; }
  // The session's bus is the test's own: a panel is there only when the test starts one.
  QProcessEnvironment session() const {
    QProcessEnvironment env;
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address);
    return env;
  }
  void seed(const Json& config, const Json& more = Json::object()) const {
    fs::create_directories(at(""));
    Json stored = {{"config", config.dump()}, {"version", 1}};
    stored.update(more);
    std::ofstream(at("shared_preferences.json")) << stored.dump();
  }
  ::Window windowOf(Host& host) {
    return mappedWindowNamed(display, DefaultRootWindow(display), "Tarnwick",
                             host.process().processId());
  }
  bool shows(Host& host) {
    return host.waitUntil(
        [&] { return windowOf(host) != None && host.printed("start-up finished"); });
  }
  // The exit sequence ran to its end: code 0, and the settings on disk read back whole.
  void expectOrderlyExit(Host& host) {
    ASSERT_TRUE(host.waitForExit()) << host.output();
    EXPECT_EQ(host.process().exitStatus(), QProcess::NormalExit) << host.output();
    EXPECT_EQ(host.process().exitCode(), 0) << host.output();
    EXPECT_NE(host.output().find("[APP] exit"), std::string::npos) << host.output();
    const Json stored = Json::parse(tw::test::readFile(at("shared_preferences.json")));
    EXPECT_TRUE(Json::parse(stored.at("config").get<std::string>()).is_object());
  }

  QTemporaryDir dir;
  PrivateBus bus;
  Display* display = nullptr;
};

TEST_F(RunnerDesktop, WithoutATrayClosingTheWindowQuitsAndSoDoesCtrlW) {
  for (const bool byShortcut : {false, true}) {
    Host host(data(), {}, session());
    ASSERT_TRUE(shows(host)) << host.output();
    if (byShortcut)
      tw::test::sendKey(display, windowOf(host), XK_w, ControlMask);
    else
      tw::test::sendClose(display, windowOf(host));
    expectOrderlyExit(host);
  }
}

// Whether the window carries a property, as docks and task switchers read it.
bool hasProperty(Display* display, ::Window window, const char* name) {
  const Atom property = XInternAtom(display, name, True);
  if (property == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* bytes = nullptr;
  const bool found = XGetWindowProperty(display, window, property, 0, 1, False, AnyPropertyType,
                                        &type, &format, &items, &left, &bytes) == Success &&
                     type != None && items > 0;
  if (bytes) XFree(bytes);
  return found;
}

TEST_F(RunnerDesktop, TheWindowAndItsDesktopEntryShowTheSameIcon) {
  Host host(data(), {}, session());
  ASSERT_TRUE(shows(host)) << host.output();
  const ::Window window = windowOf(host);
  EXPECT_TRUE(hasProperty(display, window, "_NET_WM_ICON")) << "the window has an icon";
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(display, window, &hint));
  EXPECT_STREQ(hint.res_class, "Tarnwick");
  XFree(hint.res_name);
  XFree(hint.res_class);

  const std::string xdg = data().toStdString() + "-xdg";
  ASSERT_TRUE(host.waitUntil([&] { return fs::exists(xdg + "/applications/tarnwick.desktop"); }));
  const std::string entry = tw::test::readFile(xdg + "/applications/tarnwick.desktop");
  EXPECT_NE(entry.find("\nIcon=tarnwick\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nStartupWMClass=Tarnwick\n"), std::string::npos) << entry;
  for (const char* size : {"16x16", "48x48", "256x256"})
    EXPECT_TRUE(fs::exists(xdg + "/icons/hicolor/" + size + "/apps/tarnwick.png")) << size;
  ::kill(static_cast<pid_t>(host.process().processId()), SIGTERM);
  expectOrderlyExit(host);
}

TEST_F(RunnerDesktop, APanelStartedLaterGetsTheItemThenClosingHidesAndCtrlQQuits) {
  Host host(data(), {}, session());
  ASSERT_TRUE(shows(host)) << host.output();
  // The item is on the bus before any panel is.
  QDBusConnection look = QDBusConnection::connectToBus(bus.address, QStringLiteral("tw-look"));
  const QString itemName =
      QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(host.process().processId());
  ASSERT_TRUE(host.waitUntil([&] {
    const QStringList names = look.interface()->registeredServiceNames().value();
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& n) { return n.startsWith(itemName); });
  })) << host.output();
  QDBusConnection::disconnectFromBus(QStringLiteral("tw-look"));
  Panel panel(bus.address);
  ASSERT_TRUE(host.waitUntil([&] {
    return !panel.watcher.items.isEmpty() && host.printed("a panel shows the tray item");
  })) << host.output();

  tw::test::sendClose(display, windowOf(host));
  ASSERT_TRUE(host.waitUntil([&] { return windowOf(host) == None; })) << host.output();
  EXPECT_EQ(host.process().state(), QProcess::Running);

  panel.click(panel.watcher.items.front());
  ASSERT_TRUE(host.waitUntil([&] { return windowOf(host) != None; })) << host.output();
  tw::test::sendKey(display, windowOf(host), XK_q, ControlMask);
  expectOrderlyExit(host);
}

TEST_F(RunnerDesktop, ASecondStartBringsTheHiddenWindowForwardAndReadsNothing) {
  // Left on by an earlier run that ended badly: only the client that owns the folder says so.
  seed({{"appSettingProps", {{"silentLaunch", true}}}}, {{"system_proxy_applied", true}});
  Panel panel(bus.address);
  Host first(data(), {}, session());
  ASSERT_TRUE(first.waitUntil([&] {
    return first.printed("start-up finished") && !panel.watcher.items.isEmpty();
  })) << first.output();
  ASSERT_TRUE(first.printed("The system proxy was left on by an earlier run")) << first.output();
  EXPECT_EQ(windowOf(first), None) << "a silent start keeps the window hidden";

  Host second(data(), {}, session());
  ASSERT_TRUE(second.waitForExit());
  EXPECT_EQ(second.process().exitCode(), 0);
  EXPECT_TRUE(second.printed("another instance owns the data directory, exiting"))
      << second.output();
  EXPECT_FALSE(second.printed("system proxy")) << second.output();
  EXPECT_TRUE(first.waitUntil([&] { return windowOf(first) != None; })) << first.output();
  ::kill(static_cast<pid_t>(first.process().processId()), SIGTERM);
  expectOrderlyExit(first);
}

// An X server of the test's own, to take away under a running client.
struct OwnXServer {
  QProcess process;
  QString display;
  OwnXServer() {
    process.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1024x768x24")});
    QDeadlineTimer deadline(20000);
    while (!process.canReadLine() && !deadline.hasExpired() &&
           process.state() != QProcess::NotRunning)
      process.waitForReadyRead(100);
    const QByteArray number = process.readLine().trimmed();
    if (!number.isEmpty()) display = QStringLiteral(":") + QString::fromLatin1(number);
  }
  ~OwnXServer() {
    if (process.state() != QProcess::NotRunning) process.kill();
    process.waitForFinished(5000);
  }
};

// The end of the X session (a logout, Xvfb or Xwayland killed) while the hot-key thread holds a
// connection of its own: one orderly end, the settings saved whole, the core gone with it.
TEST_F(RunnerDesktop, TheDisplayGoingAwayEndsTheClientCleanly) {
  OwnXServer server;
  if (server.display.isEmpty()) GTEST_SKIP() << "Xvfb did not start";
  seed({{"appSettingProps", {{"locale", "fr"}}}});
  QProcessEnvironment env = session();
  env.insert(QStringLiteral("DISPLAY"), server.display);
  // An Xwayland window of a Wayland session: the keys are still grabbed through X11.
  env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("tw-no-such-compositor"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  Host host(data(), {}, env);
  ASSERT_TRUE(host.waitUntil([&] {
    return host.printed("start-up finished") && host.printed("IPC Connected");
  })) << host.output();
  // The default bindings are grabbed by then: the hot-key thread has its connection. Nothing
  // else holds keys on this display.
  QDeadlineTimer settle(1500);
  while (!settle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(host.printed("not registered")) << host.output();
  server.process.terminate();
  ASSERT_TRUE(host.waitForExit()) << host.output();
  EXPECT_EQ(host.process().exitStatus(), QProcess::NormalExit) << host.output();
  EXPECT_EQ(host.process().exitCode(), 0) << host.output();
  EXPECT_EQ(host.output().find("Resource deadlock"), std::string::npos) << host.output();
  EXPECT_EQ(host.output().find("malloc"), std::string::npos) << host.output();
  const Json stored = Json::parse(tw::test::readFile(at("shared_preferences.json")));
  const Json config = Json::parse(stored.at("config").get<std::string>());
  EXPECT_EQ(config["appSettingProps"].value("locale", ""), "fr") << stored.dump();
}

#endif

}  // namespace

#include "runner_desktop_e2e_test.moc"
