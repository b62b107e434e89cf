// The General and Network pages' rules: the port form's checks in the catalog's words, the
// external controller and authentication rules, the account's normalising, the rows that come
// and go with their switches, and the keep-alive rows' range.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <array>
#include <cctype>
#include <set>

#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "support/recording_dialogs.h"
#include "support/recording_view_host.h"
#include "support/view_fixture.h"
#include "views/core_settings/config_menus.h"
#include "views/core_settings/general_settings.h"
#include "views/core_settings/inbound_settings.h"
#include "views/core_settings/network_settings.h"
#include "views/core_settings/port_form.h"
#include "views/preferences/tools_view_model.h"

namespace tw::test {
namespace {

// The cast is needed because std::isalnum is undefined for negative values, which a plain char can
// have. An empty string passes, so the tests check the length beside it.
bool lettersAndDigits(const std::string& s) {
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Tests the page models without loading any QML. The order of the members counts: the fixture is
// built from `bench` and `dialogs`, `container` refers into the fixture, and `keep` comes last so
// that it is destroyed first.
struct GeneralPages : ::testing::Test {
  ProfilesBench bench;
  // Stands in for the real dialogs. What a page asks to show is collected in `shown`, and the test
  // gives the user's reply through `answer`.
  std::shared_ptr<RecordingDialogs> dialogs = RecordingDialogs::make();
  std::unique_ptr<ViewFixture> f =
      std::make_unique<ViewFixture>(bench.overrides({RecordingDialogs::in(dialogs)}));
  state::Container& container = f->container();
  state::Subscription keep;

  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    keep = container.listen(configProvider, [](const Config*, const Config&) {});
    idle();
  }
  // Pending work runs while the subscription is still held, and the subscription goes before the
  // container it belongs to.
  void TearDown() override {
    idle();
    keep = {};
  }
  // Writes and the rows made from them settle on the scheduler. Tests call this between acting on
  // a page and reading its rows or the stored state.
  void idle() { f->scheduler().runUntilIdle(); }
  // The keys come in the order of the rows, so tests can check neighbours and the last row as well
  // as presence.
  static std::vector<std::string> keys(const viewkit::SettingsPage& page) {
    std::vector<std::string> out;
    for (const auto& r : page.rowModel().all()) out.push_back(r.key.toStdString());
    return out;
  }
  // Gives -1 when the key has no row. Check that first where a row may be missing, since the tests
  // cast the result to size_t to index the rows and -1 would become a huge number. An index holds
  // only until rows come or go.
  static int at(const viewkit::SettingsPage& page, const char* key) {
    return page.rowModel().rowOf(key);
  }
  // A reference into the container's state, so a value to be compared after a later write has to
  // be copied out, as `before` is in the test URL test.
  const PatchClashConfig& patch() { return container.read(patchClashConfigProvider); }
  const AuthenticationProps& auth() {
    return container.read(networkSettingProvider).authentication;
  }
};

TEST(PortChecks, EachFieldIsCheckedInOrderAgainstTheOthers) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  const auto l = currentAppLocalizations();
  // The five texts stand in the form's order: mixed, HTTP, SOCKS, redir and TProxy port. `field`
  // is the index of the one being checked, and an empty `problem` means it passes.
  struct Case {
    std::array<QString, 5> texts;
    size_t field;
    QString problem;
  };
  // Zero is fine for the other ports but not for the mixed one, which must lie in the range. Both
  // ends count as inside: 1024 and 49151 pass, 1023 and 49152 do not. A leading zero does no harm,
  // as "07890" is taken as a number. In a conflict either field reports it, shown by 7891 in
  // fields 0 and 2.
  const std::vector<Case> cases = {
      {{"7890", "0", "0", "0", "0"}, 0, ""},
      {{"0", "0", "0", "0", "0"}, 0, "Mixed port must be between 1024 and 49151"},
      {{"7890", "0", "0", "0", "0"}, 1, ""},  // two zeros never conflict
      {{"1024", "49151", "0", "0", "0"}, 0, ""},
      {{"1024", "49151", "0", "0", "0"}, 1, ""},
      {{"1023", "0", "0", "0", "0"}, 0, "Mixed port must be between 1024 and 49151"},
      {{"7890", "49152", "0", "0", "0"}, 1, "Port must be between 1024 and 49151"},
      {{"7890", "", "0", "0", "0"}, 1, "Port cannot be empty"},
      {{"7890", "0", "12a", "0", "0"}, 2, "SOCKS port must be a number"},
      {{"07890", "0", "0", "0", "0"}, 0, ""},
      {{"7891", "0", "7891", "0", "0"}, 0, "Please enter a different port"},
      {{"7891", "0", "7891", "0", "0"}, 2, "Please enter a different port"},
      // A field that is no number takes no port from the others.
      {{"7890", "0", "x", "0", "0"}, 0, ""},
      {{"7890", "0", "0", "0", "7890"}, 4, "Please enter a different port"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(views::portProblem(c.texts, c.field, *l), c.problem)
        << c.texts[0].toStdString() << " field " << c.field;
}

TEST_F(GeneralPages, ThePortFormSavesOnlyWhenAllPassAndResetsOnlyWhenConfirmed) {
  views::PortForm form(&container);
  idle();
  // The form starts from the stored ports, here the defaults.
  EXPECT_EQ(form.texts(), (QStringList{"7890", "0", "0", "0", "0"}));
  EXPECT_EQ(form.labels(),
            (QStringList{"Mixed port", "Port", "SOCKS port", "Redir port", "TProxy port"}));
  form.setText(0, "7891");
  form.setText(2, "7891");
  // Field 0 now clashes with field 2, and both carry the problem, not only the one edited last.
  EXPECT_EQ(form.banner(), "Please enter a different port");
  EXPECT_EQ(form.problems()[0], form.problems()[2]);
  int closed = 0;
  QObject::connect(&form, &views::PortForm::closeRequested, [&closed] { ++closed; });
  // The refusal comes back at once, but idle still runs before the patch is read, so that a write
  // scheduled by mistake would be seen.
  EXPECT_FALSE(form.save());
  idle();
  EXPECT_EQ(patch().mixedPort, 7890);
  form.setText(2, "7892");
  // A port changed elsewhere meanwhile is overwritten by the form's.
  container.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    // The form still holds "0" for this port, and saving writes all five fields. The 9000 is
    // therefore gone afterwards.
    p.redirPort = 9000;
    return p;
  });
  EXPECT_TRUE(form.save());
  idle();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(patch().mixedPort, 7891);
  EXPECT_EQ(patch().socksPort, 7892);
  EXPECT_EQ(patch().redirPort, 0);

  // Only asks. Nothing is written and the form stays open until the dialog is answered.
  form.reset();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].text, "Are you sure you want to reset?");
  EXPECT_TRUE(dialogs->shown[0].destructive);
  // A refusal leaves both the saved ports and the open form alone, so `closed` stays at 1.
  dialogs->answer(false);
  idle();
  EXPECT_EQ(patch().mixedPort, 7891);
  EXPECT_EQ(closed, 1);
  form.reset();
  dialogs->answer(true);
  idle();
  EXPECT_EQ(closed, 2);
  // A confirmed reset writes the defaults to the patch itself and then closes the form, without a
  // separate save.
  EXPECT_EQ(patch().mixedPort, 7890);
  EXPECT_EQ(patch().socksPort, 0);
}

// The chosen test URL takes an http, https or ftp address with a host, and nothing is written
// for a refused one.
TEST_F(GeneralPages, TheTestUrlOverrideTakesOnlyAWebAddress) {
  views::GeneralSettings page(container);
  idle();
  // The test URL has no row until its key is chosen, so it is added before its index is looked up.
  page.add("test-url");
  idle();
  const int row = at(page, "test-url");
  ASSERT_GE(row, 0);
  // Copied before anything is submitted, to compare with after the refused address.
  const std::string before = patch().testUrl;
  struct Case {
    const char* text;
    const char* problem;
  };
  for (const Case& c : std::vector<Case>{
           {"https://cp.example/generate_204", ""},
           {"ftp://files.example/probe", ""},
           {"http://10.0.0.1:8080/", ""},
           {"cp.example/generate_204", "Test URL must be a URL"},
           {"file:///etc/hosts", "Test URL must be a URL"},
           {"http://", "Test URL must be a URL"},
           {"javascript:alert(1)", "Test URL must be a URL"},
       })
    EXPECT_EQ(page.check(row, c.text), QString::fromUtf8(c.problem)) << c.text;
  // submit runs the same check and returns its message. Only an empty answer means that the value
  // was written.
  EXPECT_EQ(page.submit(row, "file:///etc/hosts"), "Test URL must be a URL");
  idle();
  EXPECT_EQ(patch().testUrl, before);
  // Spaces around the address are dropped before it is stored.
  EXPECT_EQ(page.submit(row, " https://cp.example/generate_204 "), "");
  idle();
  EXPECT_EQ(patch().testUrl, "https://cp.example/generate_204");
}

TEST_F(GeneralPages, ThePortFormsTitlesAndMessagesFollowTheLanguage) {
  views::PortForm form(&container);
  // Set to "en" first, so that "ar" below is a real change of value and is passed on.
  container.notifier(loadedLocaleProvider).setValue(std::string("en"));
  idle();
  // Clashes with the mixed port's 7890, so the form has a message to translate as well as its
  // labels.
  form.setText(2, "7890");
  const QStringList english = form.labels();
  const QString conflict = form.banner();
  // Made after the edit above, so that it counts only what the change of language brings.
  QSignalSpy told(&form, &views::PortForm::changed);
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  container.notifier(loadedLocaleProvider).setValue(std::string("ar"));
  idle();
  EXPECT_GE(told.count(), 1) << "the page reads the texts again only when told";
  EXPECT_NE(form.labels(), english);
  EXPECT_NE(form.banner(), conflict);
  // The loaded catalog is shared by the tests of this program, so it is put back at the end.
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

TEST(InboundRules, AuthenticationOnWithoutAnAccountMakesOneAndKeepsAnExistingOne) {
  // Starting from no account at all, turning authentication on makes both parts: a name of 8
  // characters and a password of 16.
  const AuthenticationProps made = views::withAuthentication({}, true);
  EXPECT_TRUE(made.enable);
  EXPECT_EQ(made.username.size(), 8u);
  EXPECT_EQ(made.password.size(), 16u);
  EXPECT_TRUE(lettersAndDigits(made.username) && lettersAndDigits(made.password));
  // An existing account is kept; an empty password is replaced by a made one, never left open
  // behind an empty password; off keeps both.
  EXPECT_EQ(views::withAuthentication({false, "me", "pw"}, true),
            (AuthenticationProps{true, "me", "pw"}));
  // Only the missing half is made. The name "me" stays and just the password is new.
  const AuthenticationProps kept = views::withAuthentication({false, "me", ""}, true);
  EXPECT_EQ(kept.username, "me");
  EXPECT_EQ(kept.password.size(), 16u);
  EXPECT_TRUE(lettersAndDigits(kept.password));
  // Turning it off makes nothing up: the empty password stays empty until the switch goes on
  // again.
  EXPECT_EQ(views::withAuthentication({true, "me", ""}, false),
            (AuthenticationProps{false, "me", ""}));
  EXPECT_EQ(views::withAuthentication({true, "me", "pw"}, false),
            (AuthenticationProps{false, "me", "pw"}));

  // Colons are removed wherever they stand and spaces at the ends, so " a:b:c " becomes "abc". In
  // the usual user:password form a colon ends the name, so a name can't hold one. Input made of
  // nothing else becomes empty.
  for (const auto& [in, out] : std::vector<std::pair<std::string, std::string>>{
           {" a:b:c ", "abc"}, {"user", "user"}, {":::", ""}, {"  ", ""}})
    EXPECT_EQ(views::normalisedAccount(in), out) << in;
}

TEST(InboundRules, OpeningTheControllerMakesASecretAndClosingItDropsIt) {
  // Starts from a default config, which shows that opening alone is enough to get a secret.
  const PatchClashConfig open = views::withControllerOpen({}, true);
  EXPECT_EQ(open.externalController, ExternalControllerStatus::open);
  EXPECT_EQ(open.secret.size(), 32u);
  EXPECT_TRUE(lettersAndDigits(open.secret));
  const PatchClashConfig closed = views::withControllerOpen(open, false);
  EXPECT_TRUE(closed.secret.empty());
  // A secret is made afresh at each opening and not derived from the config. Closing and opening
  // again therefore gives a different one, and clients that used the old one must be given the
  // new.
  EXPECT_NE(views::withControllerOpen(closed, true).secret, open.secret);
}

TEST_F(GeneralPages, TheInboundRowsFollowTheirSwitchesAndTheSecretsStayMasked) {
  views::GeneralSettings page(container);
  idle();
  auto shown = keys(page);
  // Both switches are off by default, so the rows that depend on them are not in the list at all,
  // rather than shown disabled.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "externalControllerSecret"), 0);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "account"), 0);
  // Rows hidden by their switch are no entries to add: only the core's keys are.
  std::vector<std::string> addable;
  for (const auto& a : page.addableModel().rows()) addable.push_back(a.key);
  EXPECT_EQ(addable, (std::vector<std::string>{"test-url", "unified-delay", "tcp-concurrent",
                                               "ipv6", "geodata-loader"}));
  // No key is chosen yet, but the page has fixed rows, so it does not show as empty the way a page
  // of chosen keys alone does.
  EXPECT_FALSE(page.empty());
  EXPECT_EQ(page.rowModel().all()[static_cast<size_t>(at(page, "ports"))].valueText, "7890");

  page.toggle(at(page, "externalController"), true);
  idle();
  ASSERT_GE(at(page, "externalControllerSecret"), 0);
  const std::string secret = patch().secret;
  EXPECT_EQ(secret.size(), 32u);
  // Refers into the row list and is read before the next toggle, which changes the rows.
  const auto& secretRow =
      page.rowModel().all()[static_cast<size_t>(at(page, "externalControllerSecret"))];
  EXPECT_EQ(secretRow.valueText.indexOf(QString::fromStdString(secret)), -1);
  // A dialog for this row starts from an empty text, so the secret does not reach the input field
  // either.
  EXPECT_EQ(page.entryText(at(page, "externalControllerSecret")), "");
  // Spaces count as nothing, so this is refused as empty and the secret made above stays.
  EXPECT_EQ(page.submit(at(page, "externalControllerSecret"), "   "),
            "External controller secret cannot be empty");
  page.toggle(at(page, "externalController"), false);
  idle();
  EXPECT_LT(at(page, "externalControllerSecret"), 0);
  EXPECT_TRUE(patch().secret.empty());

  page.toggle(at(page, "authentication"), true);
  idle();
  ASSERT_GE(at(page, "account"), 0);
  ASSERT_GE(at(page, "password"), 0);
  // Turning the switch on made the account, as in withAuthentication.
  EXPECT_EQ(auth().password.size(), 16u);
  EXPECT_EQ(page.submit(at(page, "account"), " a:b:c "), "");
  idle();
  EXPECT_EQ(auth().username, "abc");
  EXPECT_EQ(page.submit(at(page, "password"), ""), "Password cannot be empty");
  EXPECT_EQ(page.submit(at(page, "password"), " pw "), "");
  idle();
  EXPECT_EQ(auth(), (AuthenticationProps{true, "abc", "pw"}));
  // Unlike the controller, whose secret is dropped on closing, authentication keeps its account
  // when switched off; only the rows go.
  page.toggle(at(page, "authentication"), false);
  idle();
  EXPECT_LT(at(page, "account"), 0);
  EXPECT_EQ(auth(), (AuthenticationProps{false, "abc", "pw"}));

  page.toggle(at(page, "findProcessMode"), true);
  idle();
  EXPECT_EQ(patch().findProcessMode, FindProcessMode::always);
  // Choices are made by index, so the order of these options matters as much as their texts.
  EXPECT_EQ(page.rowModel().all()[static_cast<size_t>(at(page, "delayTestTimeout"))].options,
            (QStringList{"500 ms", "1000 ms", "2000 ms", "5000 ms", "8000 ms"}));
  EXPECT_EQ(page.rowModel().all()[static_cast<size_t>(at(page, "log-level"))].options,
            (QStringList{"debug", "info", "warning", "error", "silent"}));
}

TEST_F(GeneralPages, TheNetworkPageShowsTheInterfaceNameOnlyWhenCustomAndHoldsKeepAliveRanges) {
  views::NetworkSettings page(container);
  idle();
  EXPECT_LT(at(page, "interface-name"), 0);
  EXPECT_EQ(page.rowModel().all()[static_cast<size_t>(at(page, "interface-name-mode"))].options,
            (QStringList{"Clear", "Follow config", "Custom"}));
  EXPECT_EQ(page.rowModel().all()[static_cast<size_t>(at(page, "stackMode"))].options,
            (QStringList{"gvisor", "system", "mixed", "mips"}));
  // 2 is "Custom" in the options checked above. Only this choice brings the row for the name
  // itself.
  page.choose(at(page, "interface-name-mode"), 2);
  idle();
  ASSERT_GE(at(page, "interface-name"), 0);
  EXPECT_EQ(page.submit(at(page, "interface-name"), "   "), "Interface name cannot be empty");
  EXPECT_EQ(page.submit(at(page, "interface-name"), " en1 "), "");
  idle();
  // 0 is "Clear". It hides the row but leaves the name stored, so "en1" is still there if "Custom"
  // is chosen again.
  page.choose(at(page, "interface-name-mode"), 0);
  idle();
  EXPECT_LT(at(page, "interface-name"), 0);
  EXPECT_EQ(patch().interfaceName, "en1");

  // Looked up only now, since hiding the interface name's row moves the rows below it. No row
  // comes or goes while these two are in use.
  const int idle_ = at(page, "keep-alive-idle");
  const int interval = at(page, "keep-alive-interval");
  // Zero is the lower end and allowed. The upper end, 4294967295, is the largest unsigned 32-bit
  // number: it is accepted further down, while one more is refused here.
  EXPECT_EQ(page.check(idle_, "0"), "");
  EXPECT_EQ(page.check(idle_, "-1"), "TCP keep-alive idle must be between 0 and 4294967295");
  EXPECT_EQ(page.check(idle_, "4294967296"),
            "TCP keep-alive idle must be between 0 and 4294967295");
  EXPECT_EQ(page.check(interval, "12a"), "TCP keep-alive interval must be a number");
  EXPECT_EQ(page.submit(interval, " 4294967295 "), "");
  idle();
  // The value is beyond a signed 32-bit int, hence the LL and a field that must be wider than
  // that.
  EXPECT_EQ(patch().keepAliveInterval, 4294967295LL);

  page.toggle(at(page, "tun"), true);
  idle();
  EXPECT_TRUE(patch().tun.enable);
  // No stack was chosen in this test, so turning TUN on uses mips.
  EXPECT_EQ(patch().tun.stack, TunStack::mips);

  // The hub's switch and the page's row are one setting.
  preferences::ToolsViewModel tools(&container);
  idle();
  // Goes from the hub to the page first and then back, so that both directions are checked. Each
  // side must see what the other wrote to the shared container.
  tools.setSystemProxy(false);
  idle();
  EXPECT_FALSE(page.rowModel().all()[static_cast<size_t>(at(page, "systemProxy"))].checked);
  page.toggle(at(page, "systemProxy"), true);
  idle();
  EXPECT_TRUE(tools.systemProxy());
}

TEST_F(GeneralPages, TheKeepAliveRowsReadInSecondsAndOfferTheirDefaultBack) {
  views::NetworkSettings page(container);
  idle();
  // Looks the row up anew at each call, because a write replaces the row's text.
  auto text = [&](const char* key) {
    return page.rowModel().all()[static_cast<size_t>(at(page, key))].valueText;
  };
  EXPECT_EQ(text("keep-alive-idle"), "15 seconds");
  EXPECT_EQ(text("keep-alive-interval"), "30 seconds");
  // The spaces are dropped, and 1 is used so that the singular form of the unit is checked as
  // well.
  EXPECT_EQ(page.submit(at(page, "keep-alive-idle"), " 1 "), "");
  idle();
  EXPECT_EQ(text("keep-alive-idle"), "1 second");
  // The dialog starts from the number alone and offers the default as its reset.
  EXPECT_EQ(page.entryText(at(page, "keep-alive-idle")), "1");
  page.input(at(page, "keep-alive-idle"));
  idle();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  // The unit is passed apart from the number: the row reads "1 second", while the field holds "1"
  // with "seconds" beside it as the suffix. What comes back is then a plain number, with nothing
  // to strip.
  EXPECT_EQ(dialogs->shown[0].text, "1");
  EXPECT_EQ(dialogs->shown[0].resetValue, QString("15"));
  EXPECT_EQ(dialogs->shown[0].suffix, "seconds");
  // The answer takes the same way as a submitted text, so 20 is written and the row reads "20
  // seconds".
  dialogs->answer(QString("20"));
  idle();
  EXPECT_EQ(patch().keepAliveIdle, 20);
  EXPECT_EQ(text("keep-alive-idle"), "20 seconds");
}

TEST_F(GeneralPages, TheGeoLowMemoryModeIsAChosenSwitchOverTheLoader) {
  views::GeneralSettings page(container);
  idle();
  bool offered = false;
  for (const auto& a : page.addableModel().rows())
    if (a.key == "geodata-loader") offered = a.title == "Geo low-memory mode";
  ASSERT_TRUE(offered);
  container.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    // Puts a value other than the default in place while the key is not yet chosen. Otherwise
    // adding the key could leave the value alone and the test would not notice.
    p.geodataLoader = GeodataLoader::standard;
    return p;
  });
  idle();
  // Added at the default: on, the low-memory loader.
  page.add("geodata-loader");
  idle();
  ASSERT_GE(at(page, "geodata-loader"), 0);
  EXPECT_TRUE(page.rowModel().all()[static_cast<size_t>(at(page, "geodata-loader"))].checked);
  // Adding a key sets its value to the default, so the standard loader set above is replaced.
  EXPECT_EQ(patch().geodataLoader, GeodataLoader::memconservative);
  EXPECT_TRUE(patch().generalOverrideKeys.contains(GeneralOverrideKey::geodataLoader));
  page.toggle(at(page, "geodata-loader"), false);
  idle();
  EXPECT_EQ(patch().geodataLoader, GeodataLoader::standard);
  EXPECT_FALSE(page.rowModel().all()[static_cast<size_t>(at(page, "geodata-loader"))].checked);
  page.toggle(at(page, "geodata-loader"), true);
  idle();
  EXPECT_EQ(patch().geodataLoader, GeodataLoader::memconservative);
  page.toggle(at(page, "geodata-loader"), false);
  // The row's index is looked up again after the toggle. The switch is off at this point, so the
  // check below can tell a real return to the default from a value that was simply left.
  page.remove(at(page, "geodata-loader"));
  idle();
  EXPECT_EQ(patch().geodataLoader, GeodataLoader::memconservative) << "back at the default";
  EXPECT_FALSE(patch().generalOverrideKeys.contains(GeneralOverrideKey::geodataLoader));
}

// On the General and Network pages the chosen keys' section ends with its add row while keys
// are left, and its footer carries the target's note after the section's own line: the note
// does not close the page under sections it says nothing about.
TEST_F(GeneralPages, AChosenKeysSectionEndsWithItsAddRowAndCarriesItsNote) {
  // Returns a copy of the row, or an empty row when the key has none. A missing row then fails the
  // comparison of its title or section instead of reading outside the list.
  const auto rowIn = [](const viewkit::SettingsPage& page, const char* key) {
    const int row = page.rowModel().rowOf(key);
    return row < 0 ? viewkit::SettingRow{} : page.rowModel().all()[static_cast<size_t>(row)];
  };
  {
    // The block ends this page's life before the General page is made on the same container.
    views::NetworkSettings page(container);
    idle();
    const viewkit::SettingRow add = rowIn(page, "addEntry");
    EXPECT_EQ(add.title, "Add override entry");
    EXPECT_EQ(add.section, "TUN");
    EXPECT_EQ(add.position, 2) << "the section's last row";
    // Two texts joined by a line break: first the section's own line about private addresses, then
    // the note on what added entries replace.
    EXPECT_EQ(add.footer,
              "With Bypass private addresses on, LAN, loopback and multicast addresses skip TUN.\n"
              "Entries added here replace the TUN settings of every profile; anything not added "
              "keeps the profile's own setting. Entries a custom profile adds itself take "
              "precedence.");
    // The note sits in the footer now, so the page must not show it a second time at its end.
    EXPECT_EQ(page.note(), "");
    EXPECT_EQ(rowIn(page, "keep-alive-interval").footer, "") << "the outbound section has none";
  }
  views::GeneralSettings page(container);
  idle();
  // The logs row comes after the Core section. A note at the foot of the page would stand under
  // it, though it has nothing to do with logs.
  EXPECT_EQ(keys(page).back(), "openLogs");
  EXPECT_EQ(rowIn(page, "addEntry").section, "Core");
  EXPECT_EQ(rowIn(page, "addEntry").footer,
            "Entries added here replace the setting of every profile; anything not added keeps "
            "the profile's own setting, or the core default when the profile has none.");
  EXPECT_EQ(page.note(), "");
  // Four of the five keys offered are added, which leaves "geodata-loader" and so keeps the add
  // row.
  for (const char* key : {"test-url", "unified-delay", "tcp-concurrent", "ipv6"}) page.add(key);
  idle();
  EXPECT_GE(at(page, "addEntry"), 0) << "one key is left";
  // With IPv6 among the chosen keys, a line about it follows the note.
  EXPECT_EQ(rowIn(page, "addEntry").footer,
            "Entries added here replace the setting of every profile; anything not added keeps "
            "the profile's own setting, or the core default when the profile has none.\n"
            "IPv6 traffic is received only while IPv6 is on.");
  page.add("geodata-loader");
  idle();
  EXPECT_EQ(at(page, "addEntry"), -1) << "every key is chosen";
  // With the add row gone, the last chosen row closes the section. It takes over position 2 and
  // the footer, so the note is not lost with the row that carried it.
  EXPECT_EQ(rowIn(page, "geodata-loader").position, 2);
  EXPECT_NE(rowIn(page, "geodata-loader").footer.indexOf("Entries added here"), -1);
}

TEST_F(GeneralPages, TheTwoMenusOfferTheirBuiltEntriesInOrderAndOpenThem) {
  // Reads the catalog at each call, so the same lambda gives the Arabic titles after the language
  // has changed.
  const auto titles = [](views::ConfigMenu menu) {
    std::vector<std::string> out;
    for (const auto& r : views::configMenuRows(menu, *currentAppLocalizations()))
      out.push_back(r.title);
    return out;
  };
  EXPECT_EQ(titles(views::ConfigMenu::advancedConfig),
            (std::vector<std::string>{"Network", "DNS", "Added rules", "Script"}));
  EXPECT_EQ(titles(views::ConfigMenu::customResources),
            (std::vector<std::string>{"Proxies", "Rule providers", "Filters", "Icon sets"}));
  // Every entry leads to its own page.
  std::set<views::PageId> pages;
  for (const auto& e : views::kConfigMenuEntries) {
    // The page is optional in the table, so it is checked before it is read in the next line.
    ASSERT_TRUE(e.page) << e.key;
    // insert reports false in `second` for a page that is already in the set, so two entries that
    // lead to one page fail here with the key of the later one.
    EXPECT_TRUE(pages.insert(*e.page).second) << e.key;
  }
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  const auto arabic = titles(views::ConfigMenu::advancedConfig);
  ASSERT_EQ(arabic.size(), 4u);
  EXPECT_NE(arabic[0], "Network");
  EXPECT_EQ(arabic[1], "DNS") << "the same in every language";
  AppLocalizations::load(l10n::Locale{"en", "", ""});

  // Collects the pages that are asked for instead of showing them. It has to exist before the
  // first openRow.
  RecordingViewHost host(container);
  views::ConfigMenuModel menu(&container);
  menu.setMenu(views::ConfigMenuModel::AdvancedConfig);
  idle();
  EXPECT_EQ(menu.title(), "Advanced configuration");
  // Opened in a different order than the menu lists them, so the recorded pages show that a row is
  // found by its key and not by its position.
  for (const char* key : {"dns", "network", "addedRules", "script"}) menu.openRow(key);
  menu.setMenu(views::ConfigMenuModel::CustomResources);
  idle();
  EXPECT_EQ(menu.title(), "Custom profile resources");
  for (const char* key : {"proxies", "ruleProviders", "filters", "iconSets"}) menu.openRow(key);
  using views::PageId;
  EXPECT_EQ(host.pages(),
            (std::vector<PageId>{PageId::GlobalDns, PageId::NetworkSettings, PageId::AddedRules,
                                 PageId::Scripts, PageId::CustomProxies, PageId::RuleProviders,
                                 PageId::Filters, PageId::IconSets}));

  // The hub leads to both menus, and its footer names what they hold.
  preferences::ToolsViewModel tools(&container);
  idle();
  tools.openAdvancedConfig();
  tools.openCustomResources();
  // Eight pages from the two menus and two from the hub. The hub's requests are therefore at 8 and
  // 9.
  ASSERT_EQ(host.pages().size(), 10u);
  EXPECT_EQ(host.pages()[8], PageId::AdvancedConfig);
  EXPECT_EQ(host.pages()[9], PageId::CustomResources);
  EXPECT_EQ(tools.settingsFooter(), currentAppLocalizations()->advancedConfigDesc() + "\n" +
                                        currentAppLocalizations()->customProfileResourcesDesc());
}

TEST_F(GeneralPages, TheOnDemandAndUserAgentRowsOpenTheirPages) {
  views::GeneralSettings page(container);
  RecordingViewHost host(container);
  idle();
  const auto shown = keys(page);
  // The place of a key in the list of rows. A key that is not there gives the length of the list,
  // one past the last row.
  const auto pos = [&](const char* key) {
    return std::find(shown.begin(), shown.end(), key) - shown.begin();
  };
  // On demand sits between Auto run and Minimize on exit; the User-Agent leads its section.
  EXPECT_EQ(pos("onDemand"), pos("autoRun") + 1);
  EXPECT_EQ(pos("minimizeOnExit"), pos("onDemand") + 1);
  EXPECT_EQ(pos("checkCertificate"), pos("userAgent") + 1);
  const auto value = [&] {
    return page.rowModel().all()[static_cast<size_t>(at(page, "userAgent"))].valueText;
  };
  // No User-Agent is set yet, and the row says "Default" rather than being blank.
  EXPECT_EQ(value(), QStringLiteral("Default"));
  container.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
    p.globalUa = "curl/8";
    return p;
  });
  idle();
  EXPECT_EQ(value(), QStringLiteral("curl/8"));

  // Rows that lead to a page are opened by index, like the other row actions. The two requests
  // must be recorded in the order they were made.
  page.open(at(page, "onDemand"));
  page.open(at(page, "userAgent"));
  idle();
  EXPECT_EQ(host.pages(),
            (std::vector<views::PageId>{views::PageId::OnDemand, views::PageId::UserAgents}));
}

}  // namespace
}  // namespace tw::test
