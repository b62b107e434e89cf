// The dialer proxies page and the icon picker in QML over the bench: a user gives a proxy a
// dialer from the side sheet (which offers no name that would loop back), and picks a group's icon
// from an imported set; review shots in light, dark, compact width and Arabic.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/dialers_provider.h"
#include "providers/database/library_providers.h"
#include "providers/database/proxy_groups_provider.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "views/custom_profile/group_editor_view_model.h"

namespace tw::test::dialer_icon_views {
namespace {

using namespace std::chrono_literals;

// Both QML hosts below spell this id out as profileId: '7', so the constant and the two strings
// have to change together.
constexpr int64_t kProfile = 7;

// Later siblings paint over earlier ones in QML, so the Rectangle is the backdrop of the shots and
// the PopupLayer, declared last, lies above the Navigator. The ViewRequestHost sits beside the
// page with the ProfilesPages table, because the page is loaded here without the app around it.
constexpr char kDialersHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "import Tarnwick.Views.Profiles\n"
    "import Tarnwick.Views.Shared\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Navigator { anchors.fill: parent\n"
    "    initialPage: Component { Item {\n"
    "      ViewRequestHost { table: ProfilesPages {} }\n"
    "      CustomProxyDialersPage { anchors.fill: parent; profileId: '7' } } } }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// The same frame as the dialers host, but it opens group '1'. That has to stay the id start()
// gives to "Streaming", since the icon test expects the suggestions to follow that name.
constexpr char kGroupHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "import Tarnwick.Views.Profiles\n"
    "import Tarnwick.Views.Shared\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Navigator { anchors.fill: parent\n"
    "    initialPage: Component { Item {\n"
    "      ViewRequestHost { table: ProfilesPages {} }\n"
    "      EditProxyGroupView { anchors.fill: parent; groupId: '1'; profileId: '7' } } } }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// Groups refer to a proxy by the name inside its definition, while dialer links are keyed by p.id,
// so both have to be distinct within a test.
CustomProxy proxy(int64_t id, const std::string& name) {
  CustomProxy p;
  p.id = id;
  p.definition = Json{{"name", name},
                      {"type", "ss"},
                      {"server", "a.example"},
                      {"port", 443},
                      {"cipher", "aes-128-gcm"},
                      {"password", "pw"}};
  return p;
}

ProxyGroup group(int64_t id, std::string name, std::vector<std::string> members) {
  ProxyGroup g;
  g.profileId = kProfile;
  g.id = id;
  g.name = std::move(name);
  g.proxies = std::move(members);
  return g;
}

// The text direction is a field of its own: loading Arabic strings does not mirror the layout
// here, so an Arabic look sets both language and rtl. The name ends up in the trace and in the
// screenshot names, so two looks with one name would share their shots.
struct Look {
  const char* name;
  QSize size;
  bool dark;
  bool rtl;
  const char* language;
};
const std::vector<Look> kLooks{{"wide-light-en", {900, 640}, false, false, "en"},
                               {"wide-dark-en", {900, 640}, true, false, "en"},
                               {"compact-light-en", {420, 760}, false, false, "en"},
                               {"wide-light-ar", {900, 640}, false, true, "ar"}};

// A test calls start() and stop() once per look, so the ViewFixture and its container are new each
// time, while the bench and the recorded dialogs last for the whole test.
struct DialerIconViews : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  // Holds a listener on configProvider while a look runs. It belongs to the container inside f, so
  // it is declared after f, and stop() clears it before resetting f.
  state::Subscription keep;
  std::shared_ptr<RecordingDialogs> dialogs = RecordingDialogs::make();

  // A failed ASSERT returns from the test body before the stop() at the end of the loop, so the
  // view still has to be taken down here.
  void TearDown() override { stop(); }
  // The locale is loaded before the fixture is built, and the profile is put and settled before
  // its groups, which point to it through profileId. The groups decide the dialer test:
  // "Streaming" lists HK relay and JP entry, "Exit" lists US exit.
  void start(const Look& look) {
    AppLocalizations::load(l10n::Locale{look.language, "", ""});
    f = std::make_unique<ViewFixture>(bench.overrides({RecordingDialogs::in(dialogs)}), look.size);
    f->setDark(look.dark);
    f->setRightToLeft(look.rtl);
    keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
    Profile p;
    p.id = kProfile;
    p.type = ProfileType::custom;
    p.label = "Built";
    p.autoUpdate = false;
    bench.putProfile(c(), p);
    idle();
    c().notifier(customProxiesProvider)
        .setAll({proxy(1, "HK relay"), proxy(2, "JP entry"), proxy(3, "US exit")});
    for (const ProxyGroup& g :
         {group(1, "Streaming", {"HK relay", "JP entry"}), group(2, "Exit", {"US exit"})})
      c().notifier(proxyGroupsProvider(kProfile)).put(g);
    idle();
  }
  // The order matters: the view is unloaded first, the work this queues is run while the container
  // still exists, then the subscription goes, and the fixture last. A second call returns at once
  // because f is null by then.
  void stop() {
    if (!f) return;
    f->unload();
    idle();
    keep = {};
    f.reset();
  }
  state::Container& c() { return f->container(); }
  void idle() { f->scheduler().runUntilIdle(); }
  // The entries share one objectName, so the label tells them apart. The result is null when no
  // visible entry has that label, which lets the tests check that a name is not offered.
  QQuickItem* entry(const QString& label) {
    return f->findWhere([&](QQuickItem* i) {
      return i->objectName() == "selectionEntry" && i->property("label").toString() == label &&
             i->isVisible();
    });
  }
};

// Traced for HK relay: itself is out, "Streaming" is out because it lists HK relay, while JP entry
// and "Exit" have no way back to it and stay.
TEST_F(DialerIconViews, AUserGivesAProxyADialerThatMakesNoLoop) {
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    start(look);
    ASSERT_TRUE(f->load(kDialersHost));
    f->advance(600ms);
    QQuickItem* row = f->find("proxyDialer_HK relay");
    ASSERT_TRUE(row);
    EXPECT_FALSE(f->screenshot(QString("dialers-page-%1").arg(look.name)).isEmpty());
    f->click(row);
    f->advance(600ms);
    ASSERT_TRUE(f->find("dialerChoiceSheet"));
    EXPECT_FALSE(f->screenshot(QString("dialers-sheet-%1").arg(look.name)).isEmpty());
    EXPECT_TRUE(entry("JP entry"));
    EXPECT_TRUE(entry("Exit"));
    EXPECT_FALSE(entry("HK relay")) << "never itself";
    EXPECT_FALSE(entry("Streaming")) << "a group listing it loops back";
    QQuickItem* exit = entry("Exit");
    ASSERT_TRUE(exit);
    f->click(exit);
    f->advance(600ms);
    // The links map a proxy's id to the name of its dialer, so HK relay is key 1 and the value is
    // the group's name, not its id. Reading the provider shows that the choice was stored and not
    // just drawn.
    const auto* links = c().read(proxyDialersProvider(kProfile)).valueOrNull();
    ASSERT_TRUE(links);
    EXPECT_EQ(links->at(1), "Exit");
    // Passes whether the closed sheet has been destroyed or is still there but hidden.
    EXPECT_FALSE(f->find("dialerChoiceSheet") && f->find("dialerChoiceSheet")->isVisible());
    EXPECT_FALSE(f->screenshot(QString("dialers-chosen-%1").arg(look.name)).isEmpty());
    stop();
  }
}

TEST_F(DialerIconViews, AUserPicksAGroupIconFromAnImportedSet) {
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    start(look);
    IconSet set;
    // The id comes back as the objectName "iconSource_40" at the end of the loop.
    set.id = 40;
    set.name = "Services";
    for (const char* name : {"streaming.svg", "netflix.png", "youtube.png", "spotify.png",
                             "disney_plus.png", "hbo.png", "prime_video.png", "twitch.png"})
      set.icons.push_back({name, std::string("https://icons.example/") + name});
    c().notifier(iconSetsProvider).put(set);
    idle();
    ASSERT_TRUE(f->load(kGroupHost));
    f->advance(600ms);
    QQuickItem* iconRow = f->find("groupIconRow");
    ASSERT_TRUE(iconRow);
    f->click(iconRow);
    f->advance(600ms);
    ASSERT_TRUE(f->find("iconPickerPage"));
    EXPECT_FALSE(f->screenshot(QString("icon-picker-%1").arg(look.name)).isEmpty());
    // Suggested first: the group is named Streaming.
    QQuickItem* first = f->find("iconTile_0");
    ASSERT_TRUE(first);
    // The tile's label is the file name without its extension, "streaming" for streaming.svg.
    EXPECT_EQ(first->property("label").toString(), "streaming");
    f->click(first);
    f->advance(600ms);
    // The model property arrives as a plain QObject; the cast gives null if it is of another type,
    // hence the assertion before the editor is used.
    auto* editor = qobject_cast<views::GroupEditorViewModel*>(
        f->find("editProxyGroupView")->property("model").value<QObject*>());
    ASSERT_TRUE(editor);
    // What the group keeps is the icon's URL, not its name or the set it came from.
    EXPECT_EQ(editor->icon(), "https://icons.example/streaming.svg");
    EXPECT_FALSE(f->screenshot(QString("group-icon-chosen-%1").arg(look.name)).isEmpty());
    // Again: the current icon's card, and the picker opens on the set that holds it.
    f->click(f->find("groupIconRow"));
    f->advance(600ms);
    QQuickItem* title = f->find("iconPickerCurrentTitle");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), "streaming");
    QQuickItem* services = f->find("iconSource_40");
    ASSERT_TRUE(services);
    // The editor passes on just a URL, so the selected source shows that the picker looked up the
    // set holding it instead of opening on Suggested.
    EXPECT_TRUE(services->property("selected").toBool());
    EXPECT_FALSE(f->screenshot(QString("icon-picker-current-%1").arg(look.name)).isEmpty());
    stop();
  }
}

}  // namespace
}  // namespace tw::test::dialer_icon_views
