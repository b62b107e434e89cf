// The DNS pages in QML: a custom profile's page starts empty, adds a key from the add sheet (which
// keeps its other keys and goes once all are chosen), shows its note, and writes only that key;
// the global page changes the patch the same way. With review shots (light, dark, compact,
// Arabic).
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>

#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/setup/profile_lookups.h"
#include "support/view_fixture.h"
#include "ui/navigation/base_navigator.h"

#include "views/view_plugins.h"
// A statically linked QML plugin registers its types only when the program refers to its plugin
// class. Without this line the `import Tarnwick...` lines in hostOf could not be relied on to
// resolve. It stands at global scope, before the test namespaces open.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// The QML pages name the same profile as the string '7' in their `profileId`, so a new number here
// must be put into those page strings too.
constexpr int64_t kDnsProfile = 7;

// Wraps one page expression in a small scene. The page becomes the navigator's first page, and
// PopupLayer comes last because later QML siblings are drawn over earlier ones. The text goes
// inside a `Component { }`, which takes one root object, so a test that needs two objects must
// wrap them in an Item.
QByteArray hostOf(const char* page) {
  return QByteArray(
             "import QtQuick\n"
             "import Tarnwick.Ui\n"
             "import Tarnwick.Views.CoreSettings\n"
             "import Tarnwick.Views.CustomProfile\n"
             "import Tarnwick.Views.Profiles\n"
             "import Tarnwick.Views.Shared\n"
             "Item {\n"
             "  Rectangle { anchors.fill: parent; "
             "color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
             "  SettingsPagesHost { from: navigator }\n"
             "  Navigator {\n"
             "    id: navigator\n"
             "    anchors.fill: parent\n"
             "    initialPage: Component { ") +
         page +
         " }\n"
         "  }\n"
         "  PopupLayer { anchors.fill: parent }\n"
         "}\n";
}

// The view fixture is made by start and not by SetUp, because each test picks its own page and
// window size. The tests then follow one pattern: act on the screen, advance time, and compare
// either an item's QML properties or what the container holds.
struct DnsViews : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  // Holds a listener on configProvider for as long as the view fixture lives. The listener does
  // nothing with the values; the subscription itself is what is wanted.
  state::Subscription keep;

  // The tests find entries and compare titles by their English text, so the catalog has to be
  // loaded before any page is made.
  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  // The order matters. The page goes first, then the work it left on the scheduler runs, then the
  // subscription is dropped while its container still exists, and last the fixture that owns the
  // container. A test that ended before calling start has no fixture to take down.
  void TearDown() override {
    if (!f) return;
    f->unload();
    f->scheduler().runUntilIdle();
    keep = {};
    f.reset();
  }
  // Stores the custom profile before the page is loaded, so a page bound to '7' finds it from the
  // beginning. The ASSERT inside leaves only this helper: after a failed load the calling test
  // still goes on to its next line.
  void start(const char* page, QSize size = {560, 720}) {
    f = std::make_unique<ViewFixture>(bench.overrides(), size);
    keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
    Profile p;
    p.id = kDnsProfile;
    p.type = ProfileType::custom;
    p.label = "Built here";
    p.autoUpdate = false;
    bench.putProfile(f->container(), p);
    f->scheduler().runUntilIdle();
    ASSERT_TRUE(f->load(hostOf(page)));
    f->advance(900ms);
  }
  // Presses and releases at the item's centre, mapped to scene coordinates because the item's own
  // are relative to itself. A null item records a failure and returns from here only, so the test
  // carries on without the tap. The wait after the release gives a sheet, dialog or page time to
  // open.
  void tap(QQuickItem* item) {
    ASSERT_TRUE(item);
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    f->press(at);
    f->release(at);
    f->advance(600ms);
  }
  // Finds a visible entry of an open add sheet by its label, or gives null. Tests use it both
  // ways, to show that a key is offered and that it is gone. The label is compared in the loaded
  // language.
  QQuickItem* entry(const QString& label) {
    return f->findWhere([&](QQuickItem* i) {
      return i->objectName() == "selectionEntry" && i->property("label").toString() == label &&
             i->isVisible();
    });
  }
  // Runs pending work first, so that a write started by a tap has landed before the profile is
  // read. A profile that is not there reads as one with no overrides.
  ProfileOverrides stored() {
    f->scheduler().runUntilIdle();
    const auto& profile = f->container().read(profileProvider(kDnsProfile));
    return profile ? profile->overrides : ProfileOverrides{};
  }
};

// Goes once through the whole life of a setting: empty page, add sheet, key chosen at its default,
// row shown, row tapped. Each stage relies on the one before, so steps can't be moved freely.
TEST_F(DnsViews, AProfilesPageAddsAKeyFromTheSheetShowsItsNoteAndWritesOnlyThatKey) {
  start("ProfileDnsView { profileId: '7' }");
  const QString note = "Applies to this profile only; anything not added uses its default.";
  QQuickItem* empty = f->find("settingsEmpty");
  ASSERT_TRUE(empty) << "nothing chosen: the empty state";
  EXPECT_EQ(empty->property("title").toString(), "No settings yet");
  EXPECT_EQ(empty->property("message").toString(), note);
  f->screenshot("dns-profile-empty");

  tap(f->find("settingsEmptyAdd"));
  QQuickItem* sheet = f->find("settingsAddSheet");
  ASSERT_TRUE(sheet) << "the add sheet opens";
  EXPECT_EQ(sheet->property("title").toString(), "Add setting");
  ASSERT_TRUE(entry("IPv6"));
  ASSERT_TRUE(entry("Listen"));
  // The same shot name is used again below for dark and for right to left; only the narrow window
  // gets a name of its own.
  f->screenshot("dns-profile-add-sheet");
  // The sheet opened by its id looks as the page's own did, in each theme, direction and width.
  f->setDark(true);
  f->advance(300ms);
  f->screenshot("dns-profile-add-sheet");
  f->setDark(false);
  f->setRightToLeft(true);
  f->advance(300ms);
  f->screenshot("dns-profile-add-sheet");
  f->setRightToLeft(false);
  f->resize({420, 720});
  f->advance(300ms);
  f->screenshot("dns-profile-add-sheet-compact");
  // Width, theme and direction are all back at their start before the next tap, so the choice
  // below is made in the plain look.
  f->resize({560, 720});
  f->advance(300ms);
  // Taken as a copy, not a reference, so that it still holds the state from before the tap when it
  // is compared further down.
  const PatchClashConfig patch = f->container().read(patchClashConfigProvider);
  tap(entry("IPv6"));
  f->advance(600ms);
  EXPECT_FALSE(entry("IPv6")) << "a chosen key leaves the sheet";
  EXPECT_TRUE(entry("Listen")) << "the others stay offered";
  EXPECT_TRUE(f->find("settingsAddSheet")) << "the sheet stays while keys are left";

  const ProfileOverrides o = stored();
  EXPECT_EQ(o.dnsOverrideKeys, (DnsOverrideKeys{DnsOverrideKey::ipv6}));
  // Built from an empty ProfileOverrides with just the key added. Comparing the whole struct
  // catches a stray write to any other field, for example a DNS value stored along with the key.
  ProfileOverrides expected;
  expected.dnsOverrideKeys = {DnsOverrideKey::ipv6};
  EXPECT_EQ(o, expected) << "the key at its default, and nothing else";
  EXPECT_EQ(f->container().read(patchClashConfigProvider), patch) << "the patch is not touched";

  // Keys are still left, so the sheet has stayed open and the test has to pop it before it can
  // look at the page beneath.
  ui::BaseNavigator().pop(f->find("settingsAddSheet"));
  f->advance(800ms);
  QQuickItem* row = f->find("setting_ipv6");
  ASSERT_TRUE(row);
  // The key was added at its default, which is off. The tap below therefore turns it from false to
  // true, and that is the value stored() must then show.
  EXPECT_FALSE(row->property("checked").toBool());
  // With a row on the page the empty state no longer carries the note. The same text now has to
  // appear as the footnote.
  QQuickItem* footnote = f->find("settingsNote");
  ASSERT_TRUE(footnote);
  EXPECT_TRUE(footnote->isVisible());
  EXPECT_EQ(footnote->property("text").toString(), note);
  QQuickItem* banner = f->find("settingsIssues");
  ASSERT_TRUE(banner);
  // The banner item exists even with nothing to say, so finding it proves nothing; its height is
  // what tells whether it shows.
  EXPECT_EQ(banner->height(), 0) << "no issues, no banner";

  // The row writes its value.
  tap(row);
  EXPECT_TRUE(stored().dns.ipv6);
  f->screenshot("dns-profile");
  f->setDark(true);
  f->advance(300ms);
  f->screenshot("dns-profile");
  f->setDark(false);
  // Changing the language takes two steps in this order: load swaps the catalog, then the
  // provider's new value tells the pages to read it. The other way round they could read the old
  // texts again. Mirroring is a separate switch and does not follow from the locale.
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  f->container().notifier(loadedLocaleProvider).setValue(std::string("ar"));
  f->setRightToLeft(true);
  f->advance(300ms);
  f->screenshot("dns-profile");
  // The catalog is loaded through a static call and outlives this page, so English is put back for
  // what comes after.
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  f->container().notifier(loadedLocaleProvider).setValue(std::string("en"));
  f->setRightToLeft(false);
  f->resize({420, 720});
  f->advance(300ms);
  f->screenshot("dns-profile-compact");
}

TEST_F(DnsViews, AProfilesDnsIssuesShowAboveItsRows) {
  start("ProfileDnsView { profileId: '7' }");
  // Works on a copy of the stored profile, edits it and puts it back whole, so the fields that are
  // not named here keep their values.
  Profile p = *f->container().read(profileProvider(kDnsProfile));
  // A setting has two parts: the key says it is chosen, and the field in `dns` holds its value.
  // Both are set here, as if the user had added the row and filled it in.
  p.overrides.dnsOverrideKeys = {DnsOverrideKey::nameserver};
  // The part after `#` names the proxy this server is to be reached through. The profile has no
  // proxy called "Missing", and that is the issue the banner must report.
  p.overrides.dns.nameserver = {"https://dns.example/dns-query#Missing"};
  bench.putProfile(f->container(), p);
  f->advance(900ms);
  QQuickItem* banner = f->find("settingsIssues");
  ASSERT_TRUE(banner);
  EXPECT_GT(banner->height(), 0) << "the profile's DNS names a proxy it does not have";
  // Looks for the proxy's name only, so the sentence around it can be reworded without breaking
  // the test.
  EXPECT_TRUE(banner->property("message").toString().contains("Missing"))
      << banner->property("message").toString().toStdString();
  f->screenshot("dns-profile-issues");
}

TEST_F(DnsViews, TheGlobalPageOffersItsTenKeysAndChangesThePatch) {
  start("GlobalDnsView {}", {560, 1100});
  tap(f->find("settingsEmptyAdd"));
  // Thirteen labels are tried and ten must be found; "Status", "Respect rules" and "GeoIP" must
  // not be. The list is filled in the order the loop asks, so it shows which keys are offered and
  // not how the sheet sorts them.
  QStringList offered;
  for (const char* label :
       {"Listen", "IPv6", "DNS mode", "Fake-IP filter", "Fake-IP filter mode", "Default Nameserver",
        "Nameserver", "Fallback", "Proxy Server Nameserver", "Direct Nameserver", "Status",
        "Respect rules", "GeoIP"})
    if (entry(label)) offered << label;
  EXPECT_EQ(offered, (QStringList{"Listen", "IPv6", "DNS mode", "Fake-IP filter",
                                  "Fake-IP filter mode", "Default Nameserver", "Nameserver",
                                  "Fallback", "Proxy Server Nameserver", "Direct Nameserver"}));
  tap(entry("IPv6"));
  f->advance(600ms);
  const PatchClashConfig& p = f->container().read(patchClashConfigProvider);
  EXPECT_EQ(p.dnsOverrideKeys, (DnsOverrideKeys{DnsOverrideKey::ipv6}));
  // Choosing a key adds it to the key set and leaves the values at their defaults, just as on a
  // profile's page.
  EXPECT_EQ(p.dns, Dns{});
  EXPECT_EQ(stored(), ProfileOverrides{}) << "no profile is touched";
}

// A page in light, dark, Arabic (mirrored) and compact, back as it was after.
void reviewShots(ViewFixture& f, const QString& name, QSize size) {
  // The window must already be light, English, left to right and `size` large when this is called,
  // because the first shot is taken as things stand. It is left in that state again at the end.
  // Item pointers found before the call should be looked up anew after it.
  f.screenshot(name);
  f.setDark(true);
  f.advance(300ms);
  f.screenshot(name);
  // Dark goes off before the language changes, so the Arabic shot is a light one and each shot
  // differs from the first in one respect.
  f.setDark(false);
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  f.container().notifier(loadedLocaleProvider).setValue(std::string("ar"));
  f.setRightToLeft(true);
  // The rows come again in the new language; their switches settle from the lift they make.
  f.advance(800ms);
  f.screenshot(name);
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  f.container().notifier(loadedLocaleProvider).setValue(std::string("en"));
  f.setRightToLeft(false);
  // The compact shot is 420 by 720 whatever `size` is, so a tall page shows only its upper part
  // there.
  f.resize({420, 720});
  f.advance(300ms);
  f.screenshot(name + "-compact");
  f.resize(size);
  f.advance(300ms);
}

// The General page lists its sections with the controller's secret row masked.
TEST_F(DnsViews, TheGeneralPageShowsTheOpenControllersSecretMasked) {
  start("GeneralSettingsView {}", {560, 1400});
  // The updater gets the current state by value and returns the next one. The secret's row exists
  // only while the controller is open, so both the open status and a secret have to be in place
  // first.
  f->container().notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.externalController = ExternalControllerStatus::open;
    return p.ensureControllerSecret();
  });
  f->advance(600ms);
  const std::string secret = f->container().read(patchClashConfigProvider).secret;
  // Searches the `text` of the items on screen for the real secret. An empty secret could not slip
  // through here: every string contains the empty one, so the search would find an item and the
  // test would fail.
  EXPECT_FALSE(f->findWhere([&](QQuickItem* i) {
    return i->property("text").toString().contains(QString::fromStdString(secret));
  })) << "the secret shows masked";
  f->screenshot("general");
  f->setDark(true);
  f->advance(300ms);
  f->screenshot("general");
  f->setDark(false);
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  f->container().notifier(loadedLocaleProvider).setValue(std::string("ar"));
  f->setRightToLeft(true);
  f->advance(300ms);
  f->screenshot("general");
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  f->container().notifier(loadedLocaleProvider).setValue(std::string("en"));
  f->setRightToLeft(false);
  f->resize({360, 640});
  f->advance(300ms);
  f->screenshot("general-compact");
  // The whole page, down to the Core section's add row and note and the logs.
  f->resize({560, 2100});
  f->advance(300ms);
  ASSERT_TRUE(f->find("setting_addEntry"));
  reviewShots(*f, "general-whole", {560, 2100});
}

// The controller's secret and the proxy's password open hidden in their dialogs, starting empty,
// and show only through the dialog's eye button.
TEST_F(DnsViews, ASecretsDialogOpensHiddenAndShowsOnlyThroughItsEyeButton) {
  start("GeneralSettingsView {}", {560, 1500});
  // Both rows depend on a switch: the secret's on an open controller, the password's on
  // authentication being on. Without these two updates the taps below would find no row.
  f->container().notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.externalController = ExternalControllerStatus::open;
    return p.ensureControllerSecret();
  });
  f->container().notifier(networkSettingProvider).update([](NetworkProps p) {
    p.authentication = {true, "walker", "kept-password"};
    return p;
  });
  f->advance(600ms);
  // The same steps run for both dialogs, and SCOPED_TRACE adds the row's name to a failure so it
  // is clear which of the two broke.
  for (const char* row : {"setting_externalControllerSecret", "setting_password"}) {
    SCOPED_TRACE(row);
    tap(f->find(row));
    QQuickItem* field = f->find("inputField");
    ASSERT_TRUE(field) << "the dialog opens";
    // The stored password is "kept-password", so an empty field shows that the dialog does not
    // hand the old value out, not even masked.
    EXPECT_EQ(field->property("text").toString(), "") << "a masked secret starts empty";
    // 2 is TextInput.Password and 0, expected after the eye button, is TextInput.Normal.
    EXPECT_EQ(field->property("echoMode").toInt(), 2) << "hidden as it is typed";
    field->setProperty("text", "typed-secret");
    f->advance(100ms);
    // `text` holds the real value in either mode, while `displayText` is what is drawn. Only the
    // latter can show whether the typing is hidden.
    EXPECT_FALSE(field->property("displayText").toString().contains("typed-secret"));
    if (std::string(row) == "setting_password") f->screenshot("secret-dialog-hidden");
    tap(f->find("secretToggle"));
    EXPECT_EQ(field->property("echoMode").toInt(), 0) << "the eye button shows it";
    EXPECT_EQ(field->property("displayText").toString(), "typed-secret");
    if (std::string(row) == "setting_password") f->screenshot("secret-dialog-shown");
    tap(f->find("secretToggle"));
    EXPECT_EQ(field->property("echoMode").toInt(), 2);
    QQuickItem* cancel = f->button("Cancel");
    ASSERT_TRUE(cancel);
    f->click(cancel);
    f->advance(600ms);
    // The dialog must be gone before the next round, which looks up "inputField" by the same name
    // and could otherwise get this one.
    EXPECT_FALSE(f->find("inputField")) << "cancelled";
  }
  // The typed text differs from the stored password, so a write made on cancel would show here.
  EXPECT_EQ(f->container().read(networkSettingProvider).authentication.password, "kept-password")
      << "a cancelled dialog writes nothing";
}

// The TUN section's add row opens the sheet of the keys it offers.
TEST_F(DnsViews, TheNetworkPagesTunSectionAddsFromItsOwnRow) {
  start("NetworkSettingsView {}", {560, 1200});
  ASSERT_TRUE(f->find("settingAdd"));
  // The class name is matched by its start because the engine adds a suffix of its own to the
  // names of types written in QML.
  EXPECT_FALSE(f->findWhere([](QQuickItem* i) {
    return i->isVisible() &&
           QString(i->metaObject()->className()).startsWith("AppBarActionButton") &&
           i->property("text").toString() == "Add override entry";
  })) << "no second add action in the app bar";
  tap(f->find("setting_addEntry"));
  EXPECT_TRUE(f->findWhere([](QQuickItem* i) {
    return i->objectName() == "selectionEntry" && i->isVisible();
  })) << "the add sheet lists the keys";
  f->screenshot("network-add-sheet");
}

// The port form shows a conflict in its banner as it is typed.
TEST_F(DnsViews, TheNetworkPageAndThePortFormsConflictShowOnScreen) {
  start("NetworkSettingsView {}", {560, 1200});
  reviewShots(*f, "network", {560, 1200});
  // A keep-alive row reads in seconds, and its dialog names the unit.
  QQuickItem* idle = f->find("setting_keep-alive-idle");
  ASSERT_TRUE(idle);
  EXPECT_EQ(idle->property("subtitle").toString(), "15 seconds");
  tap(idle);
  f->screenshot("network-keep-alive-dialog");
  // Each further page in a test is swapped in this way: unload, let leftover work run, load, then
  // wait. The container stays the same throughout, so what was stored before is still there for
  // the new page.
  f->unload();
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(f->load(hostOf("PortFormSheet {}")));
  f->advance(900ms);
  QQuickItem* socks = f->find("portField2");
  ASSERT_TRUE(socks);
  // Field 2 is the SOCKS port, and 7890 is what the mixed port already has by default, so the two
  // collide.
  socks->setProperty("text", "7890");
  // Setting `text` from code does not emit textEdited, which Qt Quick keeps for edits by the user.
  // The signal is raised by hand so that the form checks the new value as if it had been typed.
  QMetaObject::invokeMethod(socks, "textEdited");
  f->advance(300ms);
  QQuickItem* form = f->find("portForm");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->property("errorText").toString(), "Please enter a different port");
  reviewShots(*f, "port-form-conflict", {560, 1200});
}

// Gives "-" for a missing row, so a comparison fails with a readable value instead of crashing,
// and a missing row can be told from one with an empty subtitle.
QString subtitleOf(QQuickItem* row) { return row ? row->property("subtitle").toString() : "-"; }

// The sniffer's protocols stand in their own section; a tap opens the protocol's page, which
// shows its ports and its destination choice.
TEST_F(DnsViews, ASnifferProtocolOpensItsOwnPage) {
  // The outer Item is needed because hostOf takes a single object. ViewRequestHost, with the
  // ProfilesPages table, is put beside the page so that a tap on a protocol has something to open
  // its page with.
  start(
      "Item { ViewRequestHost { table: ProfilesPages {} }\n"
      "       ProfileSnifferView { anchors.fill: parent; profileId: '7' } }",
      {560, 900});
  Profile p = *f->container().read(profileProvider(kDnsProfile));
  // HTTP is given ports below, while TLS is chosen without a value. The two rows thus show both
  // readings: "2 items" and "Default".
  p.overrides.snifferOverrideKeys = {SnifferOverrideKey::enable, SnifferOverrideKey::sniffHttp,
                                     SnifferOverrideKey::sniffTls};
  p.overrides.sniffer.enable = true;
  // withSniff returns the changed sniffer, so the result has to be assigned back. "80" and
  // "8080-8880" count as two items, since a range is one entry. The nullopt leaves the destination
  // choice unset, which reads "Default" on the protocol's own page.
  p.overrides.sniffer = p.overrides.sniffer.withSniff(SnifferOverrideKey::sniffHttp,
                                                      {{"80", "8080-8880"}, std::nullopt});
  bench.putProfile(f->container(), p);
  f->advance(900ms);
  QQuickItem* http = f->find("setting_sniff.HTTP");
  ASSERT_TRUE(http);
  EXPECT_EQ(http->property("title").toString(), "HTTP");
  EXPECT_EQ(subtitleOf(http), "2 items");
  EXPECT_EQ(subtitleOf(f->find("setting_sniff.TLS")), "Default");
  EXPECT_TRUE(f->find("settingRemove_sniff.HTTP"));
  reviewShots(*f, "sniffer-protocols", {560, 900});

  // Finds the row again instead of using `http`, because reviewShots has changed the language in
  // between and the rows were made anew.
  tap(f->find("setting_sniff.HTTP"));
  f->advance(600ms);
  QQuickItem* protocol = f->find("sniffProtocolView");
  ASSERT_TRUE(protocol) << "the protocol's page opens";
  EXPECT_EQ(protocol->property("title").toString(), "HTTP");
  EXPECT_EQ(subtitleOf(f->find("setting_ports")), "2 items");
  EXPECT_EQ(subtitleOf(f->find("setting_override-destination")), "Default");
  reviewShots(*f, "sniff-protocol", {560, 900});
}

// The More page lists its sections; the two menus their entries.
TEST_F(DnsViews, TheMorePageAndTheMenusShowTheirRows) {
  start("CustomMorePage { profileId: '7' }");
  QQuickItem* ntp = f->find("customMore_ntp");
  ASSERT_TRUE(ntp);
  EXPECT_TRUE(f->find("customMore_sniffer"));
  EXPECT_TRUE(f->find("customMore_tun"));
  EXPECT_TRUE(f->find("customMore_dialers"));
  QQuickItem* status = f->find("customMoreStatus_tun");
  ASSERT_TRUE(status);
  // The profile has no TUN key chosen, so its status reads "Default".
  EXPECT_EQ(status->property("text").toString(), "Default");
  reviewShots(*f, "custom-more", {560, 720});
  f->unload();
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(f->load(hostOf("ConfigMenuView { menu: ConfigMenuModel.AdvancedConfig }")));
  f->advance(900ms);
  EXPECT_TRUE(f->find("configMenu_network"));
  EXPECT_TRUE(f->find("configMenu_dns"));
  EXPECT_TRUE(f->find("configMenu_addedRules"));
  EXPECT_TRUE(f->find("configMenu_script"));
  reviewShots(*f, "menu-advanced-config", {560, 720});
  f->unload();
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(f->load(hostOf("ConfigMenuView { menu: ConfigMenuModel.CustomResources }")));
  f->advance(900ms);
  EXPECT_TRUE(f->find("configMenu_proxies"));
  reviewShots(*f, "menu-custom-resources", {560, 720});
}

// The NTP, TUN and global DNS pages with keys chosen, the policy and hosts maps' editors, in
// each look.
TEST_F(DnsViews, TheNtpTunGlobalDnsPolicyAndHostsPagesInEachLook) {
  start("ProfileNtpView { profileId: '7' }", {560, 900});
  // One profile is filled for all the profile pages of this test at once; each page then shows its
  // own part of it.
  Profile p = *f->container().read(profileProvider(kDnsProfile));
  // Port and write-to-system are chosen but given no value, so the port row has to show its
  // default, 123.
  p.overrides.ntpOverrideKeys = {NtpOverrideKey::enable, NtpOverrideKey::server,
                                 NtpOverrideKey::port, NtpOverrideKey::writeToSystem};
  p.overrides.ntp.enable = true;
  p.overrides.ntp.server = "ntp.corp.example";
  p.overrides.tunOverrideKeys = {TunOverrideKey::mtu, TunOverrideKey::routeAddress,
                                 TunOverrideKey::dnsHijack, TunOverrideKey::udpTimeout};
  p.overrides.tun.routeAddress = {"10.0.0.0/8", "fd00::/8"};
  // Two policies are chosen and only the first is filled, which gives one row reading "2 items"
  // and one reading "None".
  p.overrides.dnsOverrideKeys = {DnsOverrideKey::enhancedMode, DnsOverrideKey::nameserverPolicy,
                                 DnsOverrideKey::proxyServerNameserverPolicy};
  // The count is of map entries, not of servers: this entry names two addresses and still counts
  // as one, so with the next one the row reads "2 items".
  p.overrides.dns.nameserverPolicy.set("+.corp.example", "10.0.0.53; 10.0.0.54");
  p.overrides.dns.nameserverPolicy.set("geosite:cn", "https://doh.pub/dns-query");
  bench.putProfile(f->container(), p);
  f->advance(900ms);
  // Rows made again (here by reloading the page) show an on switch at rest at once.
  f->unload();
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(f->load(hostOf("ProfileNtpView { profileId: '7' }")));
  // A short wait on purpose. After the usual 900 ms a switch that ran across to its value would be
  // at rest as well, and the checks on `toggle` and `lift` would prove nothing.
  f->advance(50ms);
  QQuickItem* status = f->find("setting_enable");
  ASSERT_TRUE(status);
  // The page has more than one switch, so the control is searched for beneath the "setting_enable"
  // row only.
  QQuickItem* knob = f->findWhere([&](QQuickItem* i) {
    return status->isAncestorOf(i) && i->inherits("tw::ui::SwitchControl");
  });
  ASSERT_TRUE(knob);
  EXPECT_TRUE(knob->property("value").toBool());
  EXPECT_EQ(knob->property("toggle").toDouble(), 1) << "not running across to its value";
  EXPECT_EQ(knob->property("lift").toDouble(), 0) << "not lifted";
  f->advance(900ms);
  ASSERT_TRUE(f->find("setting_write-to-system"));
  EXPECT_EQ(subtitleOf(f->find("setting_port")), "123");
  reviewShots(*f, "ntp", {560, 900});

  f->unload();
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(f->load(hostOf("ProfileTunView { profileId: '7' }")));
  f->advance(900ms);
  // The mtu key was chosen without a value, so this is the default.
  EXPECT_EQ(subtitleOf(f->find("setting_mtu")), "9000");
  EXPECT_EQ(subtitleOf(f->find("setting_route-address")), "2 items");
  reviewShots(*f, "tun", {560, 900});

  f->unload();
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(f->load(hostOf("ProfileDnsView { profileId: '7' }")));
  f->advance(900ms);
  EXPECT_EQ(subtitleOf(f->find("setting_nameserver-policy")), "2 items");
  EXPECT_EQ(subtitleOf(f->find("setting_proxy-server-nameserver-policy")), "None");
  tap(f->find("setting_nameserver-policy"));
  ASSERT_TRUE(f->find("mapEditView"));
  reviewShots(*f, "dns-policy-editor", {560, 900});

  f->unload();
  f->scheduler().runUntilIdle();
  // Changed while no page is loaded, so the global page reads the finished patch when it is made.
  // The hosts need no key in dnsOverrideKeys; they are shown on the General page further down.
  f->container().notifier(patchClashConfigProvider).update([](PatchClashConfig c) {
    c.dnsOverrideKeys = {DnsOverrideKey::listen, DnsOverrideKey::enhancedMode,
                         DnsOverrideKey::fakeIpFilter, DnsOverrideKey::nameserver};
    c.dns.listen = "0.0.0.0:1053";
    c.hosts.set("router.lan", "192.168.1.1");
    c.hosts.set("nas.lan", "192.168.1.2, fd00::2");
    return c;
  });
  ASSERT_TRUE(f->load(hostOf("GlobalDnsView {}")));
  f->advance(900ms);
  EXPECT_EQ(subtitleOf(f->find("setting_listen")), "0.0.0.0:1053");
  reviewShots(*f, "dns-global", {560, 900});

  f->unload();
  f->scheduler().runUntilIdle();
  f->resize({560, 1600});  // the hosts row stands below the first screen
  ASSERT_TRUE(f->load(hostOf("GeneralSettingsView {}")));
  f->advance(900ms);
  QQuickItem* hosts = f->find("setting_hosts");
  ASSERT_TRUE(hosts);
  EXPECT_EQ(subtitleOf(hosts), "2 items");
  tap(hosts);
  ASSERT_TRUE(f->find("mapEditView"));
  ASSERT_TRUE(f->find("mapEditRow_nas.lan"));
  // Back to the height given to reviewShots, which takes its first shot without resizing.
  f->resize({560, 900});
  f->advance(300ms);
  reviewShots(*f, "hosts-editor", {560, 900});
}

}  // namespace
}  // namespace tw::test
