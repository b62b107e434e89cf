// Hot keys in a Wayland session go through the desktop's global-shortcuts portal; here a stand-in
// of the portal answers on a private session bus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../support/private_bus.h"

#include "portal_backend.h"

namespace portal_test {
// One element of the shortcut list in BindShortcuts. On the bus it is a structure of a string and
// a string-to-variant map, and the two operators below must keep the same field order, because
// that order is the wire signature.
struct Shortcut {
  QString id;
  QVariantMap properties;
};
QDBusArgument& operator<<(QDBusArgument& out, const Shortcut& s) {
  out.beginStructure();
  out << s.id << s.properties;
  out.endStructure();
  return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, Shortcut& s) {
  in.beginStructure();
  in >> s.id >> s.properties;
  in.endStructure();
  return in;
}
}  // namespace portal_test
// Lets a QVariant hold the type. The macro specializes a template of the global namespace, so it
// has to stand outside both namespaces and ahead of the first QVariant::fromValue on the list.
Q_DECLARE_METATYPE(portal_test::Shortcut)

namespace quor::hotkeys {
namespace {

// QCoreApplication keeps references to argc and argv, so they are static and live as long as the
// instance. The instance is made on the first call, shared by the fixtures' tests and never
// deleted.
QCoreApplication& app() {
  static int argc = 1;
  static char name[] = "test_hotkeys_portal";
  static char* argv[] = {name, nullptr};
  static auto* instance = new QCoreApplication(argc, argv);
  return *instance;
}

// Polls on the calling thread, running its event loop between checks, for up to ten seconds. The
// condition is tested before the clock, so one that already holds succeeds at once.
bool spinUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(10000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

using tw::test::PrivateBus;

// The desktop's side: answers CreateSession and BindShortcuts through Request objects, as the
// portal does, and records what it was asked.
class FakePortal final : public QDBusVirtualObject {
 public:
  enum class Mode { acceptAll, acceptFirst, refuse };
  Mode mode = Mode::acceptAll;
  // Entries stay from one BindShortcuts call to the next; a repeated id overwrites its trigger.
  std::map<std::string, std::string> triggers;  // shortcut id to preferred trigger
  std::vector<std::string> closed;              // session paths closed
  QString session;

  QString introspect(const QString&) const override { return {}; }

  // Returning true tells Qt that the message was handled. Calls other than property access and
  // Close must carry the options map as their last argument.
  bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override {
    std::lock_guard lock(mutex);
    if (m.interface() == "org.freedesktop.DBus.Properties") {
      // Any property call gets the same reply, a variant with the unsigned number 1, whichever
      // property it names.
      bus.send(m.createReply(QVariant::fromValue(QDBusVariant(1u))));
      return true;
    }
    if (m.interface() == "org.freedesktop.portal.Session" && m.member() == "Close") {
      closed.push_back(m.path().toStdString());
      bus.send(m.createReply());
      return true;
    }
    const QVariantMap options = qdbus_cast<QVariantMap>(m.arguments().last());
    // The portal forms request paths from the caller's unique name without its colon and with dots
    // as underscores: ":1.42" becomes "1_42". With its own handle_token the caller can work out
    // the path before it calls.
    QString sender = m.service().mid(1);
    sender.replace('.', '_');
    const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                .arg(sender, options.value("handle_token").toString());
    // The reply names only the request object. The outcome follows as a Response signal on that
    // path, so this has to be sent first.
    bus.send(m.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    QVariantMap results;
    uint response = 0;
    if (m.member() == "CreateSession") {
      // Each CreateSession overwrites the field, so a test that needs the earlier path must copy
      // it before it calls replace again.
      session = QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                    .arg(sender, options.value("session_handle_token").toString());
      results.insert("session_handle", session);
    } else if (m.member() == "BindShortcuts") {
      QList<portal_test::Shortcut> asked;
      // Argument 1 is the shortcut list. It arrives still marshalled in a QDBusArgument, and
      // operator>> above unpacks each element.
      m.arguments().at(1).value<QDBusArgument>() >> asked;
      QList<portal_test::Shortcut> bound;
      for (const portal_test::Shortcut& s : asked) {
        triggers[s.id.toStdString()] =
            s.properties.value("preferred_trigger").toString().toStdString();
        // With ids 0 and 1, acceptAll binds both, while the other two modes keep only 0, as the
        // list is no longer empty when 1 comes.
        if (mode == Mode::acceptAll || bound.isEmpty()) bound.append(s);
      }
      // In the portal's protocol 0 means success and 1 a cancelled request. The results still list
      // the first shortcut here, so the caller has to go by this code and not by the list.
      if (mode == Mode::refuse) response = 1;
      results.insert("shortcuts", QVariant::fromValue(bound));
    }
    QDBusMessage answer =
        QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response");
    answer << response << results;
    bus.send(answer);
    return true;
  }

  std::mutex mutex;
};

// USB HID usages with the page in the upper 16 bits: 0x70016 is page 0x07, id 0x16.
constexpr std::uint32_t kS = 0x70016, kV = 0x70019, kF5 = 0x7003E;

TEST(PortalTrigger, NamesTheModifiersAndTheKeyOrRefuses) {
  struct Case {
    Spec spec;
    const char* text;     // null: refused
    const char* failure;  // part of the reason
  };
  // Modifiers are written in a fixed order: Meta | Shift gives SHIFT before LOGO. One modifier
  // without a portal name refuses the whole trigger, even beside Control, and the unknown key
  // 0x70000 is reported in decimal as 458752.
  const Case cases[] = {
      {{0, kS, Control | Alt}, "CTRL+ALT+s", ""},
      {{1, kF5, Meta | Shift}, "SHIFT+LOGO+F5", ""},
      {{2, kV, Fn | Control}, nullptr, "fn modifier"},
      {{3, kV, CapsLock | Control}, nullptr, "caps lock"},
      {{4, 0x70000, Control}, nullptr, "USB usage 458752"},
  };
  for (const Case& c : cases) {
    const Trigger t = portalTrigger(c.spec);
    if (c.text) {
      EXPECT_EQ(t.text.value_or("none"), c.text) << c.spec.id;
    } else {
      EXPECT_FALSE(t.text) << c.spec.id;
      EXPECT_NE(t.failure.find(c.failure), std::string::npos) << t.failure;
    }
  }
}

// An Xwayland window grabs keys through X11 even though WAYLAND_DISPLAY is set.
TEST(PortalTrigger, ThePlatformOfTheWindowsChoosesThePortalBeforeTheSession) {
  // "xcb" and the two wayland names settle the answer alone. "offscreen" and the empty name leave
  // it to the session, where an empty display counts as none.
  const struct {
    const char* platform;
    const char* sessionType;
    const char* waylandDisplay;
    bool portal;
  } cases[] = {
      {"xcb", "wayland", "wayland-0", false},
      {"wayland", "x11", nullptr, true},
      {"wayland-egl", nullptr, nullptr, true},
      {"offscreen", nullptr, "wayland-0", true},
      {"", "x11", "", false},
      {"", "wayland", nullptr, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(usesPortal(c.platform, c.sessionType, c.waylandDisplay), c.portal) << c.platform;
}

// Either sign is enough, so a display outweighs the type "x11". Both arguments may be null.
TEST(PortalTrigger, AWaylandSessionIsKnownByItsTypeOrItsDisplay) {
  EXPECT_TRUE(isWaylandSession("wayland", nullptr));
  EXPECT_TRUE(isWaylandSession("x11", "wayland-0"));
  EXPECT_FALSE(isWaylandSession("x11", ""));
  EXPECT_FALSE(isWaylandSession(nullptr, nullptr));
}

class PortalBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    // QtDBus can marshal the list that handleMessage puts in a QVariant only after both the
    // element and the list type are registered.
    qDBusRegisterMetaType<portal_test::Shortcut>();
    qDBusRegisterMetaType<QList<portal_test::Shortcut>>();
    if (bus.address.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
    desktop = QDBusConnection::connectToBus(bus.address, QStringLiteral("portal-desktop"));
    ASSERT_TRUE(desktop.isConnected());
    backend = makePortalBackend(bus.address.toStdString());
    // The lock is shared with pressed(), so a press may be recorded on another thread while the
    // test reads.
    backend->onPress = [this](std::uint32_t id) {
      std::lock_guard lock(pressMutex);
      presses.push_back(id);
    };
  }
  void TearDown() override {
    // The backend goes first, while the bus is still up. Its callback uses pressMutex and presses,
    // which are declared after it and would otherwise be destroyed before it.
    backend.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("portal-desktop"));
  }
  void offerPortal() {
    ASSERT_TRUE(desktop.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    // SubPath routes calls on paths below this one to the same object, which is how Close on a
    // session path reaches handleMessage.
    ASSERT_TRUE(desktop.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"),
                                              &portal, QDBusConnection::SubPath));
  }
  // The backend blocks its caller while the desktop answers on this thread's loop.
  std::vector<Failure> replace(const std::vector<Spec>& specs) {
    std::vector<Failure> failures;
    std::atomic<bool> done{false};
    std::thread caller([&] {
      // The flag is set only after the result is stored, and join comes before the result is read.
      // If the wait times out, join still waits for the backend to return.
      failures = backend->replace(specs);
      done = true;
    });
    EXPECT_TRUE(spinUntil([&] { return done.load(); }));
    caller.join();
    return failures;
  }
  void activate(const QString& session, const QString& id) {
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.GlobalShortcuts"), QStringLiteral("Activated"));
    // Activated carries the session path, the shortcut id, a 64-bit timestamp and an options map,
    // in this order.
    signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(0) << QVariantMap();
    desktop.send(signal);
  }
  std::vector<std::uint32_t> pressed() {
    std::lock_guard lock(pressMutex);
    return presses;
  }

  PrivateBus bus;
  QDBusConnection desktop{QString()};
  FakePortal portal;
  std::unique_ptr<Backend> backend;
  std::mutex pressMutex;
  std::vector<std::uint32_t> presses;
};

TEST_F(PortalBackendTest, BindsTheSetAndReportsPressesOfItsOwnSession) {
  offerPortal();
  const auto failures =
      replace({{0, kS, Control | Alt}, {1, kV, Control | Alt}, {2, kV, Fn | Control}});
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].id, 2u) << "the fn modifier has no trigger";
  // Shortcut ids travel as decimal strings, and id 2 is missing because it was refused before
  // anything was asked of the desktop.
  EXPECT_EQ(portal.triggers,
            (std::map<std::string, std::string>{{"0", "CTRL+ALT+s"}, {"1", "CTRL+ALT+v"}}));
  // Both signals name shortcut 1, so only the session path tells them apart. The foreign one is
  // sent first on the same connection.
  activate(QStringLiteral("/org/freedesktop/portal/desktop/session/other/x"), "1");
  activate(portal.session, "1");
  EXPECT_TRUE(spinUntil([&] { return !pressed().empty(); }));
  EXPECT_EQ(pressed(), (std::vector<std::uint32_t>{1}));

  // A new set replaces the session; an empty one only closes it.
  const QString first = portal.session;
  EXPECT_TRUE(replace({{0, kS, Control | Alt}}).empty());
  EXPECT_EQ(portal.closed, (std::vector<std::string>{first.toStdString()}));
  EXPECT_TRUE(replace({}).empty());
  // After an empty set the Close may still be on its way when replace returns, so the test waits
  // for it.
  EXPECT_TRUE(spinUntil([&] { return portal.closed.size() == 2; }));
}

TEST_F(PortalBackendTest, RefusedOrUnboundKeysFailWithTheDesktopsReason) {
  offerPortal();
  portal.mode = FakePortal::Mode::acceptFirst;
  auto failures = replace({{0, kS, Control | Alt}, {1, kV, Control | Alt}});
  ASSERT_EQ(failures.size(), 1u);
  // Id 1 is missing from the list the desktop returned, while the response itself was a success.
  EXPECT_EQ(failures[0], (Failure{1, "the desktop did not bind the shortcut"}));

  portal.mode = FakePortal::Mode::refuse;
  failures = replace({{0, kS, Control | Alt}, {1, kV, Control | Alt}});
  EXPECT_EQ(failures, (std::vector<Failure>{{0, "the shortcut was not allowed on this desktop"},
                                            {1, "the shortcut was not allowed on this desktop"}}));
}

TEST_F(PortalBackendTest, WithoutThePortalEveryKeyFailsWithTheReason) {
  // offerPortal is not called, so nobody owns the service name. Both keys have valid triggers,
  // which leaves the absent portal as the only reason to fail.
  const auto failures = replace({{0, kS, Control | Alt}, {3, kV, Control}});
  ASSERT_EQ(failures.size(), 2u);
  for (const Failure& f : failures)
    EXPECT_NE(f.message.find("global-shortcuts portal"), std::string::npos) << f.message;
}

}  // namespace
}  // namespace quor::hotkeys
