// Starts the real host with a fresh data directory and the stand-in core, and watches what it does.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <signal.h>
#include <sqlite3.h>

#if defined(TW_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#endif

#include <functional>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/private_bus.h"
#include "runner_host.h"

// The panel's side of the tray protocol: it records which items announced themselves.
class FakeWatcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
 public:
  // Names pile up in order of arrival and are not cleared within a test. A test that runs two
  // hosts can therefore find items of both here and has to pick by process id.
  QStringList items;
 public slots:
  // The slot's name is the D-Bus method name, and the interface name comes from Q_CLASSINFO, so
  // renaming either hides this object from a host that announces its item.
  void RegisterStatusNotifierItem(const QString& service) { items.append(service); }
};

namespace {

using tw::test::bin;
using tw::test::coresOf;
using tw::test::grab;
using tw::test::Host;
using tw::test::mappedWindowNamed;
using tw::test::readFile;
using tw::test::sendKey;
using Json = nlohmann::json;
namespace fs = std::filesystem;

// QCoreApplication keeps a reference to argc and the argv pointer for its whole life, so these sit
// at namespace scope, and the array ends in a null pointer.
int argcStub = 1;
char arg0[] = "test_runner_e2e";
char* argvStub[] = {arg0, nullptr};

// The database is opened read-only, so asking about a missing file does not create one. An open or
// query that fails leaves -1, which no expected schema number equals.
int schemaVersion(const fs::path& database) {
  sqlite3* db = nullptr;
  int version = -1;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    // The step runs only if the prepare succeeded. After a failed prepare the statement is still
    // null, and finalizing null does nothing.
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
  }
  // SQLite usually hands back a handle even when the open fails, so the close stands outside the
  // if. Closing null does nothing.
  sqlite3_close(db);
  return version;
}

// Expects one JSON object per line and keeps the order of the file, which lets a caller check that
// one call came after another. A missing file gives an empty list, an object without "method"
// gives an empty text, and a line that is not JSON throws.
std::vector<std::string> tracedMethods(const fs::path& trace) {
  std::vector<std::string> methods;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);)
    methods.push_back(Json::parse(line).value("method", ""));
  return methods;
}

// Gone, or only a zombie waiting for whoever adopted it.
bool ended(pid_t pid) {
  // The kernel writes the line as "1234 (name) Z 1 ...". The name may itself hold blanks and
  // parentheses, so the state letter is found from the last ')': for "1234 (a (b) c) Z 1" it
  // stands two characters after the parenthesis that follows "c". An empty text counts as gone.
  const std::string stat = readFile(fs::path("/proc") / std::to_string(pid) / "stat");
  const auto close = stat.rfind(')');
  return stat.empty() ||
         (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z');
}

#if defined(TW_HAVE_X11)
// Signs in through the activation link's code form with the keyboard, as a user would: waits for
// the gate's first frame and the link to be taken in and for the form to settle, then four Tabs
// (the three form choices, then the field: its row is no stop of its own) and Return. Each Tab
// waits for its focus ring to show before the next; a key is sent again only when the frame
// never changed, since a busy machine can lose or delay one. `shots`, when given, keeps the form
// before the keys and with the code focused. An empty text when Return went out, else what failed.
std::string sendCodeByKeyboard(Host& host, Display* display, ::Window window,
                               const QString& shots = {}) {
  // Waits while events are still handled, so D-Bus calls and process notifications are not held up
  // as they would be by a plain sleep.
  auto pause = [](int ms) {
    QDeadlineTimer until(ms);
    while (!until.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  if (!host.waitUntil([&] {
        return host.printed("onAppLink: tarnwick://activate") && tw::test::painted(display, window);
      }))
    return "the gate never showed the link's form";
  QImage before;
  // Settled means two grabs in a row, 300 ms apart, are equal. The first grab meets a null image
  // and cannot match, so at least two are taken. The result is not checked: if the frame keeps
  // changing until the wait gives up, the last grab serves as the baseline.
  host.waitUntil([&] {
    pause(300);
    QImage now = grab(display, window);
    const bool same = !now.isNull() && now == before;
    before = std::move(now);
    return same;
  });
  if (!shots.isEmpty()) before.save(shots + QStringLiteral("/gate-before-keys.png"));
  for (int i = 0; i < 4; ++i) {
    bool moved = false;
    // Each Tab gets up to three sends of 5 s each, so one that has no effect is reported after
    // about 15 s. Sending again while the frame is unchanged does not skip a stop as long as the
    // earlier key really was lost.
    for (int attempt = 0; attempt < 3 && !moved; ++attempt) {
      sendKey(display, window, XK_Tab);
      QDeadlineTimer until(5000);
      while (!moved && !until.hasExpired()) {
        pause(100);
        const QImage now = grab(display, window);
        // Any differing pixel counts as the focus having moved, which is why the form had to stand
        // still first. A null grab proves nothing and is passed over.
        moved = !now.isNull() && now != before;
      }
    }
    if (!moved) return "Tab " + std::to_string(i + 1) + " moved nothing";
    // The ring may still be changing when the first difference is seen. Taking the new baseline at
    // once would let the rest of that change pass for the effect of the next Tab.
    pause(300);
    before = grab(display, window);
  }
  if (!shots.isEmpty()) before.save(shots + QStringLiteral("/gate-code-ltr.png"));
  // Nothing here confirms that Return was taken in. The callers do so by waiting for the "setup
  // ===> Tarnwick" line.
  sendKey(display, window, XK_Return);
  return {};
}
#endif

class RunnerEndToEnd : public ::testing::Test {
 protected:
  // The derived fixture inherits this, so it runs once for each suite. The function-local static
  // keeps it to a single application object, since Qt allows only one per process.
  static void SetUpTestSuite() { static QCoreApplication app(argcStub, argvStub); }
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString data() const { return dir.filePath(QStringLiteral("data")); }
  fs::path at(const char* name) const { return fs::path(data().toStdString()) / name; }
  // A host started with this environment leaves its core's calls in trace.jsonl, which
  // tracedMethods reads. The tests hand it only to the run they examine, so calls of other runs on
  // the same folder do not mix in.
  QProcessEnvironment traced() const {
    QProcessEnvironment env;
    env.insert(QStringLiteral("TARNWICK_CORE_TRACE"), dir.filePath(QStringLiteral("trace.jsonl")));
    return env;
  }
  // Stored settings with the controller open and no secret yet.
  void seedOpenController() const {
    // An output stream creates a file but no folders, so the data folder has to be there before
    // the settings are written.
    fs::create_directories(at(""));
    // The settings are JSON inside JSON: the outer object's "config" is a string that holds the
    // dumped inner object. That is why readers parse twice, first the file and then the text under
    // "config".
    const Json config = {{"patchClashConfig", {{"external-controller", "127.0.0.1:9090"}}}};
    std::ofstream(at("shared_preferences.json"))
        << Json{{"config", config.dump()}, {"version", 1}}.dump();
  }

  // The data folder is the subfolder "data", and paths such as data() + "-xdg" become "data-xdg"
  // next to it. Both lie inside this directory and are removed with it after the test body, when
  // the local hosts are already gone.
  QTemporaryDir dir;
};

TEST_F(RunnerEndToEnd, AFreshStartRunsTheMainRoadAndSigtermEndsBothProcesses) {
  seedOpenController();
  Host host(data(), {}, traced());
  ASSERT_TRUE(host.waitForLine("start-up finished")) << host.output();

  EXPECT_TRUE(fs::exists(at("tarnwick.lock")));
  // A host that left no readable database gives -1 here, so this checks both that the file was
  // made and that its schema is current.
  EXPECT_EQ(schemaVersion(at("database.sqlite")), 22);
  const Json stored = Json::parse(readFile(at("shared_preferences.json")));
  const Json config = Json::parse(stored.at("config").get<std::string>());
  const std::string secret = config["patchClashConfig"].value("secret", "");
  // The seeded settings hold no secret, so 32 characters can only have been written during this
  // start. An absent one reads as an empty text of size 0.
  EXPECT_EQ(secret.size(), 32u) << "the open controller got its secret";
  EXPECT_TRUE(fs::exists(at("GEOIP.metadb")));
  EXPECT_TRUE(fs::exists(data().toStdString() + "-xdg/applications/tarnwick.desktop"));
  EXPECT_EQ(host.output().find("trustCoreRoots error"), std::string::npos)
      << "the core's CA bundle is in place";
  EXPECT_FALSE(fs::exists(data().toStdString() + "-xdg-config/autostart/tarnwick.desktop"))
      << "launch at login is off";
  EXPECT_EQ(host.output().find("soft assert"), std::string::npos)
      << "a normal start trips no wiring check";

  // The core connected, was initialised, and the (empty) current profile was applied.
  const auto methods = tracedMethods(dir.filePath(QStringLiteral("trace.jsonl")).toStdString());
  // The second search starts where the first ended, so a setupConfig counts only if it follows
  // initClash. Finding both in any order would not be enough.
  const auto init = std::find(methods.begin(), methods.end(), "initClash");
  ASSERT_NE(init, methods.end()) << host.output();
  EXPECT_NE(std::find(init, methods.end(), "setupConfig"), methods.end());
  // The core is looked up through its client's process id, so this has to happen while the client
  // lives. The ids are kept because the core's end is checked after the client has gone.
  const std::vector<pid_t> cores = coresOf(host.process().processId());
  ASSERT_EQ(cores.size(), 1u);

  ::kill(static_cast<pid_t>(host.process().processId()), SIGTERM);
  ASSERT_TRUE(host.waitForExit());
  EXPECT_EQ(host.process().exitCode(), 0) << host.output();
  // The core may take a moment longer than its client to end, so it is polled for up to 20 s. A
  // zombie is accepted, because this process is not the core's parent and cannot reap it.
  QDeadlineTimer deadline(20000);
  while (!ended(cores[0]) && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  EXPECT_TRUE(ended(cores[0])) << "the core outlived the client";

  // The next start finds the secret and writes the settings no more.
  const std::string before = readFile(at("shared_preferences.json"));
  // Starts on the same folder, so a secret made afresh would differ from the one read above.
  Host again(data());
  ASSERT_TRUE(again.waitForLine("start-up finished")) << again.output();
  const Json after = Json::parse(readFile(at("shared_preferences.json")));
  EXPECT_EQ(
      Json::parse(after.at("config").get<std::string>())["patchClashConfig"].value("secret", ""),
      secret);
}

// Needs a database that a host has already made: on a missing file sqlite3_open creates an empty
// one, and the INSERT then fails for want of the profiles table. The callers run it after the
// first host has exited, so nobody else has the file open. False stands for a failed open as well
// as for failed SQL.
bool execute(const fs::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

TEST_F(RunnerEndToEnd, TheCurrentProfileIsAppliedAtStart) {
  {
    // The block ends this host before the next one starts. While it lived, a second host on the
    // same folder would only report that another instance owns it and leave.
    Host first(data());  // makes the database at its schema
    ASSERT_TRUE(first.waitForLine("start-up finished")) << first.output();
    ::kill(static_cast<pid_t>(first.process().processId()), SIGTERM);
    ASSERT_TRUE(first.waitForExit());
  }
  // Three places have to agree on the number 7: the file name 7.yaml, the id of the inserted row
  // and currentProfileId in the settings.
  fs::create_directories(at("profiles"));
  std::ofstream(at("profiles") / "7.yaml")
      << "proxies: []\nrules:\n  - DOMAIN,example.org,DIRECT\n  - MATCH,DIRECT\n";
  ASSERT_TRUE(execute(
      at("database.sqlite"),
      "INSERT INTO profiles (id, type, label, url, extend_type, auto_update_duration_millis,"
      " auto_update, selected_map, unfold_set) VALUES (7, 'file', 'Home', '', 'standard', 0, 0,"
      " '{}', '[]')"));
  // The settings the first run wrote are read back and changed in one key, so everything else in
  // them stays as the host left it.
  Json stored = Json::parse(readFile(at("shared_preferences.json")));
  Json config = Json::parse(stored.at("config").get<std::string>());
  config["currentProfileId"] = 7;
  stored["config"] = config.dump();
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the next host reads it.
  std::ofstream(at("shared_preferences.json")) << stored.dump();

  Host host(data(), {}, traced());
  ASSERT_TRUE(host.waitForLine("start-up finished")) << host.output();
  EXPECT_NE(host.output().find("setup ===> Home"), std::string::npos) << host.output();
  std::ifstream trace(dir.filePath(QStringLiteral("trace.jsonl")).toStdString());
  // Each setupConfig frame with a "base" overwrites this, so the last one decides. A run that set
  // up 7.yaml and then another path would end with false.
  bool applied = false;
  for (std::string line; std::getline(trace, line);) {
    const Json frame = Json::parse(line);
    if (frame.value("method", "") == "setupConfig" && frame["arguments"].contains("base"))
      applied = frame["arguments"]["base"].value("path", "").find("7.yaml") != std::string::npos;
  }
  EXPECT_TRUE(applied) << "the core was set up with the stored profile";
}

TEST_F(RunnerEndToEnd, ASecondInstanceSaysSoAndLeavesWithCodeZero) {
  Host first(data());
  // Waiting for the first to finish its start settles which of the two owns the folder. Started
  // side by side, either could be the one that leaves.
  ASSERT_TRUE(first.waitForLine("start-up finished")) << first.output();
  Host second(data(), {QStringLiteral("tarnwick://activate?code=ABCDEFGH")});
  ASSERT_TRUE(second.waitForExit());
  EXPECT_EQ(second.process().exitCode(), 0);
  EXPECT_NE(second.output().find("another instance owns the data directory, exiting"),
            std::string::npos)
      << second.output();
  EXPECT_EQ(first.process().state(), QProcess::Running);
}

TEST_F(RunnerEndToEnd, AFailedStartShowsTheErrorScreen) {
  fs::create_directories(at(""));
  // The text lacks the header every SQLite file begins with, so it cannot be opened as a database.
  std::ofstream(at("database.sqlite")) << "this is not a database, and start-up must say so";
  QProcessEnvironment env;
  // The test sends no signal after this. It relies on the host leaving by itself once the picture
  // is saved, and waits for that exit.
  env.insert(QStringLiteral("TARNWICK_SCREENSHOT"), dir.filePath(QStringLiteral("error.png")));
  Host host(data(), {}, env);
  ASSERT_TRUE(host.waitForExit());
  EXPECT_NE(host.output().find("start-up failed: "), std::string::npos) << host.output();
  EXPECT_NE(host.output().find("screenshot saved"), std::string::npos) << host.output();
  // Nothing was lost: the file that failed is still there as it was.
  EXPECT_EQ(readFile(at("database.sqlite")), "this is not a database, and start-up must say so");
}

using tw::test::PrivateBus;

// The call is asynchronous because the watcher object lives in this same thread: a blocking call
// would keep it from answering a host that talks to the panel meanwhile. If no reply comes within
// 10 s the returned message has the type InvalidMessage, so callers check for ReplyMessage before
// they read arguments.
QDBusMessage callOn(QDBusConnection bus, const QString& service, const QString& path,
                    const QString& interface, const QString& method, const QVariantList& args) {
  QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
  m.setArguments(args);
  QDBusPendingCall pending = bus.asyncCall(m);
  QDeadlineTimer deadline(10000);
  while (!pending.isFinished() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return pending.reply();
}

// The menu's top level: each entry's id and label, "---" for a separator.
std::vector<std::pair<int, std::string>> menuEntries(const QDBusMessage& layout) {
  // The reply carries a revision number and then the layout, hence argument 1. A layout node is a
  // structure of id, property map and a list of children, each child wrapped in a variant that
  // holds another such node.
  std::vector<std::pair<int, std::string>> entries;
  const QDBusArgument root = layout.arguments().at(1).value<QDBusArgument>();
  // The argument is const on purpose: QDBusArgument's const overloads read, while the non-const
  // ones of the same name write. Reads must follow the signature, so the root's id and properties
  // are taken out although only its children are wanted.
  root.beginStructure();
  int id = 0;
  QVariantMap properties;
  root >> id >> properties;
  root.beginArray();
  while (!root.atEnd()) {
    QDBusVariant child;
    root >> child;
    const QDBusArgument item = child.variant().value<QDBusArgument>();
    item.beginStructure();
    int childId = 0;
    QVariantMap p;
    item >> childId >> p;
    // A property that is absent reads as an empty value, so an entry with neither type nor label
    // shows up as an empty text and does not vanish from the list.
    entries.emplace_back(childId, p.value("type").toString() == "separator"
                                      ? "---"
                                      : p.value("label").toString().toStdString());
    // The entry's own children are left unread, which is why submenus do not appear in the result.
    item.endStructure();
  }
  root.endArray();
  root.endStructure();
  return entries;
}

// Drops the ids so that a test can compare the whole menu, order and separators included, with one
// list of texts.
std::vector<std::string> menuLabels(const QDBusMessage& layout) {
  std::vector<std::string> labels;
  for (const auto& [id, label] : menuEntries(layout)) labels.push_back(label);
  return labels;
}

class TrayEndToEnd : public RunnerEndToEnd {
 protected:
  void SetUp() override {
    RunnerEndToEnd::SetUp();
    // Skipping here leaves `panel` unconnected. TearDown still runs then, and its calls on such a
    // connection do nothing.
    if (bus.address.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
    panel = QDBusConnection::connectToBus(bus.address, QStringLiteral("tw-e2e-panel"));
    // The name and the object are in place before a test body starts its host, so the host meets a
    // panel from the beginning.
    ASSERT_TRUE(panel.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
    ASSERT_TRUE(panel.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                     QDBusConnection::ExportAllSlots));
  }
  void TearDown() override {
    panel.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    panel.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    // Qt keeps connections by name, and connectToBus with a known name returns the existing one
    // whatever the address. Without this the next test would get the connection to this test's
    // bus, not to its own.
    QDBusConnection::disconnectFromBus(QStringLiteral("tw-e2e-panel"));
  }
  // An empty path leaves the screenshot variable out, which is how a test gets a host that keeps
  // running until it is told to end.
  QProcessEnvironment onBus(const QString& screenshot) const {
    QProcessEnvironment env;
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address);
    if (!screenshot.isEmpty()) env.insert(QStringLiteral("TARNWICK_SCREENSHOT"), screenshot);
    return env;
  }
  // Writes a whole new file that holds just "config" and "version". To change one setting of an
  // earlier run, take storedConfig, alter it and pass it back here.
  void seedSettings(const Json& config) const {
    fs::create_directories(at(""));
    std::ofstream(at("shared_preferences.json"))
        << Json{{"config", config.dump()}, {"version", 1}}.dump();
  }
  Json storedConfig() const {
    const Json stored = Json::parse(readFile(at("shared_preferences.json")));
    return Json::parse(stored.at("config").get<std::string>());
  }

  // Members are destroyed in reverse order, so the bus outlasts the connection and the watcher
  // that were used on it.
  PrivateBus bus;
  QDBusConnection panel{QString()};
  FakeWatcher watcher;
};

TEST_F(TrayEndToEnd, TheTrayOffersItsMenuAndAPrimaryClickShowsTheWindowAtItsSavedSize) {
  // The silent start keeps the window hidden until the click below, so the first frame, and with
  // it the picture, can only come from that click.
  seedSettings({{"appSettingProps", {{"silentLaunch", true}}},
                {"windowGeometry2", {{"width", 720.0}, {"height", 520.0}}}});
  const QString shot = dir.filePath(QStringLiteral("shown.png"));
  Host host(data(), {}, onBus(shot));
  ASSERT_TRUE(host.waitUntil([&] {
    return host.printed("start-up finished") && !watcher.items.isEmpty();
  })) << host.output();
  const QString item = watcher.items.front();

  // Parent 0 is the root of the menu, depth -1 asks for all levels, and an empty list of names
  // asks for all properties.
  const QDBusMessage layout =
      callOn(panel, item, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
             QStringLiteral("GetLayout"), {0, -1, QStringList()});
  ASSERT_EQ(layout.type(), QDBusMessage::ReplyMessage) << layout.errorMessage().toStdString();
  EXPECT_EQ(menuLabels(layout),
            (std::vector<std::string>{"Not connected", "---", "Open Tarnwick", "Connect", "---",
                                      "Auto launch", "Tray icon", "---", "Quit"}));
  // A property read over D-Bus comes back wrapped in a variant, so the value is unpacked twice:
  // QDBusVariant first, then the plain value inside.
  const QDBusMessage title =
      callOn(panel, item, QStringLiteral("/StatusNotifierItem"),
             QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Title")});
  ASSERT_EQ(title.type(), QDBusMessage::ReplyMessage) << title.errorMessage().toStdString();
  EXPECT_EQ(title.arguments().at(0).value<QDBusVariant>().variant().toString(), "Tarnwick");

  // The icon is the off state's, at 1x and 2x.
  const QDBusMessage pixmaps =
      callOn(panel, item, QStringLiteral("/StatusNotifierItem"),
             QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("IconPixmap")});
  ASSERT_EQ(pixmaps.type(), QDBusMessage::ReplyMessage) << pixmaps.errorMessage().toStdString();
  std::vector<int> widths;
  // The property is a list of structures of width, height and pixel bytes. The height and the
  // bytes are not compared, but they have to be read to reach the next structure. As in
  // menuEntries, const selects the reading overloads.
  const QDBusArgument list =
      pixmaps.arguments().at(0).value<QDBusVariant>().variant().value<QDBusArgument>();
  list.beginArray();
  while (!list.atEnd()) {
    int width = 0, height = 0;
    QByteArray bytes;
    list.beginStructure();
    list >> width >> height >> bytes;
    list.endStructure();
    widths.push_back(width);
  }
  list.endArray();
  EXPECT_EQ(widths, (std::vector<int>{18, 36}));

  // A silent start leaves the window hidden: no frame has been drawn.
  EXPECT_FALSE(QFile::exists(shot));
  const QDBusMessage click =
      callOn(panel, item, QStringLiteral("/StatusNotifierItem"),
             QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"), {0, 0});
  EXPECT_EQ(click.type(), QDBusMessage::ReplyMessage) << click.errorMessage().toStdString();
  // The log line shows that the click led to a drawn frame. The picture is opened only after the
  // exit, when its writer is gone. A missing file would give a null image of size 0 by 0 and fail
  // the comparison.
  ASSERT_TRUE(host.waitUntil([&] { return host.printed("screenshot saved"); })) << host.output();
  ASSERT_TRUE(host.waitForExit());
  EXPECT_EQ(QImage(shot).size(), QSize(720, 520)) << "the saved size is the window's size";
}

// Signed out, the tray's Connect takes the road every connect takes, and its gate refuses: a
// stale profile left from an earlier session must not start the proxy.
TEST_F(TrayEndToEnd, SignedOutTheTraysConnectIsRefusedByTheGate) {
  {
    Host first(data(), {}, onBus({}));  // makes the database at its schema
    ASSERT_TRUE(first.waitForLine("start-up finished")) << first.output();
    ::kill(static_cast<pid_t>(first.process().processId()), SIGTERM);
    ASSERT_TRUE(first.waitForExit());
  }
  fs::create_directories(at("profiles"));
  std::ofstream(at("profiles") / "7.yaml") << "proxies: []\nrules:\n  - MATCH,DIRECT\n";
  ASSERT_TRUE(execute(
      at("database.sqlite"),
      "INSERT INTO profiles (id, type, label, url, extend_type, auto_update_duration_millis,"
      " auto_update, selected_map, unfold_set) VALUES (7, 'file', 'Left over', '', 'standard', 0,"
      " 0, '{}', '[]')"));
  // Read and changed only after the first host has exited, so that host cannot write over the new
  // currentProfileId.
  Json config = storedConfig();
  config["currentProfileId"] = 7;
  seedSettings(config);

  Host host(data(), {}, onBus({}));
  // The first run's item may still be heard announcing itself: take this run's.
  const QString own =
      QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(host.process().processId());
  // The dash that closes the prefix matters: for process 432 it ends in "-432-", so an item of
  // process 4321 does not match. Without it, the item could belong to another host.
  QString item;
  ASSERT_TRUE(host.waitUntil([&] {
    for (const QString& announced : watcher.items)
      if (announced.startsWith(own)) item = announced;
    return host.printed("start-up finished") && !item.isEmpty();
  })) << host.output();
  // Asks afresh at each call, so the menu before the click and the one after it can be compared.
  auto layout = [&] {
    return callOn(panel, item, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
                  QStringLiteral("GetLayout"), {0, -1, QStringList()});
  };
  const QDBusMessage menu = layout();
  ASSERT_EQ(menu.type(), QDBusMessage::ReplyMessage) << menu.errorMessage().toStdString();
  // Stays -1 when no entry matches, which the assertion below turns into a message listing the
  // labels. Keys follow the label after a tab, so "Connect\tCtrl+X" is accepted while a label like
  // "Connected" is not.
  int connectId = -1;
  for (const auto& [id, label] : menuEntries(menu))
    if (label == "Connect" || label.rfind("Connect\t", 0) == 0) connectId = id;  // and its keys
  ASSERT_GE(connectId, 0) << "the menu offers Connect with a current profile: "
                          << ::testing::PrintToString(menuLabels(menu)) << host.output();

  // The types have to match the method's signature: an int id, a text, a variant and an unsigned
  // time. That is why the 0 is wrapped in a QDBusVariant and the last argument is written 0u.
  const QDBusMessage clicked =
      callOn(panel, item, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
             QStringLiteral("Event"),
             {connectId, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
  // The reply tells only that the event was delivered. Whether the connect was refused shows in
  // the host's output, which is waited for next.
  ASSERT_EQ(clicked.type(), QDBusMessage::ReplyMessage) << clicked.errorMessage().toStdString();
  ASSERT_TRUE(host.waitUntil([&] { return host.printed("GatewaySignedOutException"); }))
      << host.output();
  // Refused, and nothing half-started: the tray still says so.
  const QDBusMessage after = layout();
  ASSERT_EQ(after.type(), QDBusMessage::ReplyMessage) << after.errorMessage().toStdString();
  EXPECT_EQ(menuLabels(after).front(), "Not connected");
  ::kill(static_cast<pid_t>(host.process().processId()), SIGTERM);
  ASSERT_TRUE(host.waitForExit());
}

#if defined(TW_HAVE_X11)
// The loopback gateway for one test, on its own state folder; `env` points the client at it.
struct Gateway {
  QProcess process;
  // Stays empty if the gateway wrote no settings, and the tests assert on that before they start a
  // host.
  QProcessEnvironment env;
  explicit Gateway(const QString& folder) {
    const QString state = folder + QStringLiteral("/gateway");
    process.setProgram(bin("tarnwick_gateway_standin"));
    process.setArguments({QStringLiteral("--state-dir"), state});
    process.setStandardOutputFile(folder + QStringLiteral("/gateway-out.txt"));
    process.setStandardErrorFile(folder + QStringLiteral("/gateway-err.txt"));
    process.start();
    // gateway.env is written before gateway.json, which comes once it listens.
    QDeadlineTimer deadline(20000);
    // Ends as soon as the gateway has announced itself, but also when its process has stopped or
    // failed to start, so a broken launch does not cost the full 20 s.
    while (!QFile::exists(state + QStringLiteral("/gateway.json")) && !deadline.hasExpired() &&
           process.state() != QProcess::NotRunning)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QFile file(state + QStringLiteral("/gateway.env"));
    if (!file.open(QIODevice::ReadOnly)) return;
    for (const QByteArray& line : file.readAll().split('\n')) {
      // Splits at the first '=', so "NAME=a=b" gives NAME the value "a=b". Requiring a position
      // above 0 drops blank lines and lines without a name.
      const auto eq = line.indexOf('=');
      if (eq > 0)
        env.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1).trimmed()));
    }
    env.insert(QStringLiteral("TARNWICK_GATEWAY_DIR"), state);
  }
  // The tests declare the gateway before their hosts, so it is destroyed after them and clients
  // have their server until they end.
  ~Gateway() {
    process.terminate();
    if (!process.waitForFinished(5000)) process.kill();
  }
};

TEST_F(RunnerEndToEnd, AWindowResizedByTheDesktopComesBackAtItsNewSize) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) GTEST_SKIP() << "no X display";
  // A window may go while the tree is walked; that is no failure of the test.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  // Gives a null value for settings that cannot be read yet, so it can be polled while the host is
  // writing them.
  auto stored = [this]() -> Json {
    try {
      const Json file = Json::parse(readFile(at("shared_preferences.json")));
      return Json::parse(file.at("config").get<std::string>()).value("windowGeometry2", Json());
    } catch (const std::exception&) {
      return Json();  // not written yet, or caught mid-write
    }
  };
  {
    Host host(data());
    ::Window shown = None;
    // Matches the title and the process id together, as another window could carry the same title.
    // The handle found is kept in `shown` for the resize.
    ASSERT_TRUE(host.waitUntil([&] {
      shown = mappedWindowNamed(display, DefaultRootWindow(display), "Tarnwick",
                                host.process().processId());
      return shown != None && host.printed("start-up finished");
    })) << host.output();
    XResizeWindow(display, shown, 640, 470);
    // Xlib holds requests back until it has a reason to send them. The wait below only reads a
    // file, so without the flush the resize might stay in the buffer.
    XFlush(display);
    // The size is captured once the window has been still for a moment, then saved.
    EXPECT_TRUE(host.waitUntil([&] {
      // Calling value() on a null result would throw, so the object check comes first. 640 and 470
      // are whole numbers that a double holds exactly, so == is reliable here.
      const Json g = stored();
      return g.is_object() && g.value("width", 0.0) == 640 && g.value("height", 0.0) == 470;
    })) << stored().dump();
    ::kill(static_cast<pid_t>(host.process().processId()), SIGTERM);
    ASSERT_TRUE(host.waitForExit());
  }
  XCloseDisplay(display);
  QProcessEnvironment env;
  const QString shot = dir.filePath(QStringLiteral("again.png"));
  env.insert(QStringLiteral("TARNWICK_SCREENSHOT"), shot);
  // This run gets no resize. Its picture can have the size 640 by 470 only if the stored geometry
  // was applied.
  Host again(data(), {}, env);
  ASSERT_TRUE(again.waitForExit());
  EXPECT_EQ(QImage(shot).size(), QSize(640, 470)) << again.output();
}

// The signed-in shell in each width class, left to right and in Arabic (dark), as the real host
// draws it under X: saved for review under the build's screenshots/RunnerShell folder.
TEST_F(RunnerEndToEnd, TheSignedInShellInEachWidthClassLeftToRightAndInArabic) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) GTEST_SKIP() << "no X display";
  // A window may go while the tree is walked; that is no failure of the test.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  tw::test::keepWindowPixels(display);
  Gateway gateway(dir.path());
  ASSERT_FALSE(gateway.env.isEmpty()) << "the gateway stand-in did not announce itself";
  const QString shots = QStringLiteral(TW_SCREENSHOT_DIR "/RunnerShell");
  QDir().mkpath(shots);
  auto pause = [](int ms) {
    QDeadlineTimer until(ms);
    while (!until.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  struct Width {
    const char* name;
    int width, height;
  };
  // The names go into the file names only. The sizes are what puts the host into one layout or
  // another.
  const Width widths[] = {{"mobile", 500, 700}, {"laptop", 720, 640}, {"desktop", 1100, 700}};
  // Uses EXPECT so that one width that goes wrong still leaves the pictures of the others. With
  // two calls and three widths this makes six files, for example shell-mobile-ltr.png.
  auto shoot = [&](Host& host, ::Window window, const QString& direction) {
    for (const Width& w : widths) {
      XResizeWindow(display, window, unsigned(w.width), unsigned(w.height));
      XFlush(display);
      pause(1500);  // the resize, the layout change and its motion
      const QImage image = grab(display, window);
      const QString path = shots + QStringLiteral("/shell-%1-%2.png").arg(w.name, direction);
      // A grab of another size means the resize was not carried out as asked, and the picture
      // would then show the wrong layout.
      EXPECT_EQ(image.size(), QSize(w.width, w.height)) << w.name << " " << host.output();
      EXPECT_TRUE(image.save(path)) << path.toStdString();
    }
  };
  // The line ends in the label of the profile being set up, as "Home" does in the stored-profile
  // test. Here "Tarnwick" appears once the sign-in has brought its profile.
  auto signedIn = [&](Host& host) {
    return host.waitUntil([&] { return host.printed("setup ===> Tarnwick"); });
  };
  ::Window shown = None;
  // Sets `shown` anew for each host. The second host has a window of its own, so this must be
  // called before `shoot` is given the handle.
  auto showing = [&](Host& host) {
    return host.waitUntil([&] {
      shown = mappedWindowNamed(display, DefaultRootWindow(display), "Tarnwick",
                                host.process().processId());
      return shown != None && host.printed("start-up finished");
    });
  };
  {
    // The activation link fills the code in and picks the code form; the keyboard sends it.
    Host host(data(), {QStringLiteral("tarnwick://activate?code=DEMQ2345")}, gateway.env);
    ASSERT_TRUE(showing(host)) << host.output();
    const std::string failed = sendCodeByKeyboard(host, display, shown, shots);
    ASSERT_EQ(failed, "") << host.output();
    ASSERT_TRUE(signedIn(host)) << host.output();
    pause(1000);
    shoot(host, shown, QStringLiteral("ltr"));
    ::kill(static_cast<pid_t>(host.process().processId()), SIGTERM);
    ASSERT_TRUE(host.waitForExit());
  }
  // Arabic in the dark theme: the stored sign-in brings the shell back at once, mirrored.
  Json stored = Json::parse(readFile(at("shared_preferences.json")));
  Json config = Json::parse(stored.at("config").get<std::string>());
  // On a non-const value [] adds what is missing, so this works whether or not the first run
  // stored these sections. The other settings are kept.
  config["appSettingProps"]["locale"] = "ar";
  config["themeProps"]["themeMode"] = "dark";
  stored["config"] = config.dump();
  std::ofstream(at("shared_preferences.json")) << stored.dump();
  // Started without an activation link, so the shell can come only from what the first run stored.
  Host host(data(), {}, gateway.env);
  ASSERT_TRUE(showing(host)) << host.output();
  pause(2000);
  shoot(host, shown, QStringLiteral("rtl-dark"));
  ::kill(static_cast<pid_t>(host.process().processId()), SIGTERM);
  ASSERT_TRUE(host.waitForExit());
  XCloseDisplay(display);
}

// A compositor of the test's own: weston nested in the test's X display, which gives it a seat
// (a headless weston has none, and Qt 6.4's text input crashes without one). Ended with the
// object.
struct Compositor {
  // Declared before the process and so destroyed after it: weston has ended by the time the folder
  // with its socket is removed.
  QTemporaryDir runtime;
  QProcess process;
  QString socket;
  Compositor() {
    socket = QStringLiteral("tw-wayland-%1").arg(QCoreApplication::applicationPid());
    // XDG_RUNTIME_DIR is required to be accessible to its owner alone, so the mode is set to 0700
    // outright.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A process environment set on QProcess replaces the inherited one. Weston needs the test's
    // DISPLAY for its X11 backend, so the system's variables are copied and one is changed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(env);
    // With both streams merged, the readAll in the failed assertion shows weston's errors too.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("weston"),
                  {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--socket=") + socket,
                   QStringLiteral("--width=1200"), QStringLiteral("--height=800"),
                   QStringLiteral("--idle-time=0"), QStringLiteral("--no-config")});
    QDeadlineTimer deadline(20000);
    // The short wait for output paces the loop and collects that output. Weston ending early also
    // stops it, so the caller has to check ready() afterwards.
    while (!ready() && !deadline.hasExpired() && process.state() != QProcess::NotRunning)
      process.waitForReadyRead(100);
  }
  ~Compositor() {
    process.terminate();
    if (!process.waitForFinished(5000)) process.kill();
    process.waitForFinished(5000);
  }
  // The socket's file in the runtime folder is the sign that clients can be pointed at the
  // compositor.
  bool ready() const { return QFile::exists(runtime.filePath(socket)); }
  // A client of this compositor alone: no X display to fall back on.
  QProcessEnvironment client() const {
    QProcessEnvironment env;
    env.insert(QStringLiteral("DISPLAY"), QString());
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Names the platform outright, so Qt does not choose one by itself. If the plugin is missing,
    // the host's output says so, and the test looks for that text.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    return env;
  }
};

// A page the host draws, saved at SIGUSR1 once it had a moment to settle.
QImage shotOf(Host& host, const QString& path) {
  QDeadlineTimer settle(1500);
  while (!settle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // An old picture under this path would otherwise be returned as if it were new. With it removed,
  // a failed shot gives a null image, which the callers assert against.
  QFile::remove(path);
  // Remembers where the output ends before the signal, so that only a screenshot line printed
  // after it counts and not one from an earlier shot.
  const std::size_t before = host.output().size();
  ::kill(static_cast<pid_t>(host.process().processId()), SIGUSR1);
  host.waitUntil([&] { return host.output().find("screenshot ", before) != std::string::npos; });
  return QImage(path);
}

// Enough colours that the page was drawn, not a blank or a lone spinner on a plain ground.
int coloursIn(const QImage& image) {
  // Looks at every fourth pixel in both directions: an image of 1200 by 800 gives 300 by 200, that
  // is 60,000 samples. A null image has no rows and gives 0.
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4) seen.insert(image.pixel(x, y));
  return int(seen.size());
}

// Debian 12's GNOME runs on Wayland: the client runs there natively, without Xwayland.
TEST_F(RunnerEndToEnd, OnWaylandTheSignInAndHomePagesWork) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) GTEST_SKIP() << "no X display for the compositor";
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  tw::test::keepWindowPixels(display);
  if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
    GTEST_SKIP() << "weston is not installed";
  Compositor compositor;
  ASSERT_TRUE(compositor.ready()) << compositor.process.readAll().toStdString();
  Gateway gateway(dir.path());
  ASSERT_FALSE(gateway.env.isEmpty()) << "the gateway stand-in did not announce itself";
  const QString shots = QStringLiteral(TW_SCREENSHOT_DIR "/RunnerWayland");
  QDir().mkpath(shots);
  // The gateway's variables are added after the compositor's and win if both set the same name.
  // The on-signal variable goes with shotOf: these hosts are photographed at SIGUSR1 and then
  // ended with SIGTERM.
  auto onWayland = [&](const QString& shot) {
    QProcessEnvironment env = compositor.client();
    for (const QString& key : gateway.env.keys()) env.insert(key, gateway.env.value(key));
    env.insert(QStringLiteral("TARNWICK_SCREENSHOT"), shot);
    env.insert(QStringLiteral("TARNWICK_SCREENSHOT_ON_SIGNAL"), QStringLiteral("1"));
    return env;
  };
  const QString signIn = dir.filePath(QStringLiteral("sign-in.png"));
  {
    Host host(data(), {}, onWayland(signIn));
    ASSERT_TRUE(host.waitForLine("start-up finished")) << host.output();
    const QImage page = shotOf(host, signIn);
    ASSERT_FALSE(page.isNull()) << host.output();
    EXPECT_GT(coloursIn(page), 40) << "the sign-in page is drawn";
    page.save(shots + QStringLiteral("/sign-in.png"));
    ::kill(static_cast<pid_t>(host.process().processId()), SIGTERM);
    ASSERT_TRUE(host.waitForExit());
    EXPECT_EQ(host.process().exitCode(), 0) << host.output();
    EXPECT_EQ(host.output().find("Could not find the Qt platform plugin"), std::string::npos);
  }
  {
    // Signed in once under X (keys can be sent there), as in the shell test above.
    Host host(data(), {QStringLiteral("tarnwick://activate?code=DEMQ2345")}, gateway.env);
    ::Window shown = None;
    ASSERT_TRUE(host.waitUntil([&] {
      shown = mappedWindowNamed(display, DefaultRootWindow(display), "Tarnwick",
                                host.process().processId());
      return shown != None && host.printed("start-up finished");
    })) << host.output();
    // Called without a folder, so no pictures of the form are saved here.
    const std::string failed = sendCodeByKeyboard(host, display, shown);
    ASSERT_EQ(failed, "") << host.output();
    ASSERT_TRUE(host.waitUntil([&] { return host.printed("setup ===> Tarnwick"); }))
        << host.output();
    ::kill(static_cast<pid_t>(host.process().processId()), SIGTERM);
    ASSERT_TRUE(host.waitForExit());
  }
  XCloseDisplay(display);
  const QString home = dir.filePath(QStringLiteral("home.png"));
  // Gets neither a link nor keys, so reaching the setup line shows that the sign-in stored by the
  // X run is also read under Wayland.
  Host host(data(), {}, onWayland(home));
  ASSERT_TRUE(host.waitUntil([&] { return host.printed("setup ===> Tarnwick"); })) << host.output();
  const QImage page = shotOf(host, home);
  ASSERT_FALSE(page.isNull()) << host.output();
  EXPECT_GT(coloursIn(page), 40) << "the home page is drawn";
  page.save(shots + QStringLiteral("/home.png"));
  ::kill(static_cast<pid_t>(host.process().processId()), SIGTERM);
  ASSERT_TRUE(host.waitForExit());
  EXPECT_EQ(host.process().exitCode(), 0) << host.output();
}
#endif

}  // namespace

#include "runner_e2e_test.moc"
