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
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <functional>

#include "../support/private_bus.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/state/theme/theme_providers.h"
#include "ui/theme/desktop_appearance.h"
#include "viewkit/seeded_scheme_generator.h"
#include "viewkit/theme_manager.h"

namespace tw::ui {
namespace {

// Checks that one DesktopAppearance object picks up the dark preference from a fake portal on a
// private bus, from a kdeglobals file and from a fake gsettings script, and checks the two text
// parsers on their own. The live tests share one application and one bus per process, and call
// app() and then bus() before making a DesktopAppearance, so that the bus address is already in
// the environment. They wait by running the event loop in short slices until a condition holds or
// ten seconds pass. Bus names and desktop variables are process-wide, so a test that sets them
// clears them before it ends.
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");

// QGuiApplication keeps references to argc and argv, so both are static and outlive this call. The
// instance is made on the first call and not deleted.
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
  // An empty address means no bus was started: the environment stays as it was and the callers
  // skip. Otherwise the variable has to be set before anything first asks Qt for the session bus,
  // because Qt keeps that connection.
  if (!instance.address.isEmpty())
    ::setenv("DBUS_SESSION_BUS_ADDRESS", instance.address.toUtf8().constData(), 1);
  return instance;
}

// The desktop's side: Read answers the colour scheme it holds, wrapped twice as portals do.
class FakeSettings final : public QDBusVirtualObject {
 public:
  // 1 is prefer dark and 2 prefer light; 0 states no preference.
  std::atomic<uint> scheme{0};
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& m, const QDBusConnection& connection) override {
    // Returning false leaves the message to Qt, which answers the caller with an error; true means
    // a reply was sent here.
    if (m.interface() != kSettings || m.member() != QLatin1String("Read")) return false;
    // value(i) gives an invalid QVariant when an argument is missing, so a short call ends in the
    // NotFound reply instead of reading past the list.
    const bool appearance = m.arguments().value(0).toString() == "org.freedesktop.appearance" &&
                            m.arguments().value(1).toString() == "color-scheme";
    if (!appearance) {
      connection.send(m.createErrorReply("org.freedesktop.portal.Error.NotFound", "no such key"));
      return true;
    }
    // The uint type matters, since it sets the D-Bus type on the wire. A scheme of 1 goes out as a
    // variant holding a variant holding the unsigned 1.
    const QVariant inner = QVariant::fromValue(QDBusVariant(uint(scheme)));
    connection.send(m.createReply(QVariant::fromValue(QDBusVariant(inner))));
    return true;
  }
};

TEST(DesktopPortal, TheSystemThemeFollowsTheColourSchemeLive) {
  app();
  if (bus().address.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
  // A connection separate from the application's session one, so calls and signals really cross
  // the bus.
  QDBusConnection desktop = QDBusConnection::connectToBus(bus().address, "portal-desktop");
  ASSERT_TRUE(desktop.isConnected());
  FakeSettings settings;
  settings.scheme = 1;
  ASSERT_TRUE(desktop.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
  ASSERT_TRUE(desktop.registerVirtualObject(kPath, &settings));

  async::VirtualScheduler scheduler;
  clearColorSchemeCacheForTests();
  state::Container container{{colorSchemeGeneratorProvider.overrideWithValue(
      std::shared_ptr<ColorSchemeGenerator>(std::make_shared<SeededColorSchemeGenerator>()))}};
  // Starts light, so a dark theme below can only come from the portal's answer.
  container.notifier(systemBrightnessProvider).setValue(Brightness::light);
  // Each slice lasts about 20 ms, then the virtual scheduler is run by hand so work queued by a
  // bus message completes. The final done() makes a timeout return false.
  auto pumpUntil = [&](const std::function<bool()>& done) {
    QDeadlineTimer deadline(10000);
    // The application's own event loop, as the program's: the session bus holds incoming
    // signals back until it runs.
    while (!done() && !deadline.hasExpired()) {
      QTimer::singleShot(20, qApp, &QCoreApplication::quit);
      QCoreApplication::exec();
      scheduler.runUntilIdle();
    }
    return done();
  };

  // The manager holds pointers to the container and to this object, so both are declared before it
  // and destroyed after it.
  DesktopAppearance appearance(true);
  ThemeManager::Deps deps;
  deps.container = &container;
  deps.appearance = &appearance;
  deps.preferredLocales = [] { return QStringList{"en-US"}; };
  deps.updateViewSize = [](ViewSize) {};
  ThemeManager manager(deps);
  EXPECT_TRUE(pumpUntil([&] { return manager.theme() && manager.theme()->dark(); }))
      << "the portal's prefer-dark at start";

  // The portal starts at 1, so 2 comes first: dark to light, then back to dark, and both steps are
  // real changes.
  for (uint scheme : {2u, 1u}) {
    // Set before the signal is sent, so a fresh Read would agree with the value the signal
    // carries.
    settings.scheme = scheme;
    QDBusMessage changed = QDBusMessage::createSignal(kPath, kSettings, "SettingChanged");
    changed << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
            << QVariant::fromValue(QDBusVariant(scheme));
    ASSERT_TRUE(desktop.send(changed));
    const bool dark = scheme == 1;
    EXPECT_TRUE(pumpUntil([&] { return manager.theme()->dark() == dark; }))
        << "color-scheme changed to " << scheme;
    EXPECT_EQ(container.read(systemBrightnessProvider),
              dark ? Brightness::dark : Brightness::light);
  }

  // The bus outlives this test, and the later tests need it to have no portal.
  desktop.unregisterObject(kPath);
  desktop.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
  QDBusConnection::disconnectFromBus("portal-desktop");
}

TEST(DesktopSettings, KdeGlobalsAndGnomeSchemeReadAsTheDesktopMeansThem) {
  struct Case {
    const char* text;
    std::optional<bool> dark;
  };
  // nullopt means the text gives no answer, which is distinct from light. 239,240,241 reads as
  // light although the name contains "Dark"; 32,35,38 reads as dark with no name at all.
  const Case kde[] = {
      {"[General]\nColorScheme=BreezeDark\n", true},
      {"[General]\nColorScheme=BreezeLight\n", false},
      // The window colour decides over a misleading name.
      {"[General]\nColorScheme=MyDarkish\n[Colors:Window]\nBackgroundNormal=239,240,241\n", false},
      {"[Colors:Window]\nBackgroundNormal=32,35,38\n", true},
      {"[KDE]\nColorScheme=BreezeDark\n", std::nullopt},  // another section's key
      {"", std::nullopt},
  };
  for (const Case& c : kde) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DesktopAppearance::darkFromKdeGlobals(QString::fromUtf8(c.text)), c.dark);
  }
  // The input keeps the quotes and newline that gsettings prints. 'default' states no preference,
  // hence nullopt.
  EXPECT_EQ(DesktopAppearance::darkFromGnomeScheme("'prefer-dark'\n"), std::optional<bool>(true));
  EXPECT_EQ(DesktopAppearance::darkFromGnomeScheme("'prefer-light'\n"), std::optional<bool>(false));
  EXPECT_EQ(DesktopAppearance::darkFromGnomeScheme("'default'\n"), std::nullopt);
}

// With no portal on the bus, KDE's own file decides, and a change to it is followed.
TEST(DesktopSettings, WithoutAPortalKdesSchemeIsReadAndFollowed) {
  app();
  if (bus().address.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  // The file closes when the lambda returns, so the whole text is on disk before the wait starts.
  auto write = [&](const char* text) {
    QFile file(config.path() + "/kdeglobals");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  };
  write("[General]\nColorScheme=BreezeDark\n");
  ::setenv("XDG_CONFIG_HOME", config.path().toUtf8().constData(), 1);
  ::setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
  auto pumpUntil = [](const std::function<bool()>& done) {
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) {
      QTimer::singleShot(20, qApp, &QCoreApplication::quit);
      QCoreApplication::exec();
    }
    return done();
  };
  {
    // The inner scope destroys the object while its variables and directory still exist.
    DesktopAppearance appearance(true);
    EXPECT_TRUE(pumpUntil([&] { return appearance.isDark(); })) << "BreezeDark at start";
    write("[General]\nColorScheme=BreezeLight\n");
    EXPECT_TRUE(pumpUntil([&] { return !appearance.isDark(); })) << "changed to BreezeLight";
  }
  ::unsetenv("XDG_CURRENT_DESKTOP");
  ::unsetenv("XDG_CONFIG_HOME");
}

// With no portal and no KDE, GNOME's gsettings answers.
TEST(DesktopSettings, WithoutAPortalGnomesSchemeIsRead) {
  app();
  if (bus().address.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  {
    // The scope closes the script before it is run; Linux refuses to execute a file still open for
    // writing.
    QFile script(dir.path() + "/gsettings");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Only this exact query gets an answer; other arguments print nothing and exit with a failure.
    script.write(
        "#!/bin/sh\n[ \"$*\" = \"get org.gnome.desktop.interface color-scheme\" ] && "
        "echo \"'prefer-dark'\"\n");
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // The fake directory goes in front, so its gsettings is found before an installed one, while
  // other programs still resolve.
  const QByteArray oldPath = qgetenv("PATH");
  ::setenv("PATH", (dir.path().toUtf8() + ":" + oldPath).constData(), 1);
  ::setenv("XDG_CONFIG_HOME", dir.path().toUtf8().constData(), 1);  // no kdeglobals there
  ::unsetenv("XDG_CURRENT_DESKTOP");
  {
    DesktopAppearance appearance(true);
    QDeadlineTimer deadline(10000);
    while (!appearance.isDark() && !deadline.hasExpired()) {
      QTimer::singleShot(20, qApp, &QCoreApplication::quit);
      QCoreApplication::exec();
    }
    EXPECT_TRUE(appearance.isDark());
  }
  ::setenv("PATH", oldPath.constData(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace tw::ui
