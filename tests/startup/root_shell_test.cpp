/*
 * Checks how the shell ties the container's settings to what the user sees and to how requests
 * leave the app. A theme change passes from the setting through RootTheme, which first asks for it
 * and applies it on commit or after a time limit, to the scope that items under the root read. The
 * proxy test keeps one reader and changes the container beneath it. The messenger test counts what
 * reaches its two callbacks. The first two need the GUI application to exist before anything else
 * is built.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickItem>

#include "desktop/http_overrides.h"
#include "shell/http_setup.h"
#include "viewkit/seeded_scheme_generator.h"
#include "shell/root_theme.h"
#include "shell/shell_messenger.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/virtual_scheduler.h"
#include "shell/root_theme_manager.h"
#include "ui/layout/theme_scope.h"
#include "ui/theme/app_theme_object.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/state/theme/theme_providers.h"

namespace tw {
namespace {

// The theme manager lays out text: this binary's one application is a GUI one.
void ensureGuiApplication() {
  // Qt keeps referring to argc and argv for as long as the application lives, so they are static.
  // The application is made once and shared by the tests of this binary.
  static int argc = 1;
  static char name[] = "test_startup_shell";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
}

// The two themes differ in their mode alone; the other properties keep their defaults.
ThemeProps themeOf(ThemeMode mode) {
  ThemeProps props;
  props.themeMode = mode;
  return props;
}

// The theme manager builds the root's theme from the brightness the window shows, so the old
// frame the cross-fade captures is still the old theme; the new one comes in on commit.
TEST(RootTheme, TheRootsThemeChangesOnlyOnceTheOldFrameWasTaken) {
  ensureGuiApplication();
  async::VirtualScheduler scheduler;
  state::Container container({
      themeSettingProvider.overrideWithValue(themeOf(ThemeMode::light)),
      colorSchemeGeneratorProvider.overrideWithValue(std::shared_ptr<ColorSchemeGenerator>(
          std::make_shared<ui::SeededColorSchemeGenerator>())),
  });
  RootTheme theme(container);
  const auto manager = makeRootThemeManager(container, theme, nullptr);
  QQuickItem root;
  manager->attach(&root);
  // What every item under the root reads (the attached Theme reads the same scope).
  auto shownDark = [&] { return ui::Theme::of(&root)->dark(); };
  // Counted apart, because a request must come without a change until the commit.
  int requested = 0, changed = 0;
  QObject::connect(&theme, &RootTheme::changeRequested, [&] { ++requested; });
  QObject::connect(&theme, &RootTheme::changed, [&] { ++changed; });
  EXPECT_FALSE(theme.dark());
  EXPECT_FALSE(shownDark());

  container.notifier(themeSettingProvider).setValue(themeOf(ThemeMode::dark));
  // Delivers the new setting now, so the request can be counted on the next line.
  container.flush();
  ASSERT_EQ(requested, 1);
  EXPECT_FALSE(theme.dark()) << "the old theme until the view has its image";
  EXPECT_FALSE(shownDark());
  EXPECT_TRUE(manager->darkTheme()->dark()) << "the dark theme is built, only not shown";
  // Plays the part of the view, which answers once it holds the image of the old frame.
  theme.commit();
  EXPECT_TRUE(theme.dark());
  EXPECT_TRUE(shownDark());
  EXPECT_EQ(changed, 1);

  // Nobody answers: the new theme shows after the fallback anyway.
  container.notifier(themeSettingProvider).setValue(themeOf(ThemeMode::light));
  container.flush();
  // The fallback comes at 500 ms: at 499 the dark theme still shows, and one more millisecond
  // brings the light one. The count of 2 below is one change for each switch, whichever way it was
  // completed.
  scheduler.advance(std::chrono::milliseconds(499));
  EXPECT_TRUE(shownDark());
  scheduler.advance(std::chrono::milliseconds(1));
  EXPECT_FALSE(theme.dark());
  EXPECT_FALSE(shownDark());
  EXPECT_EQ(changed, 2);
}

TEST(HttpOverrides, TheProxyDecisionFollowsTheContainer) {
  ensureGuiApplication();
  // This scheduler works on Qt's event loop, so the application has to be there first.
  async::QtScheduler scheduler;
  NetworkProps network;
  network.authentication.enable = true;
  network.authentication.username = "a";
  network.authentication.password = "b";
  PatchClashConfig patch;
  patch.mixedPort = 7890;
  state::Container container({networkSettingProvider.overrideWithValue(network),
                              patchClashConfigProvider.overrideWithValue(patch)});
  // The reader is made once and asks the container at each call: the same reader answers DIRECT
  // before the run time is set and PROXY after it.
  const desktop::ProxyReader reader = coreProxyReader(container);
  const QUrl remote(QStringLiteral("https://example.com/sub"));
  EXPECT_EQ(desktop::findProxyForReader(reader, remote), "DIRECT");
  container.notifier(runTimeProvider).setValue(int64_t{1});
  // Put together from the settings above: user "a", password "b" and the mixed port 7890.
  EXPECT_EQ(desktop::findProxyForReader(reader, remote), "PROXY a:b@localhost:7890");
  // A loopback address goes direct even while the proxy is in use.
  EXPECT_EQ(desktop::findProxyForReader(reader, QUrl(QStringLiteral("http://127.0.0.1:9090/"))),
            "DIRECT");
}

TEST(ShellMessenger, OneFailureIsAToastAndSeveralAreOneAlertInOrder) {
  std::vector<std::pair<std::string, MessageLevel>> toasts;
  std::vector<std::string> alerts;
  ShellMessenger messenger(
      [&](const std::string& text, MessageLevel level) { toasts.emplace_back(text, level); },
      [&](const std::string& title, const std::string& text) {
        alerts.push_back(title + "|" + text);
      });
  // An empty list must show nothing. With the two calls below, that leaves exactly one toast and
  // one alert.
  messenger.showFailures({});
  messenger.showFailures({{"Home", "timed out"}});
  messenger.showFailures({{"Home", "timed out"}, {"Work", "HTTP 404"}});
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].first, "Home: timed out");
  EXPECT_EQ(toasts[0].second, MessageLevel::error);
  ASSERT_EQ(alerts.size(), 1u);
  // The bar comes from this test's callback; the messenger supplies the title and joins the
  // failures with line breaks, in the order given.
  EXPECT_EQ(alerts[0], "Tip|Home: timed out\nWork: HTTP 404");
}

}  // namespace
}  // namespace tw
