// The rule-provider page's view model over a fresh database and data directory, with a fake
// rule-set compiler: the label rules, what each kind of provider offers and where a tap leads,
// imports from a file, one URL and a batch, the editor's save with its name checks, the options
// form, deleting and reordering.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <fstream>

#include "../views_profiles/profiles_bench.h"
#include "actions/rule_set_services.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/database/library_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/rules_providers.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "ui/form/named_url_form.h"
#include "viewkit/texts_locale_feed.h"
#include "views/resources/rule_provider_rows.h"
#include "views/resources/rule_providers_view_model.h"
#include "views/shared/config_editor.h"
#include "views/shared/view_requests.h"

namespace tw::test {
namespace {

using resources::RuleProvidersViewModel;

// Takes everything as a classical set; a URL is "downloaded" into the named file.
class FakeRuleSets : public RuleSetServices {
 public:
  // SetUp points this at the directory that provider files are stored in, so a "downloaded" file
  // lands where the row's own path looks for it.
  std::filesystem::path folder;
  std::vector<std::string> compiles;  // the URL asked for, "" for content
  // While this is empty every compile succeeds; any other text makes compileRuleSet fail with a
  // runtime_error carrying it.
  std::string refusal;
  async::Future<std::pair<std::string, std::string>> compileRuleSet(std::string name,
                                                                    std::string url) override {
    // Recorded before the refusal check, so a compile that is refused still shows up in
    // `compiles`.
    compiles.push_back(url);
    if (!refusal.empty())
      return async::makeFailedFuture<std::pair<std::string, std::string>>(
          std::make_exception_ptr(std::runtime_error(refusal)));
    // An import of content passes an empty URL and gets no file from this fake. A URL import gets
    // a fixed one-line payload under `name`, and the folder is created first because a fresh data
    // directory may not have it yet.
    if (!url.empty()) {
      std::filesystem::create_directories(folder);
      std::ofstream(folder / name) << "payload: [downloaded]\n";
    }
    return async::makeReadyFuture(std::make_pair(std::string("classical"), std::string("yaml")));
  }
  async::Future<std::string> updateExternalProvider(std::string) override {
    return async::makeReadyFuture(std::string());
  }
  async::Future<void> upsertRow(ClashProvider) override { return async::makeReadyFuture(); }
  async::Future<std::string> dumpRuleSet(std::string path) override {
    return async::makeReadyFuture("dump of " + std::filesystem::path(path).filename().string());
  }
};

// Answers the name-and-URL form with `fill`; dismisses every other page.
class FormHost : public views::ViewHost {
 public:
  // Runs inside take(), before the request is finished. Its return value is dropped there, so a
  // test that cares about the result of submit() must check it within the callback.
  std::function<bool(ui::NamedUrlForm&)> fill;
  std::vector<views::PageId> pages;
  bool shows(views::PageId) const override { return true; }
  // qobject_cast gives null when the subject is not a NamedUrlForm, so such pages are recorded and
  // finished untouched. Finishing at once means that no request stays open waiting for a user.
  void take(views::ViewRequest* request) override {
    pages.push_back(request->page());
    auto* form = qobject_cast<ui::NamedUrlForm*>(request->subject());
    if (form && fill) fill(*form);
    request->finish();
  }
};

// Joins the view model to its surroundings through provider overrides: the dialogs, the compiler
// and the config editor are recorded fakes, while the rows go through the real providers. Tests
// drive `vm`, run the scheduler with idle() or settle(), then read labels(), `edits`, `dialogs`
// and `ruleSets`.
struct RuleProvidersPage : ::testing::Test {
  ProfilesBench bench;
  std::shared_ptr<RecordingDialogs> dialogs = RecordingDialogs::make();
  std::shared_ptr<FakeRuleSets> ruleSets = std::make_shared<FakeRuleSets>();
  // One entry for each time an editor or preview was opened, oldest first. Tests call the entry's
  // onStore themselves to play the part of the editor's save button.
  std::vector<views::ConfigEdit> edits;
  std::unique_ptr<ViewFixture> f;
  std::unique_ptr<FormHost> host;
  state::Subscription keep;

  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    // The label "x" is a throwaway: the provider made here is not stored, and just the parent
    // directory of its path is used.
    ruleSets->folder = ClashProvider::create("x").path(*bench.paths).parent_path();
    std::shared_ptr<RuleSetServices> services = ruleSets;
    auto editor = std::make_shared<views::ConfigEditor>();
    // The edit is kept and the future is ready at once with no text, so whatever awaits the editor
    // goes on without a user. Saving is tested through the recorded onStore instead.
    editor->edit = [this](views::ConfigEdit e) {
      edits.push_back(std::move(e));
      return async::makeReadyFuture(std::optional<std::string>());
    };
    std::shared_ptr<const views::ConfigEditor> shared = editor;
    f = std::make_unique<ViewFixture>(bench.overrides(
        {RecordingDialogs::in(dialogs), ruleSetServicesProvider.overrideWithValue(services),
         views::configEditorProvider.overrideWithValue(shared)}));
    // The callback is empty on purpose: what counts is the subscription, which keeps
    // configProvider listened to for the length of the test.
    keep = c().listen(configProvider, [](const Config*, const Config&) {});
    c().notifier(loadedLocaleProvider).setValue(std::string("en"));
    host = std::make_unique<FormHost>();
    c().read(views::viewRequestsProvider)->addHost(host.get());
    idle();
  }
  void TearDown() override {
    // The order matters here. Queued work runs while the host and the container still exist, the
    // host is unregistered before it is destroyed because it was registered as a raw pointer, and
    // the subscription is dropped before the container it listens to.
    idle();
    c().read(views::viewRequestsProvider)->removeHost(host.get());
    host.reset();
    keep = {};
    f.reset();
  }
  state::Container& c() { return f->container(); }
  void idle() { f->scheduler().runUntilIdle(); }
  // Past the loading flag's least second, so its end is seen.
  void settle() {
    idle();
    f->advance(std::chrono::milliseconds(2000));
    idle();
  }
  // Puts the row straight into the provider list, so nothing is compiled and no file is written.
  // The returned copy carries the id that the row menus and taps are addressed by.
  ClashProvider stored(const std::string& label, const std::string& url = {},
                       RuleProviderFormat format = RuleProviderFormat::yaml) {
    ClashProvider p = ClashProvider::create(label, url);
    p.format = format;
    c().notifier(clashProvidersProvider).put(p);
    idle();
    return p;
  }
  // Labels in list order, which lets tests check the order too. A list without a value gives an
  // empty result, the same as a list without rows, so run idle() first.
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    const auto* list = c().read(clashProvidersProvider).valueOrNull();
    if (list)
      for (const ClashProvider& p : *list) out.push_back(p.label);
    return out;
  }
  // The labels are copied out while `owner` is alive; the menu items handed out for it are not
  // used after this function returns.
  static QStringList menuOf(RuleProvidersViewModel& vm, const ClashProvider& p) {
    QObject owner;
    QStringList out;
    for (auto* item : vm.list()->rowMenu(QString::number(p.id), &owner)) out << item->label();
    return out;
  }
};

TEST(RuleProviderLabels, FollowTheNamingRules) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  ui::feedTextsFromGlobalState();
  using namespace resources;
  // "Rule providers" is in the set so that the fallback label for an empty name collides as well.
  const std::set<std::string> taken{"ads", "ads(1)", "Rule providers"};
  struct Case {
    std::string name;
    std::string label;
  };
  // "ads" and "ads(1)" are taken, so the count goes on to "ads(2)". Spaces around "  news " are
  // trimmed, an empty name falls back to "Rule providers" and then needs "(1)", "Ads" is free
  // because case counts, and 70 characters are cut to 64.
  for (const Case& k : std::vector<Case>{{"ads", "ads(2)"},
                                         {"  news ", "news"},
                                         {"", "Rule providers(1)"},
                                         {"Ads", "Ads"},
                                         {std::string(70, 'x'), std::string(64, 'x')}})
    EXPECT_EQ(uniqueProviderLabel(k.name, taken), k.label) << k.name;
  std::set<std::string> long64{std::string(64, 'x')};
  // The suffix has to fit within the 64 characters as well: "(1)" takes three, so the base is cut
  // to 61 and 61 + 3 = 64.
  EXPECT_EQ(uniqueProviderLabel(std::string(70, 'x'), long64), std::string(61, 'x') + "(1)");

  // The name is the last path segment without its query and its last extension. "b.c.yaml/" loses
  // the trailing slash and ".yaml" and keeps "b.c", a leading dot does not start an extension, and
  // a URL with no path gives an empty name.
  for (const auto& [url, name] : std::vector<std::pair<std::string, std::string>>{
           {"https://r.example/lists/reject.txt", "reject"},
           {"https://r.example/lists/reject.txt?token=1", "reject"},
           {"https://r.example/lists/.hidden", ".hidden"},
           {"https://r.example", ""},
           {"https://r.example/a/b.c.yaml/", "b.c"}})
    EXPECT_EQ(providerNameOfUrl(url), name) << url;

  EXPECT_EQ(providerLabelProblem("  ads ", taken), QStringLiteral("Name already exists"));
  EXPECT_EQ(providerLabelProblem("   ", taken), QStringLiteral("Name cannot be empty"));
  // With the third argument true an empty name is acceptable, which suits a form that can take the
  // name from the URL.
  EXPECT_EQ(providerLabelProblem("", taken, true), std::nullopt);
  EXPECT_EQ(providerLabelProblem("ADS", taken), std::nullopt);
  EXPECT_EQ(ui::NamedUrlForm::providerUrlProblem("ftp://r.example/a.txt"),
            QStringLiteral("Only remote providers are supported"));
  EXPECT_EQ(ui::NamedUrlForm::providerUrlProblem("   "), QStringLiteral("URL cannot be empty"));

  std::vector<std::string> made;
  // Nothing is taken beforehand, so the suffixes come from the batch itself: each label given out
  // counts as taken for the URLs after it.
  for (const ClashProvider& p :
       batchProviders({"https://a.example/list.txt", "https://b.example/list.txt",
                       "https://c.example/list.txt"},
                      {}))
    made.push_back(p.label);
  EXPECT_EQ(made, (std::vector<std::string>{"list", "list(1)", "list(2)"}));
}

TEST_F(RuleProvidersPage, EachKindOffersItsActionsAndATapLeadsToEditorOrPreview) {
  RuleProvidersViewModel vm(&c());
  idle();
  EXPECT_EQ(vm.list()->count(), 0);
  EXPECT_EQ(vm.list()->emptyText(), QStringLiteral("No Rule providers yet"));
  const ClashProvider remote = stored("remote", "https://r.example/remote.yaml");
  EXPECT_FALSE(vm.list()->offersSortMode());
  const ClashProvider local = stored("local");
  const ClashProvider compiled = stored("compiled", {}, RuleProviderFormat::mrs);
  const ClashProvider remoteMrs =
      stored("remoteMrs", "https://r.example/m.mrs", RuleProviderFormat::mrs);
  EXPECT_TRUE(vm.list()->offersSortMode());

  // Two facts decide the menu. A URL adds "Sync"; the mrs format adds "Preview", and a local
  // provider in another format gets "Edit". A remote yaml provider has neither of the last two,
  // though a tap still opens it read-only.
  EXPECT_EQ(menuOf(vm, remote), (QStringList{"Sync", "Options", "Delete"}));
  EXPECT_EQ(menuOf(vm, local), (QStringList{"Edit", "Options", "Delete"}));
  EXPECT_EQ(menuOf(vm, compiled), (QStringList{"Preview", "Options", "Delete"}));
  EXPECT_EQ(menuOf(vm, remoteMrs), (QStringList{"Preview", "Sync", "Options", "Delete"}));

  // stored() made just the row, so the file has to be written by hand before the tap can show its
  // text.
  std::filesystem::create_directories(local.path(*bench.paths).parent_path());
  std::ofstream(local.path(*bench.paths)) << "payload:\n  - DOMAIN,a.example\n";
  vm.tap(QString::number(local.id));
  // No idle() is needed here: the edit is recorded before tap() returns. The compiled set further
  // down does need one, since its text comes through a future.
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits.back().title, QStringLiteral("local"));
  EXPECT_EQ(edits.back().text, "payload:\n  - DOMAIN,a.example\n");
  EXPECT_TRUE(edits.back().titleEditable);
  EXPECT_TRUE(edits.back().onStore);

  vm.tap(QString::number(remote.id));
  // The remote set's content belongs to its URL, so the editor opens read-only and gets no store
  // callback.
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_TRUE(edits.back().readOnly);
  EXPECT_FALSE(edits.back().onStore);

  // A compiled set is shown as the core writes it out.
  vm.tap(QString::number(compiled.id));
  idle();
  ASSERT_EQ(edits.size(), 3u);
  EXPECT_TRUE(edits.back().readOnly);
  // This text exists nowhere but in the fake's dumpRuleSet, so a match shows that the dump was
  // displayed and not the raw file.
  EXPECT_EQ(edits.back().text, "dump of " + compiled.fileName());
}

TEST_F(RuleProvidersPage, ImportsFromAFileUnderAUniqueLabel) {
  RuleProvidersViewModel vm(&c());
  stored("ads");
  const auto file = bench.home / "ads.yaml";
  std::ofstream(file) << "payload:\n  - a.example\n";
  // The path is queued before the import starts, and the file chooser of the bench answers with
  // it. The file's stem "ads" is taken by the stored row, hence "ads(1)".
  bench.chosenFiles.push_back(file.string());
  vm.importFromFile();
  settle();
  EXPECT_EQ(labels(), (std::vector<std::string>{"ads", "ads(1)"}));
  // A single compile with an empty URL: the file's content was handed over, and nothing was
  // downloaded.
  EXPECT_EQ(ruleSets->compiles, std::vector<std::string>{""});

  const auto next = bench.home / "ads(1).txt";
  std::ofstream(next) << "a.example\n";
  bench.chosenFiles.push_back(next.string());
  vm.importFromFile();
  settle();
  // The stem "ads(1)" is taken, yet the result is "ads(2)" and not "ads(1)(1)": an existing
  // counter is replaced by the next free one.
  EXPECT_EQ(labels(), (std::vector<std::string>{"ads", "ads(1)", "ads(2)"}));

  // A cancelled chooser stores nothing.
  bench.chosenFiles.push_back(std::nullopt);
  vm.importFromFile();
  settle();
  EXPECT_EQ(labels().size(), 3u);
}

TEST_F(RuleProvidersPage, ImportsOneUrlOrABatchWithoutTheTakenOnes) {
  RuleProvidersViewModel vm(&c());
  stored("reject", "https://r.example/old/reject.txt");
  // The label is left empty, so it comes from the URL: "reject.txt?x=1" gives "reject", which is
  // taken and becomes "reject(1)".
  host->fill = [](ui::NamedUrlForm& form) {
    EXPECT_EQ(form.title(), QStringLiteral("Import from URL"));
    form.setUrl("https://r.example/new/reject.txt?x=1");
    return form.submit();
  };
  vm.importFromUrl();
  settle();
  EXPECT_EQ(labels(), (std::vector<std::string>{"reject", "reject(1)"}));
  // The query is dropped for the label alone; the download gets the URL exactly as typed.
  EXPECT_EQ(ruleSets->compiles.back(), "https://r.example/new/reject.txt?x=1");

  // A name the user gives that another provider has is refused by the form.
  host->fill = [](ui::NamedUrlForm& form) {
    form.setLabel("reject");
    form.setUrl("https://r.example/third.txt");
    EXPECT_FALSE(form.submit());
    EXPECT_EQ(form.errorText(), QStringLiteral("Name already exists"));
    // The form was not accepted, and take() then finishes the request, which the import sees as a
    // dismissal.
    return false;
  };
  vm.importFromUrl();
  settle();
  EXPECT_EQ(labels().size(), 2u);

  // The first line repeats the URL of the stored "reject" and is skipped. The other two both yield
  // "list", so the second becomes "list(1)".
  host->fill = [](ui::NamedUrlForm& form) {
    form.toggleBatch();
    form.setBatchText(
        "https://r.example/old/reject.txt\nhttps://a.example/list.txt\nhttps://b.example/list.txt");
    return form.submit();
  };
  vm.importFromUrl();
  settle();
  EXPECT_EQ(labels(), (std::vector<std::string>{"reject", "reject(1)", "list", "list(1)"}));
}

TEST_F(RuleProvidersPage, TheEditorsSaveAsksForANameAndRefusesATakenOne) {
  RuleProvidersViewModel vm(&c());
  stored("ads");
  vm.edit(std::nullopt);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits.back().title, QString());
  auto save = edits.back().onStore;

  // No title: the name dialog; cancelling stores nothing and keeps the editor open.
  std::optional<bool> closed;
  save("", "payload: []\n").then([&](const bool& b) { closed = b; }).ignore();
  idle();
  ASSERT_EQ(dialogs->shown.back().kind, RecordingDialogs::Kind::input);
  EXPECT_EQ(dialogs->shown.back().title, QStringLiteral("Save"));
  EXPECT_EQ(dialogs->shown.back().validator("ads"), QStringLiteral("Name already exists"));
  // Answering without a value stands for cancelling the dialog.
  dialogs->answer();
  idle();
  EXPECT_EQ(closed, false);
  EXPECT_EQ(labels(), std::vector<std::string>{"ads"});

  // A taken title is an alert.
  closed.reset();
  // The title is trimmed before it is compared, so the spaces do not get it past the check.
  save(" ads ", "payload: []\n").then([&](const bool& b) { closed = b; }).ignore();
  idle();
  EXPECT_EQ(closed, false);
  EXPECT_EQ(dialogs->alerts().back(), QStringLiteral("Tip: Name already exists"));

  closed.reset();
  save(" mine ", "payload: []\n").then([&](const bool& b) { closed = b; }).ignore();
  settle();
  EXPECT_EQ(closed, true);
  EXPECT_EQ(labels(), (std::vector<std::string>{"ads", "mine"}));

  // A store the core refuses keeps the editor open and is shown (in plain words, not the
  // core's).
  ruleSets->refusal = "line 1: not a rule set";
  closed.reset();
  // Counted beforehand, so that the check below shows the refused save raised exactly one message.
  const auto shown = bench.messenger.notifiers.size();
  save("broken", "%%%").then([&](const bool& b) { closed = b; }).ignore();
  settle();
  EXPECT_EQ(closed, false);
  EXPECT_EQ(labels().size(), 2u);
  EXPECT_EQ(bench.messenger.notifiers.size(), shown + 1);
}

TEST_F(RuleProvidersPage, OptionsRenameAndRepointAndDeleteAsks) {
  RuleProvidersViewModel vm(&c());
  const ClashProvider remote = stored("remote", "https://r.example/remote.yaml");
  const ClashProvider local = stored("local");

  // One pass through the form covers three submits. A refused submit leaves the form usable, so
  // the next values can be set on it; the last one trims " renamed " and also changes the URL.
  host->fill = [](ui::NamedUrlForm& form) {
    EXPECT_EQ(form.title(), QStringLiteral("Options"));
    EXPECT_EQ(form.label(), QStringLiteral("remote"));
    EXPECT_TRUE(form.labelRequired());
    form.setLabel(" ");
    EXPECT_FALSE(form.submit());
    EXPECT_EQ(form.errorText(), QStringLiteral("Name cannot be empty"));
    form.setLabel("local");
    EXPECT_FALSE(form.submit());
    EXPECT_EQ(form.errorText(), QStringLiteral("Name already exists"));
    form.setLabel(" renamed ");
    form.setUrl("https://r.example/other.yaml");
    return form.submit();
  };
  vm.options(remote);
  settle();
  // The renamed provider keeps its place ahead of "local", so the save updated the row and did not
  // add a new one.
  EXPECT_EQ(labels(), (std::vector<std::string>{"renamed", "local"}));
  EXPECT_EQ(ruleSets->compiles.back(), "https://r.example/other.yaml");

  // A local provider has only its name; its own name is accepted.
  vm.options(local);
  idle();
  ASSERT_EQ(dialogs->shown.back().kind, RecordingDialogs::Kind::input);
  // An empty string from the validator means that the name is fine. The provider's own label has
  // to be left out of the taken ones, or saving without a change would be refused.
  EXPECT_EQ(dialogs->shown.back().validator("local"), QString());
  EXPECT_EQ(dialogs->shown.back().validator("renamed"), QStringLiteral("Name already exists"));
  dialogs->answer(QStringLiteral("mine"));
  settle();
  EXPECT_EQ(labels(), (std::vector<std::string>{"renamed", "mine"}));

  vm.page().rows();
  const auto* list = c().read(clashProvidersProvider).valueOrNull();
  ASSERT_TRUE(list);
  // Read back from the list because `local` is a copy from before the rename, and the question
  // below must name "mine".
  const ClashProvider mine = list->back();
  vm.askDelete(mine);
  idle();
  ASSERT_EQ(dialogs->shown.back().kind, RecordingDialogs::Kind::ask);
  EXPECT_EQ(dialogs->shown.back().text,
            QStringLiteral("Are you sure you want to delete this mine?"));
  EXPECT_TRUE(dialogs->shown.back().destructive);
  dialogs->answer(false);
  idle();
  EXPECT_EQ(labels().size(), 2u);
  vm.askDelete(mine);
  idle();
  dialogs->answer(true);
  idle();
  EXPECT_EQ(labels(), std::vector<std::string>{"renamed"});
}

TEST_F(RuleProvidersPage, DeletingAProviderInUseNamesTheProfilesUsingIt) {
  RuleProvidersViewModel vm(&c());
  const ClashProvider ads = stored("ads");
  // Two profiles are needed to see the names joined by a comma. Each gets its own rule that refers
  // to the provider by its label "ads", not by its id.
  for (const auto& [id, label] :
       std::vector<std::pair<int64_t, std::string>>{{71, "Work"}, {72, "Home"}}) {
    Profile p;
    p.id = id;
    p.type = ProfileType::custom;
    p.label = label;
    p.autoUpdate = false;
    bench.putProfile(c(), p);
    idle();
    c().notifier(profileRulesProvider(id)).put(Rule::parse("RULE-SET,ads,DIRECT"));
  }
  idle();
  vm.askDelete(ads);
  idle();
  ASSERT_EQ(dialogs->shown.back().kind, RecordingDialogs::Kind::ask);
  const QString text = dialogs->shown.back().text;
  EXPECT_TRUE(text.startsWith("ads is still used by ")) << text.toStdString();
  // The order of the two profiles is left open; the test asks just for both names and a separator.
  EXPECT_TRUE(text.contains("Work") && text.contains("Home") && text.contains(", "))
      << text.toStdString();
  dialogs->answer();
  idle();
  EXPECT_EQ(labels(), std::vector<std::string>{"ads"});

  // The list page's delete asks the same for its selection.
  vm.list()->toggle(QString::number(ads.id));
  vm.list()->deleteSelected();
  idle();
  EXPECT_EQ(dialogs->shown.back().text, text);
  dialogs->answer(true);
  idle();
  EXPECT_TRUE(labels().empty());
}

// The sort mode is offered once a second provider comes, and told as it comes: a page that
// loads its list after it shows gets the scaffold's sort action too.
TEST_F(RuleProvidersPage, TheSortModeComesWithTheSecondProvider) {
  RuleProvidersViewModel vm(&c());
  idle();
  // Attached after the first idle(), so signals from loading the empty list are not counted.
  QSignalSpy told(vm.list(), &ui::ListPageModel::offersSortModeChanged);
  stored("a");
  EXPECT_FALSE(vm.list()->offersSortMode());
  // Going from no provider to one leaves the answer at false, and the signal is sent for a change
  // of the answer, not for each change of the list.
  EXPECT_EQ(told.count(), 0);
  stored("b");
  EXPECT_TRUE(vm.list()->offersSortMode());
  EXPECT_EQ(told.count(), 1);
  // Selecting takes it away, and a cleared selection brings it back.
  vm.list()->toggle(QString::number(c().read(clashProvidersProvider).valueOrNull()->front().id));
  idle();
  EXPECT_FALSE(vm.list()->offersSortMode());
  EXPECT_EQ(told.count(), 2);
}

TEST_F(RuleProvidersPage, ADragStoresTheNewOrder) {
  RuleProvidersViewModel vm(&c());
  stored("a");
  stored("b");
  stored("c");
  // The second index is the place the row ends up in after it was taken out: "a" moves from 0 to
  // 2, giving b, c, a. Read as "insert before 2" it would have given b, a, c.
  vm.list()->reorder(0, 2);
  idle();
  EXPECT_EQ(labels(), (std::vector<std::string>{"b", "c", "a"}));
}

}  // namespace
}  // namespace tw::test
