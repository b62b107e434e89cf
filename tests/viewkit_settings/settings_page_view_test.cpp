// A settings page built from the schema, in QML: switching a switch and picking a menu option
// store two real application settings in the preferences file, and a new run over that file
// shows them; with review screenshots (light, dark, compact, right-to-left).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <chrono>
#include <memory>

#include "l10n/app_localizations.h"
#include "models/app/config.h"
#include "platform/prefs/preferences.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "support/view_fixture.h"
#include "viewkit/settings_page.h"

// Static QML plugins are linked in only when something refers to them, so these two lines are what
// lets the host scenes below import Tarnwick.Ui and Tarnwick.ViewKit.
Q_IMPORT_QML_PLUGIN(TarnwickViewKitPlugin)
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// What a real page's view model looks like: sections and fields by name, nothing by hand.
class StartupSettings : public viewkit::SettingsPage {
  Q_OBJECT

 public:
  // QML creates the page itself and so needs a constructor that takes no arguments. That is why
  // the base gets a null container here. The calls run in display order, with finish() after the
  // last row.
  explicit StartupSettings(QObject* parent = nullptr) : SettingsPage(nullptr, parent) {
    section("startupAndBackground", {"silentLaunchDesc"});
    fields(appSettingProvider, {"autoLaunch", "silentLaunch", "minimizeOnExit"});
    section("connection", {"autoCloseConnectionsDesc"});
    fields(appSettingProvider, {"delayTestTimeout", "closeConnections"});
    finish();
  }
};

// A page's own rows among the kit's: a preview drawn by the view, then a kit row.
class LookSettings : public viewkit::SettingsPage {
  Q_OBJECT

 public:
  explicit LookSettings(QObject* parent = nullptr) : SettingsPage(nullptr, parent) {
    section("theme");
    custom("preview", "preview");
    fields(appSettingProvider, {"autoLaunch"});
    finish();
  }
};

// The controller's secret: shown masked until revealed.
class SecretSettings : public viewkit::SettingsPage {
  Q_OBJECT

 public:
  explicit SecretSettings(QObject* parent = nullptr) : SettingsPage(nullptr, parent) {
    fields(patchClashConfigProvider, {"secret"});
    finish();
  }
};

// The PopupLayer is declared after the list, so it is stacked above the page it covers. The
// SettingsPageTest import resolves because SetUpTestSuite registers the page types before a scene
// is loaded.
constexpr char kSecretHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.ViewKit\n"
    "import SettingsPageTest\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  SettingsList { anchors.fill: parent; anchors.margins: 16; page: SecretSettings {} }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// The custom row's key has to match the one LookSettings gives its row. The delegate sets a height
// but no width, leaving the width to the list, and exposes its attached position as `place` for
// the test to read.
constexpr char kLookHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.ViewKit\n"
    "import SettingsPageTest\n"
    "Item {\n"
    "  SettingsList {\n"
    "    anchors.fill: parent; anchors.margins: 16; page: LookSettings {}\n"
    "    customRows: [ SettingsCustomRow { key: 'preview'; delegate: Rectangle {\n"
    "      objectName: 'previewBox'; implicitHeight: 72; color: 'teal'\n"
    "      readonly property int place: ItemPositionProvider.position } } ]\n"
    "  }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

constexpr char kHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.ViewKit\n"
    "import SettingsPageTest\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  SettingsList { anchors.fill: parent; anchors.margins: 16; page: StartupSettings {} }\n"
    "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
    "}\n";

// Members are destroyed in reverse order, so the subscription goes before the fixture whose
// container it listens to, and the directory goes last. The directory outlives a stop() and
// start() pair, which lets a test make a second run over the same file.
struct SettingsOnScreen : ::testing::Test {
  QTemporaryDir dir;
  std::shared_ptr<Preferences> prefs;
  std::unique_ptr<ViewFixture> f;
  state::Subscription saving;

  static void SetUpTestSuite() {
    qmlRegisterType<StartupSettings>("SettingsPageTest", 1, 0, "StartupSettings");
    qmlRegisterType<LookSettings>("SettingsPageTest", 1, 0, "LookSettings");
    qmlRegisterType<SecretSettings>("SettingsPageTest", 1, 0, "SecretSettings");
  }
  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  void TearDown() override { stop(); }

  // Opens the directory again instead of asking `prefs`, and falls back to a default Config when
  // no map has been stored yet, as on a test's first start().
  Config stored() const {
    auto map = Preferences::openIn(dir.path().toStdString())->getConfigMap();
    return map ? Config::fromJson(*map) : Config{};
  }
  // A run: the settings seeded from the preferences file, every change saved back to it, as the
  // application state manager does.
  void start(QSize size = {560, 640}, const char* host = kHost) {
    prefs = Preferences::openIn(dir.path().toStdString());
    f = std::make_unique<ViewFixture>(buildConfigOverrides(stored()), size);
    // The listener is in place before the scene loads, so a change made from the first frame on is
    // saved too. It uses `prefs`, which therefore has to be set first.
    saving = f->container().listen(
        configProvider, [this](const Config*, const Config& c) { prefs->saveConfig(c); });
    ASSERT_TRUE(f->load(host));
    f->advance(300ms);
  }
  // The order matters: the scene goes first, then pending work runs while the subscription can
  // still save its result, and the container is destroyed last. The null check lets TearDown call
  // this even when no run is open.
  void stop() {
    if (!f) return;
    f->unload();
    f->scheduler().runUntilIdle();
    saving = {};
    f.reset();
  }
  // Kit rows carry the object name "setting_" plus their key. The result is null when no such row
  // exists, which is why the tests assert on it before use.
  QQuickItem* row(const char* key) { return f->find(QStringLiteral("setting_") + key); }
  // Presses and releases at the item's centre in scene coordinates, then lets time pass so that a
  // menu or dialog opened by the tap can be found by the next line. It returns void because
  // ASSERT_TRUE requires that.
  void tap(QQuickItem* item) {
    ASSERT_TRUE(item);
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    f->press(at);
    f->release(at);
    f->advance(600ms);
  }
};

TEST_F(SettingsOnScreen, TwoSettingsEditedOnThePageAreStoredAndComeBackInANewRun) {
  start();
  ASSERT_TRUE(row("autoLaunch"));
  EXPECT_FALSE(row("autoLaunch")->property("checked").toBool());
  // The directory is still empty, so this text and the unchecked switch above come from the
  // default Config.
  EXPECT_EQ(row("delayTestTimeout")->property("subtitle").toString(), "8000 ms");

  tap(row("autoLaunch"));
  EXPECT_TRUE(f->container().read(appSettingProvider).autoLaunch);
  EXPECT_TRUE(row("autoLaunch")->property("checked").toBool());

  tap(row("delayTestTimeout"));
  QQuickItem* option = f->menuRow("2000 ms");
  ASSERT_TRUE(option) << "the menu of the row's options opens";
  tap(option);
  EXPECT_EQ(f->container().read(appSettingProvider).delayTestTimeout, 2000);
  EXPECT_EQ(row("delayTestTimeout")->property("subtitle").toString(), "2000 ms");

  // In the file, not only in the holders.
  EXPECT_TRUE(stored().appSettingProps.autoLaunch);
  EXPECT_EQ(stored().appSettingProps.delayTestTimeout, 2000);
  EXPECT_FALSE(stored().appSettingProps.silentLaunch) << "nothing else changed";

  // The container is destroyed with its values and a new one is seeded from the directory, so what
  // the page shows next has made the round trip through the file.
  stop();
  start();
  EXPECT_TRUE(row("autoLaunch")->property("checked").toBool());
  EXPECT_EQ(row("delayTestTimeout")->property("subtitle").toString(), "2000 ms");
  EXPECT_TRUE(f->container().read(appSettingProvider).autoLaunch);
}

TEST_F(SettingsOnScreen, ACustomRowIsDrawnByTheViewInItsPlaceAtTheListsWidth) {
  start({560, 640}, kLookHost);
  QQuickItem* preview = f->find("previewBox");
  ASSERT_TRUE(preview);
  ASSERT_TRUE(row("autoLaunch"));
  // The list is 560 wide with a margin of 16 on both sides, which leaves 528 for the row.
  EXPECT_DOUBLE_EQ(preview->width(), 560 - 32);
  EXPECT_EQ(preview->property("place").toInt(), 0) << "the first of its section";
  const double previewTop = preview->mapToScene({0, 0}).y();
  const double rowTop = row("autoLaunch")->mapToScene({0, 0}).y();
  EXPECT_GE(rowTop, previewTop + 72) << "the kit's row follows it";
  // The list may either create no item for the custom key or keep a hidden one; both count as not
  // drawn.
  QQuickItem* kitRow = f->find("setting_preview");
  EXPECT_TRUE(!kitRow || !kitRow->isVisible()) << "no kit row is drawn for it";
}

TEST_F(SettingsOnScreen, ASecretRowShowsMaskedAndRevealsOnRequest) {
  start({560, 640}, kSecretHost);
  // The secret is set through the holder and not through the page, so the row also has to follow a
  // change made elsewhere.
  f->container().notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.secret = "s3cr3t-token";
    return p;
  });
  f->advance(300ms);
  QQuickItem* secret = row("secret");
  ASSERT_TRUE(secret);
  // Eight bullets stand for a secret of twelve characters, so the mask does not give away the
  // length.
  const QString mask(8, QChar(0x2022));
  EXPECT_EQ(secret->property("title").toString(), "External controller secret");
  EXPECT_EQ(secret->property("subtitle").toString(), mask);
  // Editing while masked starts from an empty field: opening the dialog shows nothing.
  tap(secret);
  QQuickItem* field = f->find("inputField");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->property("text").toString(), "");
  // The field is still empty when this action is tapped, and the stored secret must survive that.
  tap(f->find("firstAction"));
  EXPECT_EQ(f->container().read(patchClashConfigProvider).secret, "s3cr3t-token");
  f->screenshot("settings-secret");

  tap(f->find("settingReveal_secret"));
  EXPECT_EQ(row("secret")->property("subtitle").toString(), "s3cr3t-token");
  f->screenshot("settings-secret-revealed");
  tap(f->find("settingReveal_secret"));
  EXPECT_EQ(row("secret")->property("subtitle").toString(), mask);
}

TEST_F(SettingsOnScreen, ReviewScreenshots) {
  start();
  tap(row("autoLaunch"));
  EXPECT_FALSE(f->screenshot("settings").isEmpty());
  f->setDark(true);
  f->advance(300ms);
  EXPECT_FALSE(f->screenshot("settings").isEmpty());
  f->setDark(false);
  // The strings are loaded before the locale provider is set, so whatever rebuilds on the provider
  // already finds the new language. Going back to English below keeps the same order.
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  f->container().notifier(loadedLocaleProvider).setValue(std::string("ar"));
  f->setRightToLeft(true);
  f->advance(300ms);
  EXPECT_FALSE(f->screenshot("settings").isEmpty());
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  f->container().notifier(loadedLocaleProvider).setValue(std::string("en"));
  f->setRightToLeft(false);
  f->resize({360, 640});
  f->advance(300ms);
  EXPECT_FALSE(f->screenshot("settings-compact").isEmpty());
  tap(row("delayTestTimeout"));
  EXPECT_FALSE(f->screenshot("settings-menu").isEmpty());
}

}  // namespace
}  // namespace tw::test

#include "settings_page_view_test.moc"
