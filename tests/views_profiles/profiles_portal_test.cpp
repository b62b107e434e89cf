// The profile views choose files through the desktop's file-chooser portal; here a stand-in of
// the portal answers on a private session bus, at once (before its method reply) as a fast
// portal may.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QUrl>

#include <csignal>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/async/virtual_scheduler.h"
#include "../support/private_bus.h"
#include "views/shared/file_picker.h"

namespace tw::test {
namespace {

// Drives the portal file picker against a fake chooser that owns the portal's name on a private
// session bus. A test sets the canned answer on the chooser, starts a choice and pumps the Qt
// event loop and the virtual scheduler together until the future is ready. It then compares the
// outcome with the request the chooser recorded. The bus address has to be in the environment
// before the process first opens its session connection, so the fixture starts the bus before a
// test body reaches the picker.
QCoreApplication& app() {
  // QCoreApplication keeps references to argc and argv, so both need static storage to outlive
  // this call.
  static int argc = 1;
  static char name[] = "test_views_profiles_portal";
  static char* argv[] = {name, nullptr};
  static auto* instance = new QCoreApplication(argc, argv);
  return *instance;
}

// One bus for the whole run: the session connection is made once per process.
PrivateBus& bus() {
  static PrivateBus instance;
  // Without a daemon the address is empty: the environment stays as it was and SetUp skips the
  // test.
  if (!instance.address.isEmpty())
    ::setenv("DBUS_SESSION_BUS_ADDRESS", instance.address.toUtf8().constData(), 1);
  return instance;
}

// The desktop's side: answers OpenFile and SaveFile with a Response on the request path the
// handle token names, sent before the method's own reply.
class FakeChooser final : public QDBusVirtualObject {
 public:
  // 0 means a file was chosen and is the one value that puts "uris" into the results; the cancel
  // test uses 1.
  uint response = 0;
  QString uri;
  QString method, title;
  QVariantMap options;

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& m, const QDBusConnection& connection) override {
    std::lock_guard lock(mutex);
    // Returning false leaves the message unhandled, and Qt then answers the caller with a D-Bus
    // error.
    if (m.interface() != "org.freedesktop.portal.FileChooser") return false;
    method = m.member();
    title = m.arguments().value(1).toString();
    // The options arrive as a still packed D-Bus argument, which qdbus_cast unpacks into a map.
    options = qdbus_cast<QVariantMap>(m.arguments().last());
    // The request path holds the caller's unique name without its colon and with dots as
    // underscores: ":1.42" becomes "1_42".
    QString sender = m.service().mid(1);
    sender.replace('.', '_');
    const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                .arg(sender, options.value("handle_token").toString());
    QVariantMap results;
    if (response == 0) results.insert("uris", QStringList{uri});
    QDBusMessage answer =
        QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response");
    answer << response << results;
    // The signal leaves before the reply that carries the request path, so a caller hears it only
    // if it worked out that path and subscribed beforehand.
    connection.send(answer);
    connection.send(m.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    return true;
  }

  std::mutex mutex;
};

class PortalPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    if (bus().address.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
    // A named connection of its own makes the desktop a separate peer on the bus from the picker's
    // session connection.
    desktop = QDBusConnection::connectToBus(bus().address, QStringLiteral("portal-desktop"));
    ASSERT_TRUE(desktop.isConnected());
  }
  // Releases the name as well as the object, since the test without a portal depends on the name
  // having no owner.
  void TearDown() override {
    desktop.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    desktop.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    QDBusConnection::disconnectFromBus(QStringLiteral("portal-desktop"));
  }
  void offerPortal() {
    ASSERT_TRUE(desktop.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    ASSERT_TRUE(desktop.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"),
                                              &chooser, QDBusConnection::SubPath));
  }
  // The chosen path, none when cancelled; the failure's text when the choice failed.
  struct Outcome {
    std::optional<std::string> path;
    std::string failure;
  };
  // Waits at most ten seconds of real time, because bus traffic is real while the scheduler's time
  // is virtual; each round handles Qt events first, then the work they queued on the scheduler.
  Outcome wait(const async::Future<std::optional<std::string>>& future) {
    QDeadlineTimer deadline(10000);
    while (!future.isReady() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      scheduler.runUntilIdle();
    }
    Outcome outcome;
    if (!future.isReady()) {
      outcome.failure = "no answer";
      return outcome;
    }
    // A failed future throws from value(), which is how a failure is told from a cancel: that one
    // returns an empty optional.
    try {
      outcome.path = future.value();
    } catch (const std::exception& e) {
      outcome.failure = e.what();
    }
    return outcome;
  }

  async::VirtualScheduler scheduler;
  QDBusConnection desktop{QString()};
  FakeChooser chooser;
};

TEST_F(PortalPicker, AnAnswerSentAtOnceIsHeardAndNamesTheChosenFile) {
  offerPortal();
  chooser.uri = QUrl::fromLocalFile("/home/user/office.yaml").toString();
  const Outcome opened = wait(views::portalFilePicker().open("Import from file"));
  EXPECT_EQ(opened.failure, "");
  EXPECT_EQ(opened.path.value_or("none"), "/home/user/office.yaml");
  EXPECT_EQ(chooser.method, "OpenFile");
  EXPECT_EQ(chooser.title, "Import from file");
  EXPECT_TRUE(chooser.options.value("modal").toBool());

  chooser.uri = QUrl::fromLocalFile("/home/user/Office.yaml").toString();
  const Outcome saved = wait(views::portalFilePicker().save("Export file", "Office.yaml"));
  EXPECT_EQ(saved.path.value_or("none"), "/home/user/Office.yaml");
  EXPECT_EQ(chooser.method, "SaveFile");
  EXPECT_EQ(chooser.options.value("current_name").toString(), "Office.yaml");
}

TEST_F(PortalPicker, ACancelledChoiceNamesNothing) {
  offerPortal();
  chooser.response = 1;
  const Outcome outcome = wait(views::portalFilePicker().open("Import from file"));
  // A cancel is an ordinary outcome: no path and no failure text.
  EXPECT_EQ(outcome.failure, "");
  EXPECT_FALSE(outcome.path);
}

TEST_F(PortalPicker, WithoutAPortalTheChoiceFailsSayingSo) {
  // offerPortal() is not called, so the name has no owner on the bus.
  const Outcome outcome = wait(views::portalFilePicker().open("Import from file"));
  EXPECT_FALSE(outcome.path);
  EXPECT_NE(outcome.failure.find("no file-chooser portal answers"), std::string::npos)
      << outcome.failure;
}

}  // namespace
}  // namespace tw::test
