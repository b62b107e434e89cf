// The preference pages' view models on virtual time: the icon's five-tap unlock, the language
// row's entries and writes, the hub's rows, the developer page's tests and the statement of
// terms.
#include <gtest/gtest.h>

#include <algorithm>

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "l10n/locale_labels.h"
#include "platform/async/virtual_scheduler.h"
#include "providers/app/list_holders.h"
#include "providers/config/settings_providers.h"
#include "providers/state/navigation/navigation_providers.h"
#include "recording_messenger.h"
#include "support/recording_dialogs.h"
#include "support/recording_view_host.h"
#include "views/preferences/about_view_model.h"
#include "views/preferences/developer_mode_detector.h"
#include "views/preferences/developer_view_model.h"
#include "views/preferences/disclaimer_model.h"
#include "views/preferences/locale_picker_model.h"
#include "views/preferences/tools_view_model.h"

namespace tw::preferences {
namespace {

using namespace std::chrono_literals;

// The scheduler comes first so that it outlives the container and the models the tests build on
// it. Work queued by a write or a constructor runs only when a test calls idle() or advances the
// clock, so the tests call idle() before looking at results that arrive that way.
struct PreferencesModels : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container c;
  test::InstalledMessenger installed;
  test::RecordingMessenger& messages = installed.messages;
  // Counts the changes published by the setting provider, whoever made them. Tests take the value
  // beforehand and compare the difference. It stands before writes, whose callback increments it.
  int settingWrites = 0;
  state::Subscription writes =
      c.listen(appSettingProvider,
               [this](const AppSettingProps*, const AppSettingProps&) { ++settingWrites; });

  // Loaded once for the whole suite, because the tests compare English text. A test that loads
  // another language has to load English again at its end.
  static void SetUpTestSuite() { l10n::loadAppLocalizations(l10n::Locale{"en", "", ""}); }
  void idle() { scheduler.runUntilIdle(); }
  bool developerMode() { return c.read(appSettingProvider).developerMode; }
};

TEST_F(PreferencesModels, FiveTapsEachWithinASecondUnlockAndAPauseStartsAgain) {
  struct Case {
    const char* name;
    std::vector<int> gapsMs;  // before each tap after the first
    int unlocks;
    int countAfter;
  };
  // A gap of exactly 1000 ms already breaks the run: the tap after it counts as the first of a new
  // one, so the count is 1. At 999 ms the run goes on. The fifth tap unlocks and sets the count
  // back to 0, which is why ten taps unlock twice.
  const std::vector<Case> cases = {
      {"five quick taps", {300, 300, 300, 300}, 1, 0},
      {"four quick, a pause, one", {300, 300, 300, 1000}, 0, 1},
      {"a gap just under a second", {999, 999, 999, 999}, 1, 0},
      {"ten quick taps", {100, 100, 100, 100, 100, 100, 100, 100, 100}, 2, 0},
      {"four taps only", {200, 200, 200}, 0, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int unlocks = 0;
    DeveloperModeDetector detector([&] { ++unlocks; }, scheduler);
    // The first tap has no gap before it, so a case with four gaps makes five taps.
    detector.tap();
    for (int gap : k.gapsMs) {
      scheduler.advance(std::chrono::milliseconds(gap));
      detector.tap();
    }
    EXPECT_EQ(unlocks, k.unlocks);
    EXPECT_EQ(detector.count(), k.countAfter);
  }
}

TEST_F(PreferencesModels, TheFifthTapSwitchesDeveloperModeOnAndSaysSoEveryTime) {
  AboutViewModel about(&c);
  idle();
  const int before = settingWrites;
  // No time passes between these taps on the virtual clock, so they fall within one run.
  for (int i = 0; i < 5; ++i) about.tapIcon();
  idle();
  EXPECT_TRUE(developerMode());
  EXPECT_EQ(settingWrites, before + 1);
  ASSERT_EQ(messages.toasts.size(), 1u);
  EXPECT_EQ(messages.toasts[0],
            std::make_pair(MessageLevel::success, std::string("Developer mode is enabled.")));

  // Already on: nothing is written again, the toast shows again.
  for (int i = 0; i < 5; ++i) about.tapIcon();
  idle();
  EXPECT_EQ(settingWrites, before + 1);
  EXPECT_EQ(messages.toasts.size(), 2u);
  // The second run of five also ended at zero, although developer mode was on already.
  EXPECT_EQ(about.tapCount(), 0);
}

TEST_F(PreferencesModels, TheAboutLinksShowTheirAddressWithoutTheScheme) {
  // The rows are checked by position, so their order is part of what is fixed here.
  AboutViewModel about(&c);
  const auto& links = about.linkRows();
  ASSERT_EQ(links.count(), 3);
  EXPECT_EQ(links.at(0).id, "upstream");
  EXPECT_EQ(links.at(1).id, "license");
  EXPECT_EQ(links.at(2).id, "core");
  EXPECT_EQ(links.at(1).shown, "www.gnu.org/licenses/gpl-3.0.html");
  EXPECT_EQ(links.at(2).title, "Core");
  // The release check is not built here, so no button offers it.
  EXPECT_FALSE(about.checkOffered());
}

TEST_F(PreferencesModels, TheLanguageRowMarksTheStoredChoiceAndWritesANewOne) {
  LocalePickerModel picker(&c);
  idle();
  // Each language in its own name, so a user in a language they cannot read finds theirs.
  EXPECT_EQ(picker.labels(),
            (QStringList{"Default", "English",
                         QStringLiteral("\u0627\u0644\u0639\u0631\u0628\u064A\u0629"),
                         QStringLiteral("Espa\u00F1ol"), QStringLiteral("Fran\u00E7ais"),
                         QStringLiteral("\uD55C\uAD6D\uC5B4"),
                         QStringLiteral("\u0420\u0443\u0441\u0441\u043A\u0438\u0439"),
                         QStringLiteral("\u4E2D\u6587\u7B80\u4F53")}));
  // The stored locale, the index it marks in labels() and the label shown. Index 0 is "Default",
  // for no stored choice and for a value that can't be read as a locale, such as "a_b_c_d". A
  // locale that is not among the choices marks -1 but still shows something: its name where there
  // is one ("Japanese"), else the bare code ("de").
  struct Case {
    std::optional<std::string> stored;
    int marked;
    QString label;
  };
  const std::vector<Case> cases = {
      {std::nullopt, 0, "Default"},
      {"zh_CN", 7, QStringLiteral("\u4E2D\u6587\u7B80\u4F53")},
      {"ar", 2, QStringLiteral("\u0627\u0644\u0639\u0631\u0628\u064A\u0629")},
      {"ja", -1, "Japanese"},
      {"de", -1, "de"},
      {"a_b_c_d", 0, "Default"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored.value_or("none"));
    // Written through the provider and not the picker, so the picker has to follow changes made
    // elsewhere.
    c.notifier(appSettingProvider).update([&](AppSettingProps p) {
      p.locale = k.stored;
      return p;
    });
    idle();
    EXPECT_EQ(picker.markedIndex(), k.marked);
    EXPECT_EQ(picker.currentLabel(), k.label);
  }

  // The last case left "Default" marked, so choosing 7 is a real change and gets written.
  picker.choose(7);
  idle();
  EXPECT_EQ(c.read(appSettingProvider).locale, std::optional<std::string>("zh_CN"));
  const int before = settingWrites;
  picker.choose(7);  // already marked: nothing published
  idle();
  EXPECT_EQ(settingWrites, before);
  // Choosing the first entry removes the stored locale; it does not store a language of its own.
  picker.choose(0);
  idle();
  EXPECT_EQ(c.read(appSettingProvider).locale, std::nullopt);
}

TEST_F(PreferencesModels, TheHubShowsTheDeveloperRowOnlyInDeveloperModeAndItsFooter) {
  ToolsViewModel tools(&c);
  idle();
  EXPECT_FALSE(tools.developerRowShown());
  // Changed after the model was built, so the row must appear on a live model and not only on a
  // new one.
  c.notifier(appSettingProvider).update([](AppSettingProps p) {
    p.developerMode = true;
    return p;
  });
  idle();
  EXPECT_TRUE(tools.developerRowShown());
  // The footnote names the rows the hub shows: the advanced configuration and custom profile
  // resources rows.
  const auto l10n = currentAppLocalizations();
  const QString config = "Advanced configuration holds network, DNS, added rules, and scripts.";
  const QString resources =
      "Custom profile resources are the proxies, rule providers, filters, and icon sets you add "
      "yourself for custom profiles to use.";
  EXPECT_EQ(tools.settingsFooter(), config + "\n" + resources);
  // The two flags stand for the two rows in the order of the text: the first adds the
  // configuration sentence, the second the resources one. A newline is put in only when both are
  // there.
  EXPECT_EQ(settingsFooterOf(*l10n, true, true), config + "\n" + resources);
  EXPECT_EQ(settingsFooterOf(*l10n, true, false), config);
  EXPECT_EQ(settingsFooterOf(*l10n, false, true), resources);

  // A turn of the switch says what it did, and a turn to the state it has says nothing.
  tools.setSystemProxy(false);
  idle();
  EXPECT_FALSE(c.read(networkSettingProvider).systemProxy);
  EXPECT_FALSE(tools.systemProxy());
  // Three calls give two toasts: off is announced, this repeated off is silent, and on is
  // announced again.
  tools.setSystemProxy(false);
  tools.setSystemProxy(true);
  idle();
  std::vector<std::string> said;
  for (const auto& [level, text] : messages.toasts) said.push_back(text);
  EXPECT_EQ(said, (std::vector<std::string>{"System proxy off: apps connect directly.",
                                            "System proxy on: it is set when you connect."}));
  // With both flags true the notice speaks of a proxy already in effect, unlike the toast above,
  // which says it is set on connecting.
  EXPECT_EQ(systemProxyNotice(*l10n, true, true),
            "System proxy on: apps that use it now go through Tarnwick.");
}

TEST_F(PreferencesModels, NavigationRowsKeepTheItemsOrderAndLeaveOutUnbuiltPages) {
  auto item = [](PageLabel label, std::vector<NavigationItemMode> modes) {
    NavigationItem i;
    i.label = label;
    i.modes = std::move(modes);
    return i;
  };
  // The DNS-queries page is not built as a top-level page: it has no page id and no row.
  MoreToolsSelectorState state{{item(PageLabel::dns, {NavigationItemMode::moreFull}),
                                item(PageLabel::profiles, {NavigationItemMode::more}),
                                item(PageLabel::resources, {NavigationItemMode::more}),
                                item(PageLabel::dashboard, {NavigationItemMode::moreFull})}};
  // Four items go in and three rows come out. The dns item is dropped and the others close up in
  // their given order, so profiles moves from index 1 to 0. The mode moreFull becomes forceFull,
  // while more leaves it false.
  const auto rows = navigationRowsOf(state);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].label, PageLabel::profiles);
  EXPECT_EQ(rows[0].page, views::PageId::Profiles);
  EXPECT_FALSE(rows[0].forceFull);
  EXPECT_EQ(rows[1].page, views::PageId::Resources);
  EXPECT_EQ(rows[2].page, views::PageId::Home);
  EXPECT_TRUE(rows[2].forceFull);
  EXPECT_TRUE(navigationRowsOf(MoreToolsSelectorState{}).empty());
}

// The hub's rows are typed: the key is the label's name and the page its id, in the language.
TEST_F(PreferencesModels, TheHubsPageRowsCarryTheirPageIds) {
  NavigationItem profiles, resources, dns;
  profiles.label = PageLabel::profiles;
  profiles.modes = {NavigationItemMode::more};
  resources.label = PageLabel::resources;
  resources.modes = {NavigationItemMode::more};
  dns.label = PageLabel::dns;
  dns.modes = {NavigationItemMode::more};
  // All three items are handed in, dns among them, so its absence below comes from the model and
  // not from the input.
  c.notifier(navigationItemsProvider).setValue({profiles, resources, dns});
  ToolsViewModel tools(&c);
  idle();
  const auto& rows = tools.rowsModel().rows();
  std::vector<std::string> keys;
  for (const ToolPageRow& row : rows) {
    keys.push_back(row.key);
    EXPECT_FALSE(row.title.empty()) << row.key;
    // Goes back from the key to the label and from the label to the page id, so key and page can't
    // name different pages.
    EXPECT_EQ(row.page, static_cast<int>(*views::pageOfTab(*Enum<PageLabel>::fromName(row.key))));
  }
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "dns"), 0) << "not built, not offered";
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "profiles"), 1);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "resources"), 1);
}

// Each of the hub's rows asks for its page by id; a navigation row by its own page and how it
// shows (a side sheet, or a full page where the item wants one), the developer row only in
// developer mode; a page no host shows is told in the log.
TEST_F(PreferencesModels, TheHubsRowsOpenTheirPagesById) {
  NavigationItem profiles, home;
  profiles.label = PageLabel::profiles;
  profiles.modes = {NavigationItemMode::more};
  home.label = PageLabel::dashboard;
  home.modes = {NavigationItemMode::moreFull};
  c.notifier(navigationItemsProvider).setValue({profiles, home});
  ToolsViewModel tools(&c);
  idle();
  // Takes the page requests in place of a real host and records each with its arguments. It has to
  // exist before a row is opened, since a request without a host fails, as the next test shows.
  tw::test::RecordingViewHost host(c);
  using P = views::PageId;
  // An empty opened list means that the call must ask for nothing. "resources" is such a case
  // because only profiles and dashboard were put among the items, and the developer row is one
  // while its mode is off.
  const struct {
    const char* what;
    std::function<void()> open;
    bool developerMode;
    std::vector<P> opened;
    bool forceFull;
  } rows[] = {
      {"a navigation row", [&] { tools.openRow("profiles"); }, false, {P::Profiles}, false},
      {"a full-page navigation row", [&] { tools.openRow("dashboard"); }, false, {P::Home}, true},
      {"a key without a row", [&] { tools.openRow("resources"); }, false, {}, false},
      {"backup", [&] { tools.openBackup(); }, false, {P::Backup}, false},
      {"hot keys", [&] { tools.openHotKeys(); }, false, {P::HotKeys}, false},
      {"disclaimer", [&] { tools.openDisclaimer(); }, false, {P::Disclaimer}, false},
      {"about", [&] { tools.openAbout(); }, false, {P::About}, false},
      {"developer, off", [&] { tools.openDeveloper(); }, false, {}, false},
      {"developer, on", [&] { tools.openDeveloper(); }, true, {P::Developer}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Set for each row, on or off, so that no row depends on the one before it.
    c.notifier(appSettingProvider).update([&row](AppSettingProps p) {
      p.developerMode = row.developerMode;
      return p;
    });
    idle();
    // Cleared so that pages() holds only what this row opened.
    host.shown.clear();
    row.open();
    idle();
    EXPECT_EQ(host.pages(), row.opened);
    // Where nothing was opened there are no arguments to compare. Of the rows here only dashboard,
    // whose item has moreFull, asks for a full page.
    if (!host.shown.empty()) EXPECT_EQ(host.shown[0].args.forceFull, row.forceFull);
  }
}

// No RecordingViewHost is made here, so the request finds no host. The failure goes to the log and
// the user sees no toast.
TEST_F(PreferencesModels, APageNoHostShowsFailsLoudly) {
  ToolsViewModel tools(&c);
  idle();
  // Made before the row is opened, so that it is there when the line is written.
  tw::test::LogLines log;
  tools.openBackup();
  idle();
  EXPECT_TRUE(log.has("The backup page is not available in this build"));
  EXPECT_TRUE(messages.toasts.empty());
}

TEST_F(PreferencesModels, TheMessageTestShowsFourLevelsAndTheLogTestAddsAThousandEntries) {
  DeveloperViewModel developer(&c);
  idle();
  developer.messageTest();
  // Checked without idle(): the four toasts are shown within the call itself.
  ASSERT_EQ(messages.toasts.size(), 4u);
  const std::vector<std::pair<MessageLevel, std::string>> expected = {
      {MessageLevel::info, "info: This is a message."},
      {MessageLevel::success, "success: This is a message."},
      {MessageLevel::warning, "warning: This is a message."},
      {MessageLevel::error, "error: This is a message."}};
  EXPECT_EQ(messages.toasts, expected);

  developer.logsTest();
  idle();
  const auto& logs = c.read(logsProvider);
  // At least, not exactly, a thousand, as the list may hold other entries too. The test's own
  // entries are therefore found from the end: the last is number 999 and the one 1000 from the end
  // is number 0.
  ASSERT_GE(logs.size(), 1000u);
  const auto& last = logs[logs.size() - 1];
  EXPECT_EQ(last.payload.rfind("[999]", 0), 0u);
  const auto& first = logs[logs.size() - 1000];
  EXPECT_EQ(first.payload.rfind("[0]", 0), 0u);
  // 20 to 200 characters (UTF-8: up to three bytes each) right after the number.
  const std::string tail = first.payload.substr(3);
  EXPECT_GE(tail.size(), 20u);
  EXPECT_LE(tail.size(), 600u);
  EXPECT_NE(tail[0], ' ');

  developer.setDeveloperMode(true);
  idle();
  EXPECT_TRUE(developer.developerMode());
}

// The clear-data row asks first, through the port, as a destructive question; a cancel or a
// dismissal clears nothing.
TEST_F(PreferencesModels, ClearingAllDataAsksFirstAndACancelKeepsEverything) {
  auto dialogs = test::RecordingDialogs::make();
  // Built over c with the dialogs overridden, so the model's question goes to the recorder, where
  // the test can answer it.
  state::Container asking(c, {test::RecordingDialogs::in(dialogs)});
  DeveloperViewModel developer(&asking);
  idle();
  // The row is found by its key, so the test does not depend on where it stands in the list; a
  // negative result would mean there is none.
  const int row = developer.rowModel().rowOf("clearData");
  ASSERT_GE(row, 0);
  // false is a cancel, and the invalid QVariant stands for a dialog dismissed without an answer.
  for (const QVariant& answer : {QVariant(false), QVariant()}) {
    developer.open(row);
    // One open dialog in the second round as well, so the answer in the first round must have
    // closed its own.
    ASSERT_EQ(dialogs->openCount(), 1);
    const auto& asked = dialogs->shown.back();
    EXPECT_EQ(asked.kind, test::RecordingDialogs::Kind::ask);
    EXPECT_EQ(asked.text, "Are you sure you want to clear all data?");
    EXPECT_TRUE(asked.destructive);
    dialogs->answer(answer);
    idle();
    EXPECT_EQ(developer.running(), false) << "nothing was cleared";
  }
}

TEST_F(PreferencesModels, TheStatementHasTenTermsAndSplitsParagraphsAtBlankLines) {
  DisclaimerModel disclaimer(&c);
  idle();
  const auto& terms = disclaimer.termRows();
  ASSERT_EQ(terms.count(), 10);
  // The numbers shown start at 1 while the index starts at 0.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(terms.at(i).number, i + 1);
  EXPECT_EQ(terms.at(0).title, "Nature of the software");
  EXPECT_EQ(terms.at(9).title, "Acceptance");
  EXPECT_GE(terms.at(0).paragraphs.size(), 2u);
  EXPECT_FALSE(disclaimer.intro().isEmpty());

  struct Case {
    QString content;
    QStringList paragraphs;
  };
  // Only a blank line splits. A single line break stays inside its paragraph, so "one\ntwo"
  // remains one entry, while two blank lines make three.
  const std::vector<Case> cases = {
      {"one", {"one"}},
      {"one\ntwo", {"one\ntwo"}},
      {"one\n\ntwo\n\nthree", {"one", "two", "three"}},
  };
  for (const Case& k : cases)
    EXPECT_EQ(termParagraphs(k.content), k.paragraphs) << k.content.toStdString();
}

// The page has no buttons, so no language's statement tells the reader to press one.
TEST_F(PreferencesModels, TheStatementNamesNoButtonThePageLacks) {
  // Pairs of opening and closing marks: straight quotes, curly quotes, and guillemets without and
  // with a space inside. The labels are looked for only in quotes, since the bare words may well
  // occur in ordinary prose.
  const std::pair<QString, QString> quotes[] = {
      {"\"", "\""},
      {QString(QChar(0x201c)), QString(QChar(0x201d))},
      {QString(QChar(0x00ab)), QString(QChar(0x00bb))},
      {QString(QChar(0x00ab)) + ' ', ' ' + QString(QChar(0x00bb))}};
  for (const l10n::Locale& locale : supportedLocales()) {
    // Loaded before the model is built, and the model is built anew for each locale, so the
    // statement and the button labels come from the same language.
    l10n::loadAppLocalizations(locale);
    const auto l10n = currentAppLocalizations();
    ASSERT_TRUE(l10n);
    DisclaimerModel disclaimer(&c);
    idle();
    // Gathers the intro and the paragraphs of each term into one text, so a single search covers
    // them; the term titles are not part of it.
    QString statement = disclaimer.intro();
    for (int i = 0; i < disclaimer.termRows().count(); ++i)
      for (const std::string& p : disclaimer.termRows().at(i).paragraphs)
        statement += QString::fromStdString(p);
    for (const QString& label : {l10n->agree(), l10n->exit()})
      for (const auto& [open, close] : quotes)
        EXPECT_FALSE(statement.contains(open + label + close))
            << locale.toString() << ": " << label.toStdString();
  }
  // Puts English back for the tests that follow, since the suite loads it only once.
  l10n::loadAppLocalizations(l10n::Locale{"en", "", ""});
}

}  // namespace
}  // namespace tw::preferences
