// The desktop's dark preference through the settings portal on a session bus of the test's own:
// read at start, followed live from SettingChanged, and the "system" theme built from it.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <atomic>
#include <functional>

#include "../support/private_bus.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/state/theme/theme_providers.h"
#include "ui/theme/desktop_appearance.h"
#include "ui/theme/seeded_scheme_generator.h"
#include "ui/theme/theme_manager.h"

namespace tw::ui {
namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");

// QGuiApplication keeps referring to argc and argv, so both are static. The instance is never
// deleted, so it is not torn down during static destruction.
QGuiApplication& app() {
  static int argc = 1;
  static char name[] = "test_ui_theme_portal";
  static char* argv[] = {name, nullptr};
  static auto* instance = new QGuiApplication(argc, argv);
  return *instance;
}

// One bus for the whole run: the session connection is made once per process.
test::PrivateBus& bus() {
  static test::PrivateBus instance;
  // With an empty address the environment stays as it is, and the test skips itself.
  if (!instance.address.isEmpty())
    ::setenv("DBUS_SESSION_BUS_ADDRESS", instance.address.toUtf8().constData(), 1);
  return instance;
}

// The desktop's side: Read answers the colour scheme it holds, wrapped twice as portals do.
class FakeSettings final : public QDBusVirtualObject {
 public:
  // Atomic because the test changes it while the object is registered and the handler may read it.
  std::atomic<uint> scheme{0};
  QString introspect(const QString&) const override { return {}; }
  // True means a reply has been sent, even an error one; false leaves the message unhandled.
  bool handleMessage(const QDBusMessage& m, const QDBusConnection& connection) override {
    if (m.interface() != kSettings || m.member() != QLatin1String("Read")) return false;
    // value() yields an empty variant for a missing argument, so a short call ends in the error
    // reply instead of an out-of-range access.
    const bool appearance = m.arguments().value(0).toString() == "org.freedesktop.appearance" &&
                            m.arguments().value(1).toString() == "color-scheme";
    if (!appearance) {
      connection.send(m.createErrorReply("org.freedesktop.portal.Error.NotFound", "no such key"));
      return true;
    }
    // The cast loads the atomic into a plain uint, which D-Bus can marshal. A scheme of 1 travels
    // as a variant holding a variant holding 1.
    const QVariant inner = QVariant::fromValue(QDBusVariant(uint(scheme)));
    connection.send(m.createReply(QVariant::fromValue(QDBusVariant(inner))));
    return true;
  }
};

TEST(DesktopPortal, TheSystemThemeFollowsTheColourSchemeLive) {
  app();
  if (bus().address.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
  QDBusConnection desktop = QDBusConnection::connectToBus(bus().address, "portal-desktop");
  ASSERT_TRUE(desktop.isConnected());
  FakeSettings settings;
  settings.scheme = 1;
  // Service and object are in place, with the scheme already 1, before DesktopAppearance is built,
  // so its first read finds an answer.
  ASSERT_TRUE(desktop.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
  ASSERT_TRUE(desktop.registerVirtualObject(kPath, &settings));

  async::VirtualScheduler scheduler;
  clearColorSchemeCacheForTests();
  state::Container container{{colorSchemeGeneratorProvider.overrideWithValue(
      std::shared_ptr<ColorSchemeGenerator>(std::make_shared<SeededColorSchemeGenerator>()))}};
  // Starts opposite to the portal's 1, so a dark theme cannot come from this initial value.
  container.notifier(systemBrightnessProvider).setValue(Brightness::light);
  auto pumpUntil = [&](const std::function<bool()>& done) {
    QDeadlineTimer deadline(10000);
    // The application's own event loop, as the program's: the session bus holds incoming
    // signals back until it runs.
    while (!done() && !deadline.hasExpired()) {
      // Each round runs the Qt loop for about 20 ms, quits it so that done() is checked again,
      // then drains the virtual scheduler's queue.
      QTimer::singleShot(20, qApp, &QCoreApplication::quit);
      QCoreApplication::exec();
      scheduler.runUntilIdle();
    }
    // Asked once more, so a condition met in the last round counts even if the deadline has
    // passed.
    return done();
  };

  // Declared before the manager, which gets its address and the container's: locals are destroyed
  // in reverse, so the manager goes first.
  DesktopAppearance appearance(true);
  ThemeManager::Deps deps;
  deps.container = &container;
  deps.appearance = &appearance;
  deps.preferredLocales = [] { return QStringList{"en-US"}; };
  deps.updateViewSize = [](ViewSize) {};
  ThemeManager manager(deps);
  EXPECT_TRUE(pumpUntil([&] { return manager.theme() && manager.theme()->dark(); }))
      << "the portal's prefer-dark at start";

  // 2 comes first because the theme is already dark: each step has to flip it, so neither wait can
  // succeed without its signal taking effect.
  for (uint scheme : {2u, 1u}) {
    settings.scheme = scheme;
    QDBusMessage changed = QDBusMessage::createSignal(kPath, kSettings, "SettingChanged");
    // The signal wraps the value in one variant, unlike the doubly wrapped Read reply.
    changed << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
            << QVariant::fromValue(QDBusVariant(scheme));
    ASSERT_TRUE(desktop.send(changed));
    const bool dark = scheme == 1;
    EXPECT_TRUE(pumpUntil([&] { return manager.theme()->dark() == dark; }))
        << "color-scheme changed to " << scheme;
    EXPECT_EQ(container.read(systemBrightnessProvider),
              dark ? Brightness::dark : Brightness::light);
  }

  // The connection holds a plain pointer to the local settings object, so it is unregistered
  // before that object goes out of scope.
  desktop.unregisterObject(kPath);
  desktop.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
  QDBusConnection::disconnectFromBus("portal-desktop");
}

}  // namespace
}  // namespace tw::ui
