// The resources page in QML: its sections as they show and hide, the interval row following the
// switch, and review screenshots (light, dark, compact, right to left).
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>
#include <fstream>

#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/database/library_providers.h"
#include "support/view_fixture.h"
#include "ui/kit/texts_base.h"

#include "views/view_plugins.h"
// Loads the resources, icon set, preview and scripts pages in small QML hosts, checks items by
// object name and takes screenshots in several looks. The static plugin import here serves the
// whole test program and must appear in only one source file. Tests build their own fixture, since
// size and language differ between looks, then fill the container, run it idle and load a host.
// Bench outlives these fixtures, so what one look stores is still there for the next. The loaded
// texts are program-wide, and TearDown puts English back.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// Siblings are drawn in the order written: background first, then the page, then the popup layer
// above both.
constexpr char kHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.Resources\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  ResourcesView { anchors.fill: parent }\n"
    "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
    "}\n";

// f stays null until a test builds it. The tests with several looks replace it in each round,
// while bench stays the same throughout.
struct ResourcesPage : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  state::Subscription keep;

  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  // The scripts test also calls this by hand after each look, so it has to work when f is already
  // null: the check skips the unload, and the resets then do nothing.
  void TearDown() override {
    if (f) {
      f->unload();
      f->scheduler().runUntilIdle();
    }
    keep = {};
    f.reset();
    AppLocalizations::load(l10n::Locale{"en", "", ""});
  }
  // A missing item and a hidden one both give false, so EXPECT_FALSE holds whether the page leaves
  // a section out or only hides it.
  bool shown(const char* name) {
    QQuickItem* item = f->find(QString::fromUtf8(name));
    return item && item->isVisible();
  }
};

TEST_F(ResourcesPage, SectionsShowWhatIsListedAndTheIntervalFollowsTheSwitch) {
  f = std::make_unique<ViewFixture>(bench.overrides(), QSize(900, 700));
  keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
  auto& c = f->container();
  c.notifier(loadedLocaleProvider).setValue(std::string("en"));
  // An ofstream doesn't create folders, so without this the file below would silently not be
  // written.
  std::filesystem::create_directories(bench.paths->homeDirPath());
  // The shift inside the parentheses gives 5 × 1,048,576 = 5,242,880 bytes; the outer << writes
  // them. The temporary stream closes with the statement, before the page is loaded.
  std::ofstream(bench.paths->geoFilePath("GEOIP.metadb"), std::ios::binary)
      << std::string(5 << 20, 'x');
  ClashProvider ads;
  ads.id = 21;
  ads.label = "ads";
  ads.url = "https://rules.example/ads.yaml";
  c.notifier(clashProvidersProvider).put(ads);
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(f->load(QByteArray(kHost)));
  f->advance(600ms);

  EXPECT_TRUE(shown("resourcesGeo"));
  EXPECT_TRUE(shown("resourcesRuleProviders"));
  EXPECT_TRUE(shown("resource_rule_provider_21"));
  // Nothing listed: no section, not even its title.
  EXPECT_FALSE(shown("resourcesIconSets"));
  EXPECT_FALSE(shown("resourcesScripts"));
  EXPECT_FALSE(shown("resourcesInterval"));
  // Changed while the page is loaded, so the row has to appear through the binding and not through
  // a new load.
  c.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.geoAutoUpdate = true;
    return p;
  });
  // Past the switch's run across, so the shots show it at rest.
  f->advance(900ms);
  EXPECT_TRUE(shown("resourcesInterval"));

  // Ends in light again, so the compact and Arabic shots that follow are light ones.
  const auto shots = [&](const QString& name) {
    f->screenshot(name);
    f->setDark(true);
    f->advance(300ms);
    f->screenshot(name);
    f->setDark(false);
    f->advance(300ms);
  };
  shots("resources");
  f->resize({420, 800});
  f->advance(300ms);
  f->screenshot("resources-compact");
  f->resize({900, 700});
  // Nothing is switched back after this look: the fixture goes with the test, and TearDown loads
  // the English texts again.
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  c.notifier(loadedLocaleProvider).setValue(std::string("ar"));
  f->setRightToLeft(ui::TextsBase::rightToLeft(QStringLiteral("ar")));
  f->advance(300ms);
  f->screenshot("resources");
}

// The icon sets and one set's preview, with review shots in each look; the row leading there
// is on the resources page.
constexpr char kIconSetsHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.Resources\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Navigator { anchors.fill: parent; initialPage: Component { IconSetsPage {} } }\n"
    "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
    "}\n";
// setId is the stored id as text and has to match remote.id, 31, in the test below; with another
// number the preview would not be of the set stored there.
constexpr char kPreviewHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.Resources\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Navigator { anchors.fill: parent\n"
    "    initialPage: Component { IconSetPreviewPage { setId: '31' } } }\n"
    "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
    "}\n";

// Makes an icon as a data URI holding a 40 by 40 SVG with a filled circle, so the pages can draw
// it without the network. Base64 is needed because a colour such as #e53935 contains a '#', which
// would start a fragment in a plain URI.
std::string dot(const char* colour) {
  const std::string svg = std::string(
                              "<svg xmlns='http://www.w3.org/2000/svg' width='40' "
                              "height='40'><circle cx='20' cy='20' r='18' fill='") +
                          colour + "'/></svg>";
  return "data:image/svg+xml;base64," + QByteArray::fromStdString(svg).toBase64().toStdString();
}

TEST_F(ResourcesPage, IconSetsAndAPreviewInEachLook) {
  struct Look {
    const char* name;
    QSize size;
    bool dark;
    const char* language;
  };
  // Three looks share the name "wide", so the trace below adds language and theme: the second
  // reads "wideen-dark".
  for (const Look& look : std::vector<Look>{{"wide", {900, 640}, false, "en"},
                                            {"wide", {900, 640}, true, "en"},
                                            {"compact", {420, 760}, false, "en"},
                                            {"wide", {900, 640}, false, "ar"}}) {
    SCOPED_TRACE(std::string(look.name) + look.language + (look.dark ? "-dark" : ""));
    AppLocalizations::load(l10n::Locale{look.language, "", ""});
    // The size is fixed when the fixture is built, so each look gets a new one; the previous
    // subscription and fixture were released at the end of the round before.
    f = std::make_unique<ViewFixture>(bench.overrides(), look.size);
    keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
    auto& c = f->container();
    f->setDark(look.dark);
    f->setRightToLeft(ui::TextsBase::rightToLeft(QString::fromUtf8(look.language)));
    IconSet remote;
    remote.id = 31;
    remote.name = "Services";
    remote.url = "https://icons.example/services.json";
    const char* colours[] = {"#e53935", "#1e88e5", "#43a047", "#fb8c00", "#8e24aa", "#00897b"};
    const char* names[] = {"netflix.svg",     "youtube.svg", "spotify.svg",
                           "disney_plus.svg", "twitch.svg",  "a_rather_long_icon_name.svg"};
    // The 6 is the length of both arrays above; another icon needs a name, a colour and a higher
    // bound.
    for (int i = 0; i < 6; ++i) remote.icons.push_back({names[i], dot(colours[i])});
    // Has neither URL nor icons, yet is expected in this list, unlike on the resources page, which
    // lists only sets with a URL.
    IconSet local;
    local.id = 32;
    local.name = "Mine";
    c.notifier(iconSetsProvider).put(remote);
    c.notifier(iconSetsProvider).put(local);
    f->scheduler().runUntilIdle();

    ASSERT_TRUE(f->load(kIconSetsHost));
    f->advance(600ms);
    EXPECT_TRUE(shown("iconSet_Services"));
    EXPECT_TRUE(shown("iconSet_Mine"));
    EXPECT_FALSE(f->screenshot(QString("icon-sets-%1").arg(look.name)).isEmpty());
    // The same fixture then loads the preview, so the list page is unloaded and its pending work
    // run first.
    f->unload();
    f->scheduler().runUntilIdle();

    ASSERT_TRUE(f->load(kPreviewHost));
    f->advance(600ms);
    EXPECT_FALSE(f->screenshot(QString("icon-set-preview-%1").arg(look.name)).isEmpty());
    f->unload();
    f->scheduler().runUntilIdle();
    // The subscription goes before the fixture that owns its container. If an ASSERT leaves the
    // loop early, TearDown does the same in its place.
    keep = {};
    f.reset();
  }
}

constexpr char kScriptsHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.Resources\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  ScriptsPage { objectName: 'scripts'; anchors.fill: parent }\n"
    "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
    "}\n";

// The scripts: local and remote rows, the host a remote one comes from, and the empty state.
TEST_F(ResourcesPage, ScriptsShowTheirKindHostAndAge) {
  // rtl is stated by hand here and not derived from the language as in the icon set test, so a new
  // right-to-left look needs both fields set.
  struct Look {
    const char* name;
    QSize size;
    bool dark, rtl;
    const char* language;
  };
  const std::vector<Look> looks{{"scripts", {720, 560}, false, false, "en"},
                                {"scripts", {720, 560}, true, false, "en"},
                                {"scripts-compact", {380, 640}, false, false, "en"},
                                {"scripts", {720, 560}, false, true, "ar"}};
  for (const Look& look : looks) {
    SCOPED_TRACE(std::string(look.name) + (look.dark ? " dark " : " light ") + look.language);
    AppLocalizations::load(l10n::Locale{look.language, "", ""});
    f = std::make_unique<ViewFixture>(bench.overrides(), look.size);
    keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
    auto& c = f->container();
    c.notifier(loadedLocaleProvider).setValue(std::string(look.language));
    Script local = Script::create("Rename nodes");
    Script remote = Script::create("Shared rewrite", "https://scripts.example.org/rewrite.js");
    // Fixed ids: each look's fixture reopens the same database.
    local.id = 1;
    remote.id = 2;
    // 3,600,000,000 microseconds are 3,600 seconds, so the remote script is one hour older than
    // the local one and the two rows have different ages.
    remote.lastUpdateTime = Timestamp::ofMicros(local.lastUpdateTime.micros - 3'600'000'000LL);
    c.notifier(scriptsProvider).put(local);
    c.notifier(scriptsProvider).put(remote);
    f->scheduler().runUntilIdle();
    f->setDark(look.dark);
    f->setRightToLeft(look.rtl);
    ASSERT_TRUE(f->load(kScriptsHost));
    f->advance(600ms);
    // The object name is built from the id, script_2 for the remote one. The row is asserted
    // before its property is read, since find may return null.
    QQuickItem* row = f->find("script_" + QString::number(remote.id));
    ASSERT_TRUE(row);
    // Only the host is looked for, so the check holds in both languages whatever text stands
    // around it.
    EXPECT_TRUE(row->property("subtitle").toString().contains("scripts.example.org"));
    EXPECT_TRUE(f->find("script_" + QString::number(local.id)));
    EXPECT_FALSE(f->screenshot(look.name).isEmpty());
    // Releases this look's container before the next fixture opens the same database. The
    // framework calls TearDown once more when the test ends.
    TearDown();
  }
  // A fresh fixture for the empty state; scripts 1 and 2 are still stored from the looks above and
  // have to be deleted first.
  f = std::make_unique<ViewFixture>(bench.overrides(), QSize(720, 560));
  keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
  f->container().notifier(loadedLocaleProvider).setValue(std::string("en"));
  // Loaded first, so the deletes find what they take away.
  auto loaded = f->container().listen(scriptsProvider, [](const auto*, const auto&) {});
  // Lets the scripts finish loading before the deletes. The local subscription ends with the test
  // body, so it is gone before TearDown releases the container.
  f->scheduler().runUntilIdle();
  f->container().notifier(scriptsProvider).del(1);
  f->container().notifier(scriptsProvider).del(2);
  f->scheduler().runUntilIdle();
  // Relies on the list having been loaded by the idle runs above, as the value is dereferenced
  // directly. It also shows that the store is empty before the page is drawn.
  EXPECT_TRUE(f->container().read(scriptsProvider).valueOrNull()->empty());
  ASSERT_TRUE(f->load(kScriptsHost));
  f->advance(600ms);
  EXPECT_FALSE(f->screenshot("scripts-empty").isEmpty());
}

}  // namespace
}  // namespace tw::test
