// A page over the DNS section with its chosen keys, in QML, on both targets: the same value typed
// into the global patch and into one profile's overrides lands in the preferences file and in the
// profile's database row, and the row's remove button unchooses the key with its default back.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <chrono>
#include <filesystem>
#include <memory>

#include "database/database.h"
#include "database/profile_convert.h"
#include "database/profiles_dao.h"
#include "l10n/app_localizations.h"
#include "models/app/config.h"
#include "models/clash/dns.h"
#include "platform/prefs/preferences.h"
#include "providers/config/settings_providers.h"
#include "providers/database/database_provider.h"
#include "providers/database/profiles_provider.h"
#include "support/view_fixture.h"
#include "viewkit/list_editor.h"
#include "viewkit/map_editor.h"
#include "viewkit/settings_page.h"
#include "viewkit/settings_section.h"

// These macros refer to static QML plugins by name so that the linker keeps them. Without them the
// "import Tarnwick.ViewKit" and "import Tarnwick.Ui" lines in the QML strings below would not find
// their modules.
Q_IMPORT_QML_PLUGIN(TarnwickViewKitPlugin)
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)
#include "views/view_plugins.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;
using viewkit::SectionSettings;
// The pages bind to this id and SetUp stores a profile under it, so both sides must use the same
// constant.
constexpr int64_t kProfile = 7;

// What a core-settings page writes: its section, its target and the keys it offers.
template <bool OnProfile>
class DnsSectionPage : public viewkit::SettingsPage {
 public:
  // The parent has a default because QML creates a registered type without constructor arguments.
  explicit DnsSectionPage(QObject* parent = nullptr) : SettingsPage(nullptr, parent) {
    // The member pointers name the two things a target edits: the DNS values and the set of chosen
    // keys. Both branches must give one common type, so the section below is built the same way
    // for a profile and for the patch.
    auto target = OnProfile ? viewkit::profileSection(kProfile, &ProfileOverrides::dns,
                                                      &ProfileOverrides::dnsOverrideKeys)
                            : viewkit::patchSection(&PatchClashConfig::dns,
                                                    &PatchClashConfig::dnsOverrideKeys);
    section("options");
    // The container is passed as a callable, so it is looked up when the section asks for it and
    // not while this constructor runs. Offering a key does not give it a row; it must also be in
    // the target's set of chosen keys.
    fields(std::make_shared<SectionSettings<Dns, DnsOverrideKey>>(
        [this]() -> state::Container& { return container(); }, std::move(target),
        std::vector<DnsOverrideKey>{DnsOverrideKey::listen, DnsOverrideKey::ipv6Timeout}));
    finish();
  }
};
// moc does not process class templates, so Q_OBJECT sits in a concrete class for each target,
// which also gives QML a plain type name to create.
class GlobalDnsPage : public DnsSectionPage<false> {
  Q_OBJECT
  using DnsSectionPage::DnsSectionPage;
};
class ProfileDnsPage : public DnsSectionPage<true> {
  Q_OBJECT
  using DnsSectionPage::DnsSectionPage;
};
// A list key and a map key: their rows open their editors by id, on the page's navigator.
class FilterDnsPage : public viewkit::SettingsPage {
  Q_OBJECT

 public:
  explicit FilterDnsPage(QObject* parent = nullptr) : SettingsPage(nullptr, parent) {
    // The target is the profile alone, so what the list and map editors save can be read back from
    // its database row.
    fields(std::make_shared<SectionSettings<Dns, DnsOverrideKey>>(
        [this]() -> state::Container& { return container(); },
        viewkit::profileSection(kProfile, &ProfileOverrides::dns,
                                &ProfileOverrides::dnsOverrideKeys),
        std::vector<DnsOverrideKey>{DnsOverrideKey::fakeIpFilter,
                                    DnsOverrideKey::nameserverPolicy}));
    finish();
  }
};

// The list and map editors open as pages, so the settings list sits inside a Navigator's initial
// page, next to the SettingsPagesHost. PopupLayer comes last because later siblings are drawn
// above earlier ones, which keeps the entry dialogs on top.
constexpr char kNavigatedHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.ViewKit\n"
    "import Tarnwick.Views.Shared\n"
    "import SettingsSectionTest\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Navigator {\n"
    "    anchors.fill: parent\n"
    "    initialPage: Component { Item { SettingsList { anchors.fill: parent; "
    "anchors.margins: 16; page: FilterDnsPage {} } SettingsPagesHost {} } }\n"
    "  }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// Wraps a registered page type in a QML document without a navigator: host("GlobalDnsPage") ends
// up with "page: GlobalDnsPage {}". The object name 'settings' is how the test finds the list to
// read its row count.
QByteArray host(const char* page) {
  return QByteArray(
             "import QtQuick\n"
             "import Tarnwick.Ui\n"
             "import Tarnwick.ViewKit\n"
             "import SettingsSectionTest\n"
             "Item {\n"
             "  Rectangle { anchors.fill: parent; color: "
             "Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
             "  SettingsList { objectName: 'settings'; anchors.fill: parent; anchors.margins: 16; "
             "page: ") +
         page +
         " {} }\n"
         "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
         "}\n";
}

struct SectionOnScreen : ::testing::Test {
  // Holds the database and the preferences file. It is declared first and so destroyed last, when
  // nothing below uses the directory any more.
  QTemporaryDir dir;
  std::unique_ptr<db::Database> database;
  std::shared_ptr<Preferences> prefs;
  std::unique_ptr<ViewFixture> f;
  state::Subscription saving;
  state::Subscription profiles;

  // QML type registration is global to the process, so it is done once for the suite and not
  // before each test.
  static void SetUpTestSuite() {
    qmlRegisterType<GlobalDnsPage>("SettingsSectionTest", 1, 0, "GlobalDnsPage");
    qmlRegisterType<ProfileDnsPage>("SettingsSectionTest", 1, 0, "ProfileDnsPage");
    qmlRegisterType<FilterDnsPage>("SettingsSectionTest", 1, 0, "FilterDnsPage");
  }
  void SetUp() override {
    // The tests compare English texts such as "Save" and "2 items", so the language is loaded
    // before any view exists.
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    // The database takes a callable for its path. The string is computed here and captured by
    // value, so the callable does not depend on the fixture.
    database = std::make_unique<db::Database>(
        [p = dir.filePath("database.sqlite").toStdString()] { return p; });
    prefs = Preferences::openIn(dir.path().toStdString());
    f = std::make_unique<ViewFixture>(
        [&] {
          // Starting from a default Config gives every test the same base, in which the timeout is
          // 100. The container gets a plain pointer to the database, so the database has to
          // outlive the view fixture.
          auto o = buildConfigOverrides(Config{});
          o.push_back(databaseProvider.overrideWithValue(database.get()));
          return o;
        }(),
        QSize(560, 640));
    // Every change saved to the preferences file, as the application state manager does.
    saving = f->container().listen(
        configProvider, [this](const Config*, const Config& c) { prefs->saveConfig(c); });
    // The callback does nothing; what matters is the subscription, which is held from before the
    // profile is put until TearDown.
    profiles = f->container().listen(profilesProvider, [](const auto*, const auto&) {});
    f->scheduler().runUntilIdle();
    Profile p;
    p.id = kProfile;
    p.type = ProfileType::file;
    p.label = "Home";
    f->container().notifier(profilesProvider).put(p);
    f->scheduler().runUntilIdle();
  }
  // The order matters: the view goes first and its queued work is drained, then the subscriptions
  // are dropped while their container still exists, then the fixture goes, and last the database
  // its container points to. The check on f covers a SetUp that stopped before making it.
  void TearDown() override {
    if (f) {
      f->unload();
      f->scheduler().runUntilIdle();
    }
    saving = {};
    profiles = {};
    f.reset();
    database.reset();
  }

  // As written: the patch in the preferences file, the overrides in the profile's row.
  PatchClashConfig filedPatch() const {
    // Opens the preferences by path and parses the saved map instead of asking the container, so
    // the check covers the way to the file and back. If no config was saved yet, the default patch
    // stands in.
    auto map = Preferences::openIn(dir.path().toStdString())->getConfigMap();
    return map ? Config::fromJson(*map).patchClashConfig : PatchClashConfig{};
  }
  // The query gives a future, so the scheduler must run before its value is read. The profile is
  // picked by id, not by its place among the rows.
  ProfileOverrides storedOverrides() {
    auto rows = database->profilesDao().query().get();
    f->scheduler().runUntilIdle();
    for (const auto& row : rows.value())
      if (db::toProfile(row).id == kProfile) return db::toProfile(row).overrides;
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and default overrides are returned.
    ADD_FAILURE() << "the profile is not stored";
    return {};
  }
  // Adds the key without touching the value, so the new row starts with the default of 100. Each
  // branch edits a copy and hands it back to its notifier.
  void chooseTimeout(bool onProfile) {
    if (onProfile) {
      f->container().notifier(profilesProvider).updateProfile(kProfile, [](const Profile& p) {
        Profile next = p;
        next.overrides.dnsOverrideKeys.insert(DnsOverrideKey::ipv6Timeout);
        return next;
      });
    } else {
      f->container().notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
        p.dnsOverrideKeys.insert(DnsOverrideKey::ipv6Timeout);
        return p;
      });
    }
    f->scheduler().runUntilIdle();
  }
  // Presses the middle of the item in scene coordinates: an unrotated, unscaled 100 by 40 item at
  // (16, 16) is hit at (66, 36). The assertion leaves this helper alone, so a calling test carries
  // on after a missing item.
  void tap(QQuickItem* item) {
    ASSERT_TRUE(item);
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    f->press(at);
    f->release(at);
    f->advance(600ms);
  }
  void enter(const char* key, const QString& text) {
    tap(f->find(QStringLiteral("setting_") + key));
    QQuickItem* field = f->find("inputField");
    ASSERT_TRUE(field) << "the row's input dialog opens";
    // Sets the field's text directly, with no key events; the value is taken over when
    // submitAction is clicked.
    field->setProperty("text", text);
    f->click(f->find("submitAction"));
    f->advance(600ms);
  }
};

TEST_F(SectionOnScreen, OneValueEditedInThePatchAndInAProfileAndRemovedBackToItsDefault) {
  struct Case {
    const char* page;
    bool onProfile;
  };
  // Both cases share one fixture, so the second starts from what the first left behind. Its
  // expected patch value of 100 therefore also relies on the first removal having reached the
  // file.
  for (const Case& c : {Case{"GlobalDnsPage", false}, Case{"ProfileDnsPage", true}}) {
    SCOPED_TRACE(c.page);
    chooseTimeout(c.onProfile);
    ASSERT_TRUE(f->load(host(c.page)));
    f->advance(300ms);
    ASSERT_TRUE(f->find("setting_ipv6-timeout"));
    EXPECT_FALSE(f->find("setting_listen")) << "a key not chosen has no row";
    EXPECT_EQ(f->find("setting_ipv6-timeout")->property("subtitle").toString(), "100");

    // The blanks around the number are deliberate: the row and the stored integer must both come
    // out as 250.
    enter("ipv6-timeout", " 250 ");
    EXPECT_EQ(f->find("setting_ipv6-timeout")->property("subtitle").toString(), "250");
    const PatchClashConfig patch = filedPatch();
    const ProfileOverrides overrides = storedOverrides();
    // The global case expects 250 in the patch and 100 in the profile, the profile case the
    // reverse. Reading both stores each time shows an edit that went to the wrong target.
    EXPECT_EQ(patch.dns.ipv6Timeout, c.onProfile ? 100 : 250);
    EXPECT_EQ(overrides.dns.ipv6Timeout, c.onProfile ? 250 : 100) << "each target only its own";
    if (c.onProfile) {
      EXPECT_TRUE(overrides.dnsOverrideKeys.contains(DnsOverrideKey::ipv6Timeout));
    } else {
      EXPECT_TRUE(patch.dnsOverrideKeys.contains(DnsOverrideKey::ipv6Timeout));
    }

    tap(f->find("settingRemove_ipv6-timeout"));
    f->advance(600ms);
    // The timeout was the single chosen key, so removing it must leave the list with no entries at
    // all.
    EXPECT_EQ(f->find("settings")->property("count").toInt(), 0) << "the removed key's row left";
    const PatchClashConfig patchAfter = filedPatch();
    const ProfileOverrides overridesAfter = storedOverrides();
    const DnsOverrideKeys& keys =
        c.onProfile ? overridesAfter.dnsOverrideKeys : patchAfter.dnsOverrideKeys;
    EXPECT_FALSE(keys.contains(DnsOverrideKey::ipv6Timeout));
    // The value is checked besides the key: if the key alone were removed, 250 would stay stored.
    EXPECT_EQ(c.onProfile ? overridesAfter.dns.ipv6Timeout : patchAfter.dns.ipv6Timeout, 100)
        << "the default is back";
    f->unload();
    f->scheduler().runUntilIdle();
  }
}

TEST_F(SectionOnScreen, AListRowOpensTheListEditorAndItsSaveReachesTheProfile) {
  f->container().notifier(profilesProvider).updateProfile(kProfile, [](const Profile& p) {
    Profile next = p;
    // The key and its value are set together: the key gives the row, the value gives the editor
    // its starting entry.
    next.overrides.dnsOverrideKeys.insert(DnsOverrideKey::fakeIpFilter);
    next.overrides.dns.fakeIpFilter = {"a.example"};
    return next;
  });
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(f->load(kNavigatedHost));
  f->advance(300ms);
  tap(f->find("setting_fake-ip-filter"));
  QQuickItem* page = f->find("listEditView");
  ASSERT_TRUE(page) << "the list editor's page opened";
  auto* editor = qobject_cast<ui::ListEditor*>(page->property("editor").value<QObject*>());
  ASSERT_TRUE(editor);
  // The editor must start from the profile's stored list before anything is added.
  EXPECT_EQ(editor->result(), (std::vector<std::string>{"a.example"}));
  editor->add();
  f->advance(600ms);
  QQuickItem* field = f->find("entryField");
  ASSERT_TRUE(field) << "the entry dialog opened";
  // Emits the field's signal with the new text, as an edit would; the dialog takes the entry from
  // that.
  QMetaObject::invokeMethod(field, "changed", Q_ARG(QString, "+.lan"));
  f->click(f->find("entryConfirm"));
  f->advance(600ms);
  f->screenshot("dns-list-editor");
  ASSERT_TRUE(f->button("Save"));
  f->click(f->button("Save"));
  f->advance(600ms);
  // The whole list is compared, so the new entry must come after the existing one and not replace
  // it.
  EXPECT_EQ(storedOverrides().dns.fakeIpFilter, (std::vector<std::string>{"a.example", "+.lan"}));
  EXPECT_EQ(f->find("setting_fake-ip-filter")->property("subtitle").toString(), "2 items");
}

TEST_F(SectionOnScreen, APolicyRowOpensTheMapEditorWhichRefusesAKnownKeyAndSavesToTheProfile) {
  f->container().notifier(profilesProvider).updateProfile(kProfile, [](const Profile& p) {
    Profile next = p;
    next.overrides.dnsOverrideKeys.insert(DnsOverrideKey::nameserverPolicy);
    next.overrides.dns.nameserverPolicy.set("+.lan", "10.0.0.1");
    return next;
  });
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(f->load(kNavigatedHost));
  f->advance(300ms);
  ASSERT_TRUE(f->find("setting_nameserver-policy"));
  EXPECT_EQ(f->find("setting_nameserver-policy")->property("subtitle").toString(), "1 item");
  tap(f->find("setting_nameserver-policy"));
  ASSERT_TRUE(f->find("mapEditView")) << "the map editor's page opened";
  ASSERT_TRUE(f->find("mapEditRow_+.lan"));

  // Sets the visible text and also emits the signal, so that the field and whatever listens to it
  // agree. Calling it again on the same field replaces the earlier text.
  const auto type = [&](const char* name, const QString& text) {
    QQuickItem* field = f->find(name);
    ASSERT_TRUE(field) << name;
    field->setProperty("text", text);
    QMetaObject::invokeMethod(field, "changed", Q_ARG(QString, text));
    f->advance(100ms);
  };
  tap(f->button("Add"));
  // This key is already in the map, so confirming must be refused even though the value is new.
  type("mapKeyField", "+.lan");
  type("mapValueField", "1.1.1.1");
  tap(f->find("entryConfirm"));
  f->screenshot("map-entry-known-key");
  EXPECT_TRUE(f->find("mapKeyField")) << "a known key keeps the dialog open";
  // The dialog is still open from the refused attempt, so the same fields are filled again without
  // another tap on Add.
  type("mapKeyField", "geosite:cn");
  type("mapValueField", "223.5.5.5; 119.29.29.29");
  tap(f->find("entryConfirm"));
  f->advance(600ms);
  ASSERT_TRUE(f->find("mapEditRow_geosite:cn"));
  f->screenshot("map-editor-changed");
  // The pictures are taken with the new entry still unsaved. Dark mode and right-to-left are each
  // switched back before the next variant, but the narrow size stays, so Save is tapped in the
  // compact layout.
  f->setDark(true);
  f->advance(300ms);
  f->screenshot("map-editor-changed");
  f->setDark(false);
  f->setRightToLeft(true);
  f->advance(300ms);
  f->screenshot("map-editor-changed");
  f->setRightToLeft(false);
  f->resize({360, 640});
  f->advance(300ms);
  f->screenshot("map-editor-compact");
  ASSERT_TRUE(f->button("Save"));
  tap(f->button("Save"));
  f->advance(600ms);
  EXPECT_FALSE(f->find("mapEditView")) << "the editor closed its page";
  const auto policy = storedOverrides().dns.nameserverPolicy;
  // Two entries mean the first one plus geosite:cn; the refused attempt added nothing. The value
  // with two servers is kept as one string, semicolon and blank included.
  ASSERT_EQ(policy.size(), 2u);
  EXPECT_EQ(*policy.find("geosite:cn"), "223.5.5.5; 119.29.29.29");
  EXPECT_EQ(f->find("setting_nameserver-policy")->property("subtitle").toString(), "2 items");
}

TEST_F(SectionOnScreen, ReviewScreenshots) {
  // Both keys the page offers are chosen, so the pictures show a row with its default and a row
  // with a set value.
  chooseTimeout(true);
  f->container().notifier(profilesProvider).updateProfile(kProfile, [](const Profile& p) {
    Profile next = p;
    next.overrides.dnsOverrideKeys.insert(DnsOverrideKey::listen);
    next.overrides.dns.listen = "0.0.0.0:1053";
    return next;
  });
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(f->load(host("ProfileDnsPage")));
  f->advance(300ms);
  // Checks that a picture was produced, not what it looks like. Each variant gets 300 ms to settle
  // first.
  EXPECT_FALSE(f->screenshot("dns-section").isEmpty());
  f->setDark(true);
  f->advance(300ms);
  EXPECT_FALSE(f->screenshot("dns-section").isEmpty());
  f->setDark(false);
  f->setRightToLeft(true);
  f->advance(300ms);
  EXPECT_FALSE(f->screenshot("dns-section").isEmpty());
  f->setRightToLeft(false);
  f->resize({360, 640});
  f->advance(300ms);
  EXPECT_FALSE(f->screenshot("dns-section-compact").isEmpty());
}

}  // namespace
}  // namespace tw::test

#include "settings_section_view_test.moc"
