// The settings page model: rows from the field tables' settings metadata, values read from and
// written through the settings holders, each kind's checks with the catalog's texts, and keyed
// row updates.
#include <gtest/gtest.h>

#include <QPointer>
#include <memory>
#include <QSignalSpy>
#include <stdexcept>
#include <string>
#include <vector>

#include "l10n/app_localizations.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "providers/app/runtime_providers.h"
#include "providers/app/value_holder.h"
#include "providers/config/settings_providers.h"
#include "record/record.h"
#include "support/recording_dialogs.h"
#include "viewkit/settings_page.h"
#include "viewkit/settings_pages_port.h"

namespace tw::viewkit {
namespace {

// One field for each case the entry tests need: a bounded number, a text of at most 8 characters
// that may not be empty, a text that may be empty, and a list. The defaults matter too, since
// tests compare against 7890, empty strings and a plain Listener{}.
struct Listener {
  int64_t port = 7890;
  std::string account;
  std::string note;
  std::vector<std::string> hosts;
  // Lets a test compare the whole record at once, so a write that strays into another field is
  // caught as well.
  bool operator==(const Listener&) const = default;
  static constexpr std::string_view recordName = "Listener";
  // The tuple is a function-local static, built on the first call and handed out by reference
  // afterwards. The names given here are the keys that a page passes to fields() and that its rows
  // are looked up by.
  static const auto& fields() {
    static const auto t = std::make_tuple(
        field("port", &Listener::port).setting(setting::Number{"port", 1, 65535, 5}),
        field("account", &Listener::account).setting(setting::Text{"account", 8}),
        field("note", &Listener::note).setting(setting::Text{"name", 0, true}),
        field("hosts", &Listener::hosts).setting(setting::List{"host"}));
    return t;
  }
};
TW_VALUE_HOLDER(ListenerHolder, Listener, Listener{});
const state::NotifierProvider<ListenerHolder> listenerProvider("listenerProvider",
                                                               state::Lifetime::keepAlive);

class GeneralPage : public SettingsPage {
 public:
  // The calls run in display order: a section opens a group, and the rows added after it belong to
  // that group until the next section. Rows of one group may come from different holders, as the
  // two fields() calls under connection show. finish() comes last, once the rows have been named.
  explicit GeneralPage(state::Container& c) : SettingsPage(&c) {
    section("startupAndBackground", {"silentLaunchDesc", "autoRunDesc"});
    fields(appSettingProvider, {"autoLaunch", "silentLaunch"});
    // The callable supplies the row's value text, because a link has no stored field to read it
    // from.
    link("onDemand", "onDemand", [] { return QStringLiteral("off"); });
    section("connection");
    fields(appSettingProvider, {"delayTestTimeout"});
    fields(patchClashConfigProvider, {"log-level"});
    section("inbound");
    fields(listenerProvider, {"port", "account", "note", "hosts"});
    finish();
  }
};

// Members are destroyed in reverse order, so the page goes before the container it was built on,
// and the container before the scheduler. Keep page last when adding members.
struct SettingsPageTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container container;
  std::unique_ptr<GeneralPage> page;

  void SetUp() override {
    // The catalog is loaded before the page is built, as the tests expect English titles and
    // messages from its rows.
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    page = std::make_unique<GeneralPage>(container);
  }
  // Writes go to the holders first; the flush carries them on to the rows, and the scheduler then
  // runs whatever was queued. Tests call this between a write and the reads that check it.
  void settle() {
    container.flush();
    scheduler.runUntilIdle();
  }
  int rowOf(const char* key) const { return page->rowModel().rowOf(key); }
  // Looks the row up again on every call, so an assertion after settle() sees the updated row. A
  // negative index turns into a huge size_t and makes at() throw instead of reading outside the
  // rows.
  const SettingRow& row(const char* key) const {
    return page->rowModel().all().at(static_cast<size_t>(rowOf(key)));
  }
};

TEST_F(SettingsPageTest, RowsComeFromTheFieldTablesInThePagesOrder) {
  std::vector<std::string> keys;
  for (const auto& r : page->rowModel().all()) keys.push_back(r.key.toStdString());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"autoLaunch", "silentLaunch", "onDemand", "delayTestTimeout",
                                      "log-level", "port", "account", "note", "hosts"}));
  EXPECT_EQ(row("autoLaunch").title, "Auto launch");
  EXPECT_EQ(row("autoLaunch").kind, SettingRowKind::Toggle);
  EXPECT_EQ(row("autoLaunch").section, "Startup and background");
  // Grouped: start, middle, end within each section, the footer on its last row only.
  EXPECT_EQ(row("autoLaunch").position, 0);
  EXPECT_EQ(row("silentLaunch").position, 1);
  EXPECT_EQ(row("onDemand").position, 2);
  // The two footer keys given to section() are joined by a line break, in their order. They land
  // on the link because it is the last of the three rows, not because of its kind.
  EXPECT_EQ(row("onDemand").footer,
            "Silent launch starts without showing the window.\n"
            "Auto run starts the proxy when the app opens.");
  EXPECT_TRUE(row("silentLaunch").footer.isEmpty());
  EXPECT_EQ(row("onDemand").valueText, "off");
  EXPECT_EQ(row("delayTestTimeout").options,
            (QStringList{"500 ms", "1000 ms", "2000 ms", "5000 ms", "8000 ms"}));
  // An index into the options above, counted from 0: the stored 8000 is the fifth option, hence 4.
  EXPECT_EQ(row("delayTestTimeout").currentOption, 4);
  EXPECT_EQ(row("delayTestTimeout").valueText, "8000 ms");
  EXPECT_EQ(row("log-level").valueText, "error");
  EXPECT_EQ(row("port").valueText, "7890");
  EXPECT_EQ(row("hosts").valueText, "None");
}

TEST_F(SettingsPageTest, TogglesAndChoicesWriteThroughTheHolderAndUpdateOneRow) {
  // The spies are attached before the first write. Together they show that the rows are updated in
  // place: three writes give three dataChanged signals and no row is taken out and put back.
  QSignalSpy changed(&page->rowModel(), &QAbstractItemModel::dataChanged);
  QSignalSpy removed(&page->rowModel(), &QAbstractItemModel::rowsRemoved);
  page->toggle(rowOf("autoLaunch"), true);
  // A choice is given as an index, not a value: 2 picks 2000 ms out of 500, 1000, 2000, 5000 and
  // 8000.
  page->choose(rowOf("delayTestTimeout"), 2);
  page->choose(rowOf("log-level"), 0);
  settle();
  EXPECT_TRUE(container.read(appSettingProvider).autoLaunch);
  EXPECT_EQ(container.read(appSettingProvider).delayTestTimeout, 2000);
  EXPECT_EQ(container.read(patchClashConfigProvider).logLevel, LogLevel::debug);
  EXPECT_TRUE(row("autoLaunch").checked);
  EXPECT_EQ(row("delayTestTimeout").valueText, "2000 ms");
  EXPECT_EQ(row("log-level").valueText, "debug");
  EXPECT_EQ(changed.count(), 3) << "one changed row a write";
  EXPECT_EQ(removed.count(), 0);
  // Calls that do not fit their row change nothing.
  page->choose(rowOf("delayTestTimeout"), 9);
  // The port row is a number and the autoLaunch row a toggle, so neither call matches its row's
  // kind; the 9 above is past the last of the five options. Such calls are dropped without an
  // error.
  page->toggle(rowOf("port"), true);
  page->choose(rowOf("autoLaunch"), 0);
  settle();
  EXPECT_EQ(container.read(appSettingProvider).delayTestTimeout, 2000);
  EXPECT_EQ(container.read(listenerProvider), Listener{});
}

TEST_F(SettingsPageTest, EntriesAreCheckedWithTheCatalogsTextsAndStoredNormalised) {
  struct Case {
    const char* key;
    const char* entry;
    const char* error;
  };
  // The bounds are inclusive, so 0 and 65536 are the nearest values outside them. Spaces are
  // trimmed before the checks: a lone space counts as empty for account, and " 80 " still reads as
  // a number. The message names the row's own title. The empty note passes because its metadata
  // allows it.
  const Case cases[] = {
      {"port", "0", "Port must be between 1 and 65535"},
      {"port", "65536", "Port must be between 1 and 65535"},
      {"port", "web", "Port must be a number"},
      {"port", "", "Port cannot be empty"},
      {"port", " 80 ", ""},
      {"account", " ", "Account cannot be empty"},
      {"account", "123456789", "Account must be at most 8 characters"},
      {"account", "  demo ", ""},
      {"note", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(page->check(rowOf(c.key), c.entry), c.error) << c.key << " \"" << c.entry << "\"";
  }
  // Held as a copy, so that later writes to the holder cannot change what the refused entry is
  // compared with.
  const Listener before = container.read(listenerProvider);
  EXPECT_EQ(page->submit(rowOf("port"), "web"), "Port must be a number");
  settle();
  EXPECT_EQ(container.read(listenerProvider), before) << "a refused entry stores nothing";
  // An empty answer means the entry was accepted. What is stored is the trimmed and converted
  // value: " 80 " becomes the number 80 and "  demo " becomes demo.
  EXPECT_EQ(page->submit(rowOf("port"), " 80 "), "");
  EXPECT_EQ(page->submit(rowOf("account"), "  demo "), "");
  settle();
  EXPECT_EQ(container.read(listenerProvider).port, 80);
  EXPECT_EQ(container.read(listenerProvider).account, "demo");
  EXPECT_EQ(row("port").valueText, "80");
  // The same value again publishes nothing.
  const auto revision = container.notifier(listenerProvider).revision();
  // The account already holds demo from the trimmed entry above, so this write is equal to the
  // stored value and the holder's revision has to stay where it was.
  page->submit(rowOf("account"), "demo");
  settle();
  EXPECT_EQ(container.notifier(listenerProvider).revision(), revision);
}

// A text or number row asks through the dialog port, with the row's title, value and checks;
// only a confirmed entry is stored, to the key's row as it is when the answer comes.
TEST_F(SettingsPageTest, AnEntryRowAsksThroughThePortAndStoresOnlyTheAnswer) {
  auto dialogs = test::RecordingDialogs::make();
  // This test needs its own container, because the dialog port is given as an override when the
  // container is made. The page is declared after it and so is destroyed first; the fixture's page
  // and container play no part here.
  state::Container c({test::RecordingDialogs::in(dialogs)}, scheduler);
  GeneralPage asking(c);
  const auto rowIn = [&asking](const char* key) { return asking.rowModel().rowOf(key); };
  // port and account are the whole state expected after the case, not just the field it touches.
  // The cases build on each other: the text case still expects port 80 from the one before.
  struct Case {
    const char* what;
    const char* key;
    // An invalid QVariant stands for a cancelled dialog; a valid one carries the entry as typed,
    // spaces included.
    QVariant answer;
    int64_t port;
    std::string account;
  };
  const Case cases[] = {
      {"cancelled", "port", QVariant(), 7890, ""},
      {"a number", "port", QString(" 80 "), 80, ""},
      {"a text", "account", QString("  demo "), 80, "demo"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const size_t before = dialogs->shown.size();
    asking.input(rowIn(k.key));
    // Exactly one more request must have been recorded. The check is fatal because the lines below
    // read the last one.
    ASSERT_EQ(dialogs->shown.size(), before + 1);
    const auto& shown = dialogs->shown.back();
    EXPECT_EQ(shown.kind, test::RecordingDialogs::Kind::input);
    EXPECT_EQ(shown.title, asking.rowModel().all()[static_cast<size_t>(rowIn(k.key))].title);
    ASSERT_TRUE(shown.validator);
    EXPECT_EQ(
        shown.validator(""),
        QString(k.key == std::string("port") ? "Port cannot be empty" : "Account cannot be empty"));
    // 81 suits both rows, as a port in range and as a text of two characters. Running the
    // validator must not store it: the port read after the answer is 7890 or 80, never 81.
    EXPECT_EQ(shown.validator("81"), "");
    // Nothing is written until the answer arrives, so the flush and the scheduler run come after
    // it.
    dialogs->answer(k.answer);
    c.flush();
    scheduler.runUntilIdle();
    EXPECT_EQ(c.read(listenerProvider).port, k.port);
    EXPECT_EQ(c.read(listenerProvider).account, k.account);
  }
  asking.input(rowIn("account"));
  EXPECT_EQ(dialogs->shown.back().text, "demo") << "the dialog starts from the stored value";
  dialogs->answer();
  // Rows of other kinds ask nothing.
  const size_t asked = dialogs->shown.size();
  // A toggle, a choice, a list and a link: each has its own way of being changed or opened, so
  // input() must leave the dialog port alone.
  for (const char* key : {"autoLaunch", "delayTestTimeout", "hosts", "onDemand"})
    asking.input(rowIn(key));
  EXPECT_EQ(dialogs->shown.size(), asked);
}

TEST_F(SettingsPageTest, ListsCountTheirEntriesAndStoreOnlyAChange) {
  page->setItems(rowOf("hosts"), {"a.example", "b.example"});
  settle();
  EXPECT_EQ(container.read(listenerProvider).hosts,
            (std::vector<std::string>{"a.example", "b.example"}));
  EXPECT_EQ(row("hosts").valueText, "2 items");
  EXPECT_EQ(row("hosts").items, (QStringList{"a.example", "b.example"}));
  // Taken after the first write has settled, so that only the second, equal list could move it.
  const auto revision = container.notifier(listenerProvider).revision();
  page->setItems(rowOf("hosts"), {"a.example", "b.example"});
  settle();
  EXPECT_EQ(container.notifier(listenerProvider).revision(), revision);
}

// What a page asked its port to open, in order.
struct RecordingPages : SettingsPagesPort {
  // Plain pointers, kept to compare identity; the recorder owns none of them. Editors and pages
  // share the list through their QObject base, so one count covers both kinds of request.
  std::vector<const QObject*> opened;
  void openEditor(state::Container&, ui::EditorRoute& editor) override {
    opened.push_back(&editor);
  }
  void openAddSheet(state::Container&, SettingsPage& page) override { opened.push_back(&page); }
};

TEST(SettingsPagePort, AListRowOpensItsOwnEditorThroughThePortAndOtherRowsOpenNothing) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  async::VirtualScheduler scheduler;
  // The test keeps its own shared pointer to read the record, while the override receives the same
  // object under the port's base type.
  auto pages = std::make_shared<RecordingPages>();
  state::Container c(
      {settingsPagesPortProvider.overrideWithValue(std::shared_ptr<SettingsPagesPort>(pages))});
  GeneralPage page(c);
  const int hosts = page.rowModel().rowOf("hosts");
  page.openEditor(hosts);
  page.openEditor(page.rowModel().rowOf("port"));
  page.openEditor(page.rowModel().rowOf("onDemand"));
  page.openAddSheet();
  // Four requests were made and one got through. The number row and the link have no editor, and
  // this page named no key that could be added. The check is fatal because the next line reads the
  // first entry.
  ASSERT_EQ(pages->opened.size(), 1u) << "a page with no key to add offers no sheet";
  EXPECT_EQ(pages->opened[0], page.listEditor(hosts)) << "the row's own editor, over its entries";
}

TEST_F(SettingsPageTest, EachListRowHasOneEditorThatStartsOverAndGoesWithThePage) {
  const std::vector<std::string> stored{"a.example", "b.example"};
  page->setItems(rowOf("hosts"), {"a.example", "b.example"});
  settle();
  ui::ListEditor* first = page->listEditor(rowOf("hosts"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->title(), "Host");
  // The editor opens on the stored entries, so its result equals them before any edit is made.
  EXPECT_EQ(first->result(), stored);
  // Left without saving (the page went): the next opening is the same editor, on the stored list.
  first->reorder(0, 1);
  // Asking again resets the existing editor: the swap above was never saved, so the result is back
  // to a.example, b.example. Anyone holding the earlier pointer sees the same reset.
  ui::ListEditor* again = page->listEditor(rowOf("hosts"));
  EXPECT_EQ(again, first);
  // The editor is a QObject child of the page. Counting the children shows that the second opening
  // did not leave another one behind.
  EXPECT_EQ(page->findChildren<ui::ListEditor*>().size(), 1u);
  EXPECT_TRUE(again->editing());
  EXPECT_EQ(again->result(), stored);
  // A save stores once: the editor has one connection, made with it.
  const auto revision = container.notifier(listenerProvider).revision();
  // Moving row 0 to place 1 swaps the two entries. save() hands the result over in one write, so
  // the revision rises by exactly one.
  again->reorder(0, 1);
  again->save();
  settle();
  EXPECT_EQ(container.read(listenerProvider).hosts,
            (std::vector<std::string>{"b.example", "a.example"}));
  EXPECT_EQ(container.notifier(listenerProvider).revision(), revision + 1);
  EXPECT_EQ(page->listEditor(rowOf("port")), nullptr) << "a row that is no list has none";

  // Once the page is gone, again is a dangling pointer and must not be used. The QPointer clears
  // itself when the editor is destroyed, and the spy, a separate object, can still be asked for
  // its count.
  QPointer<ui::ListEditor> held(again);
  QSignalSpy destroyed(again, &QObject::destroyed);
  page.reset();
  EXPECT_EQ(destroyed.count(), 1);
  EXPECT_TRUE(held.isNull());
}

TEST(SettingsPage, TheHostsTableIsAMapRowOnThePatchThatCanOnlyBeEmptied) {
  struct Hosts : SettingsPage {
    explicit Hosts(state::Container& c) : SettingsPage(&c) {
      fields(patchClashConfigProvider, {"hosts"});
      finish();
    }
  };
  async::VirtualScheduler scheduler;
  state::Container container;
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  Hosts page(container);
  const SettingRow& row = page.rowModel().all().at(0);
  EXPECT_EQ(row.title, "Hosts");
  EXPECT_EQ(row.kind, SettingRowKind::Map);
  EXPECT_EQ(row.valueText, "None");
  // The table as a whole cannot be taken away, only its entries, which is why the end of this test
  // expects the row to remain with the text None.
  EXPECT_FALSE(row.removable);
  ui::MapEditor* editor = page.mapEditor(0);
  ASSERT_TRUE(editor);
  // Fills the editor as if the two entries had been typed in; the holder sees them only after
  // save(). The second value names two addresses and is stored as one string, as the lookup below
  // shows.
  editor->reopen(
      {"Hosts", {{"router.lan", "192.168.1.1"}, {"nas.lan", "192.168.1.2, fd00::2"}}, 512, 2048});
  editor->save();
  container.flush();
  const auto& hosts = container.read(patchClashConfigProvider).hosts;
  ASSERT_EQ(hosts.size(), 2u);
  EXPECT_EQ(*hosts.find("nas.lan"), "192.168.1.2, fd00::2");
  EXPECT_EQ(page.rowModel().all().at(0).valueText, "2 items");
  // Emptied, the table stays an empty table: the row has no key to unchoose.
  page.mapEditor(0)->reopen({"Hosts", {}, 512, 2048});
  page.mapEditor(0);  // a new opening starts from the stored table again
  // The first pointer is still the row's editor. Its count of 2 shows that the emptying above,
  // never saved, was dropped by the new opening.
  EXPECT_EQ(editor->count(), 2);
  // The same emptying again, this time followed by save(), so it reaches the stored table.
  editor->reopen({"Hosts", {}, 512, 2048});
  editor->save();
  container.flush();
  EXPECT_TRUE(container.read(patchClashConfigProvider).hosts.empty());
  EXPECT_EQ(page.rowModel().all().at(0).valueText, "None");
}

TEST_F(SettingsPageTest, ALinkRowOpensThroughThePage) {
  QSignalSpy opened(page.get(), &SettingsPage::opened);
  page->open(rowOf("onDemand"));
  ASSERT_EQ(opened.count(), 1);
  // The signal's first argument is the string given to link(), by which the receiver can tell what
  // to open.
  EXPECT_EQ(opened.at(0).at(0).toString(), "onDemand");
  page->open(rowOf("autoLaunch"));
  EXPECT_EQ(opened.count(), 1) << "a field row is not a link";
}

TEST_F(SettingsPageTest, TitlesFollowTheLanguage) {
  AppLocalizations::load(l10n::Locale{"fr", "", ""});
  // The catalog is swapped first and the locale published second, so rows that read their titles
  // again on this change find the French texts.
  container.notifier(loadedLocaleProvider).setValue(std::string("fr"));
  settle();
  // No French wording is pinned down: a title that differs from the English one and is not empty
  // is enough, and a change in translation does not break the test.
  EXPECT_NE(row("autoLaunch").title, "Auto launch");
  EXPECT_FALSE(row("autoLaunch").title.isEmpty());
  // The catalog is shared by the whole process, so English is put back for whatever runs next.
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// Covers the two kinds that Listener lacks: a decimal from 0.8 to 1.4 kept to two digits, and a
// secret. The place of password in the tuple, second, is relied on by a test below.
struct Look {
  double scale = 1.0;
  std::string password;
  bool operator==(const Look&) const = default;
  static constexpr std::string_view recordName = "Look";
  static const auto& fields() {
    static const auto t = std::make_tuple(
        field("scale", &Look::scale).setting(setting::Decimal{"textScale", 0.8, 1.4, 2}),
        field("password", &Look::password).setting(setting::Secret{"password", 32}));
    return t;
  }
};
TW_VALUE_HOLDER(LookHolder, Look, Look{});
const state::NotifierProvider<LookHolder> lookProvider("lookProvider", state::Lifetime::keepAlive);

// A page with its own rows among the kit's: a preview above the scale, swatches after it.
struct LookPage : SettingsPage {
  // Custom rows take part in the grouping like the others: swatches is last under theme and
  // therefore carries the footer. The section with an empty title starts a new group, which keeps
  // password out of theme.
  explicit LookPage(state::Container& c) : SettingsPage(&c) {
    section("theme", {"textScalePreview"});
    custom("preview", "preview");
    fields(lookProvider, {"scale"});
    custom("swatches", "theme", [] { return QStringLiteral("4"); });
    section("");
    fields(lookProvider, {"password"});
    finish();
  }
};

struct LookPageTest : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container container;
  std::unique_ptr<LookPage> page;
  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    page = std::make_unique<LookPage>(container);
  }
  int rowOf(const char* key) const { return page->rowModel().rowOf(key); }
  const SettingRow& row(const char* key) const {
    return page->rowModel().all().at(static_cast<size_t>(rowOf(key)));
  }
};

TEST_F(LookPageTest, CustomRowsStandAmongTheKitsRowsAndOpenNothing) {
  std::vector<std::string> keys;
  for (const auto& r : page->rowModel().all()) keys.push_back(r.key.toStdString());
  EXPECT_EQ(keys, (std::vector<std::string>{"preview", "scale", "swatches", "password"}));
  EXPECT_EQ(row("preview").kind, SettingRowKind::Custom);
  EXPECT_EQ(row("preview").title, "Preview");
  EXPECT_EQ(row("preview").position, 0);
  EXPECT_EQ(row("scale").position, 1);
  EXPECT_EQ(row("swatches").position, 2);
  EXPECT_EQ(row("swatches").valueText, "4");
  EXPECT_EQ(row("swatches").footer, "Text in the app will look like this");
  QSignalSpy opened(page.get(), &SettingsPage::opened);
  page->open(rowOf("preview"));
  page->toggle(rowOf("swatches"), true);
  // A custom row has no entry to check, so submit() answers with an empty string and stores
  // nothing. An empty answer therefore means no problem, not that something was written.
  EXPECT_EQ(page->submit(rowOf("preview"), "x"), "");
  EXPECT_EQ(opened.count(), 0);
  EXPECT_EQ(container.read(lookProvider), Look{});
}

TEST_F(LookPageTest, ADecimalIsCheckedAgainstItsBoundsAndStoredRounded) {
  struct Case {
    const char* entry;
    const char* error;
    double stored;
  };
  // A sign, digits and one dot make a number here. 1e0 would be 1 and within bounds, yet it is
  // refused, as are inf, nan, 0x1 and a decimal comma. -1 does read as a number, so it gets the
  // message about bounds. 1.234 is rounded to two digits and stored as 1.23. The 0 in the refused
  // cases is never compared.
  const Case cases[] = {
      {"0.8", "", 0.8},
      {" 1.4 ", "", 1.4},
      {"+1.25", "", 1.25},
      {"1.234", "", 1.23},
      {"1", "", 1.0},
      {".9", "", 0.9},
      {"0.79", "Text scaling must be between 0.8 and 1.4", 0},
      {"1.41", "Text scaling must be between 0.8 and 1.4", 0},
      {"-1", "Text scaling must be between 0.8 and 1.4", 0},
      {"1,2", "Text scaling must be a number", 0},
      {"1.2.3", "Text scaling must be a number", 0},
      {"1e0", "Text scaling must be a number", 0},
      {"inf", "Text scaling must be a number", 0},
      {"nan", "Text scaling must be a number", 0},
      {".", "Text scaling must be a number", 0},
      {"0x1", "Text scaling must be a number", 0},
      {"", "Text scaling cannot be empty", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(page->check(rowOf("scale"), c.entry), c.error) << '"' << c.entry << '"';
    // Read afresh for each case, since an accepted case before it has changed the stored value.
    const double before = container.read(lookProvider).scale;
    EXPECT_EQ(page->submit(rowOf("scale"), c.entry), c.error) << '"' << c.entry << '"';
    container.flush();
    // A first character other than the terminator means that an error is expected, and then the
    // value must be the one from before the submit; otherwise it must be the case's own.
    EXPECT_DOUBLE_EQ(container.read(lookProvider).scale, *c.error ? before : c.stored)
        << '"' << c.entry << '"';
  }
  page->submit(rowOf("scale"), "1.1");
  container.flush();
  // A decimal shows as a Number row; the kit has no separate row kind for it in this test's
  // expectations.
  EXPECT_EQ(row("scale").kind, SettingRowKind::Number);
  EXPECT_EQ(row("scale").valueText, "1.10") << "shown with its digits";
  EXPECT_EQ(page->entryText(rowOf("scale")), "1.10");
}

TEST_F(LookPageTest, ASecretShowsMaskedUntilRevealedAndItsDialogStartsEmptyWhileMasked) {
  EXPECT_EQ(row("password").kind, SettingRowKind::Secret);
  EXPECT_EQ(row("password").valueText, "") << "nothing to mask";
  EXPECT_EQ(page->submit(rowOf("password"), "  hunter2 "), "");
  container.flush();
  EXPECT_EQ(container.read(lookProvider).password, "hunter2");
  // Eight bullets, while the stored text has seven characters, so the mask does not give the
  // length away.
  const QString mask(8, QChar(0x2022));
  EXPECT_EQ(row("password").valueText, mask);
  EXPECT_FALSE(row("password").revealed);
  // The dialog's starting text comes from here, so a masked secret cannot be read by opening its
  // dialog.
  EXPECT_EQ(page->entryText(rowOf("password")), "");
  // Revealing changes how the row is shown, not what is stored, and the row follows at once
  // without a flush.
  page->reveal(rowOf("password"), true);
  EXPECT_TRUE(row("password").revealed);
  EXPECT_EQ(row("password").valueText, "hunter2");
  EXPECT_EQ(page->entryText(rowOf("password")), "hunter2");
  page->reveal(rowOf("password"), false);
  EXPECT_EQ(row("password").valueText, mask);
  // The same mask whatever the length.
  page->submit(rowOf("password"), "a much longer secret than that");
  container.flush();
  EXPECT_EQ(row("password").valueText, mask);
  // The dialog starts empty while masked, so confirming it untouched submits an empty text.
  // Refusing that keeps the stored secret from being wiped by accident.
  EXPECT_EQ(page->submit(rowOf("password"), ""), "Password cannot be empty");
  page->reveal(rowOf("scale"), true);
  EXPECT_EQ(row("scale").valueText, "1.00") << "only secrets reveal";
  // The record's text form (what a log would print) never holds it.
  EXPECT_EQ(settingField<Look>("password").meta->kind, SettingKind::secret);
  // Index 1 is the place of password in the tuple; reordering the fields moves it. The name stays
  // readable and the value is replaced by a fixed ***.
  EXPECT_EQ(std::get<1>(Look::fields()).text(container.read(lookProvider)), "password: ***");
}

TEST(SettingsPage, AFieldWithoutSettingsMetadataFailsWhenThePageIsBuilt) {
  struct Broken : SettingsPage {
    explicit Broken(state::Container& c) : SettingsPage(&c) {
      // GeneralPage builds a row from autoLaunch without trouble, so the throw must come from the
      // second key.
      fields(appSettingProvider, {"autoLaunch", "hidden"});
      finish();
    }
  };
  async::VirtualScheduler scheduler;
  state::Container container;
  EXPECT_THROW(Broken{container}, std::logic_error);
}

TEST(SettingsPage, AWriteHookReplacesThePlainWriteOfItsField) {
  struct Hooked : SettingsPage {
    explicit Hooked(state::Container& c) : SettingsPage(&c) {
      fields(appSettingProvider, {"autoRun", "silentLaunch"});
      // Auto run also turns silent launch on: one update, two fields.
      writeWith(appSettingProvider, "autoRun", [](SettingsSource& s, const Json& v) {
        // The hook stands in for the plain write, so it has to write its own field as well;
        // without this line autoRun would stay off.
        s.write("autoRun", v);
        // Acts on turning on only: switching autoRun off later leaves silentLaunch as it is.
        if (v.get<bool>()) s.write("silentLaunch", true);
      });
      finish();
    }
  };
  async::VirtualScheduler scheduler;
  state::Container container;
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  Hooked page(container);
  // Row 0 is autoRun, the first key given to fields(). The silentLaunch row is never touched, so
  // its value below can only come from the hook.
  page.toggle(0, true);
  container.flush();
  EXPECT_TRUE(container.read(appSettingProvider).autoRun);
  EXPECT_TRUE(container.read(appSettingProvider).silentLaunch);
}

}  // namespace
}  // namespace tw::viewkit
