// The User-Agent, on-demand and filter pages' view models over the persisted settings: what
// they show, the dialogs' checks, what each add, edit, delete, choice and drag stores, the
// location permission's button, and the filter form's checks with the core's verdict.
#include <gtest/gtest.h>

#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/custom_profile/filter_check.h"
#include "providers/state/location/location_permissions.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "viewkit/texts_locale_feed.h"
#include "views/resources/filter_form.h"
#include "views/resources/filters_view_model.h"
#include "views/resources/on_demand_view_model.h"
#include "views/resources/user_agents_view_model.h"
#include "views/shared/view_requests.h"

namespace tw::test {
namespace {

using namespace resources;

// The desktop's permission: answers every request with `answer`, counted.
class FakePermission : public LocationPermissionSource {
 public:
  // What a plain check reports. A request overwrites it with `answer`, so later checks agree with
  // what the user last decided.
  WifiSsidPermission current = WifiSsidPermission::denied;
  WifiSsidPermission answer = WifiSsidPermission::denied;
  int requests = 0;
  async::Future<WifiSsidPermission> checkPermission() override {
    return async::makeReadyFuture(current);
  }
  async::Future<WifiSsidPermission> requestPermission() override {
    ++requests;
    current = answer;
    return async::makeReadyFuture(answer);
  }
};

// Holds the filter form open as its sheet would, closing with "saved" once it accepts.
class FilterHost : public views::ViewHost {
 public:
  // Both pointers turn null when their object is destroyed, so a test can assert on them before
  // use. Each new request replaces them.
  QPointer<FilterForm> form;
  QPointer<views::ViewRequest> request;
  bool shows(views::PageId page) const override { return page == views::PageId::FilterForm; }
  // Leaves the request open, so a test can type, submit and read errors step by step. It ends
  // through the form's accepted signal or through dismiss().
  void take(views::ViewRequest* r) override {
    form = qobject_cast<FilterForm*>(r->subject());
    ASSERT_NE(form, nullptr);
    request = r;
    // The request is the connection's context object: Qt drops the connection when it is
    // destroyed, so the lambda cannot run with a dangling `r`.
    QObject::connect(form, &FilterForm::accepted, r,
                     [r] { r->finish(QVariant(QStringLiteral("saved"))); });
  }
  // Finishes without a value, unlike the "saved" of an accepted form. Does nothing once the
  // request is gone.
  void dismiss() {
    if (request) request->finish();
  }
};

struct ListPages : ::testing::Test {
  ProfilesBench bench;
  std::shared_ptr<RecordingDialogs> dialogs = RecordingDialogs::make();
  std::shared_ptr<FakePermission> permission = std::make_shared<FakePermission>();
  // The core's verdict per expression; missing: accepted. Unset: the core cannot be asked.
  std::optional<std::map<std::string, std::string>> verdicts = std::map<std::string, std::string>{};
  // Every expression that reached the validator. Submits stopped by the form's own checks leave no
  // trace here.
  std::vector<std::string> checked;
  std::unique_ptr<ViewFixture> f;
  FilterHost host;
  state::Subscription keep;

  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    std::shared_ptr<LocationPermissionSource> source = permission;
    // Reads `verdicts` at the time of the call, so a test can change the core's answers while a
    // form is open.
    FilterValidator validator = [this](std::vector<std::string> filters) {
      for (const auto& f : filters) checked.push_back(f);
      // A failed future means that no verdict could be had, which is different from a verdict
      // against the expression.
      if (!verdicts)
        return async::makeFailedFuture<std::vector<std::string>>(
            std::make_exception_ptr(std::runtime_error("core not running")));
      std::vector<std::string> out;
      // One text for each filter, in the order given, with an empty text for an accepted one. With
      // "(" mapped to a complaint, {"(", "us"} gives {complaint, ""}.
      for (const auto& f : filters) out.push_back(verdicts->contains(f) ? verdicts->at(f) : "");
      return async::makeReadyFuture(out);
    };
    f = std::make_unique<ViewFixture>(bench.overrides(
        {RecordingDialogs::in(dialogs), locationPermissionSourceProvider.overrideWithValue(source),
         filterValidatorProvider.overrideWithValue(validator)}));
    // The callback is empty on purpose: the subscription alone is wanted, to keep configProvider
    // listened to for the whole test.
    keep = c().listen(configProvider, [](const Config*, const Config&) {});
    c().notifier(loadedLocaleProvider).setValue(std::string("en"));
    c().read(views::viewRequestsProvider)->addHost(&host);
    idle();
  }
  void TearDown() override {
    // Pending work runs out first, while the host and the container still exist. Then the host and
    // the subscription go, and the fixture that owns the container goes last, since c() reaches
    // through it.
    idle();
    c().read(views::viewRequestsProvider)->removeHost(&host);
    keep = {};
    f.reset();
  }
  state::Container& c() { return f->container(); }
  void idle() { f->scheduler().runUntilIdle(); }
  std::vector<std::string> userAgents() { return c().read(appSettingProvider).userAgents; }
  std::optional<std::string> choice() { return c().read(patchClashConfigProvider).globalUa; }
  // The list and the choice live in two different settings and are written separately, so a test
  // can set a choice that the list does not contain.
  void setUserAgents(std::vector<std::string> list, std::optional<std::string> ua) {
    c().notifier(appSettingProvider).update([&](AppSettingProps a) {
      a.userAgents = list;
      return a;
    });
    c().notifier(patchClashConfigProvider).update([&](PatchClashConfig p) {
      p.globalUa = ua;
      return p;
    });
    idle();
  }
  // Finds the role by its name, as QML would. A name the model lacks gives 0, which is
  // Qt::DisplayRole, so a misspelt role shows up as wrong texts and not as an error.
  static std::vector<std::string> texts(ui::ListPageModel* list, const char* role) {
    std::vector<std::string> out;
    QAbstractItemModel* m = list->rowsModel();
    const int r = m->roleNames().key(role);
    for (int i = 0; i < m->rowCount(); ++i)
      out.push_back(m->data(m->index(i, 0), r).toString().toStdString());
    return out;
  }
  // The same lookup for yes-or-no roles. A row without the data reads as false.
  static std::vector<bool> flags(ui::ListPageModel* list, const char* role) {
    std::vector<bool> out;
    QAbstractItemModel* m = list->rowsModel();
    const int r = m->roleNames().key(role);
    for (int i = 0; i < m->rowCount(); ++i) out.push_back(m->data(m->index(i, 0), r).toBool());
    return out;
  }
};

TEST(UserAgentRules, ShownTextsAndTheirChecks) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  // There is no fixture here to supply the texts, and the problems below are compared with their
  // English wording.
  ui::feedTextsFromGlobalState();
  // The second "a" is dropped, the first keeps its place, and the choice "c" is appended because
  // the list lacks it.
  EXPECT_EQ(shownUserAgents({"a", "b", "a"}, std::string("c")),
            (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(shownUserAgents({"a", "b"}, std::string("b")), (std::vector<std::string>{"a", "b"}));
  // The ends are trimmed and the line break inside is removed without leaving a space, so the two
  // halves join.
  EXPECT_EQ(normalizedUserAgent("  curl/8\r\n.1\t "), "curl/8.1");
  // 600 characters are cut to the limit of 512.
  EXPECT_EQ(normalizedUserAgent(QString(600, 'x')).size(), 512u);
  const std::vector<std::string> shown{"a", "b"};
  EXPECT_EQ(userAgentProblem("   ", shown, std::nullopt),
            QStringLiteral("User-Agent cannot be empty"));
  // Compared after trimming, so " b " collides with "b".
  EXPECT_EQ(userAgentProblem(" b ", shown, std::nullopt),
            QStringLiteral("User-Agent already exists"));
  // The third argument is the text being edited, which may keep its own value without counting as
  // a duplicate.
  EXPECT_EQ(userAgentProblem("b", shown, std::string("b")), std::nullopt);
}

TEST_F(ListPages, UserAgentsChooseAddEditDeleteAndMove) {
  setUserAgents({}, std::nullopt);
  UserAgentsViewModel vm(&c());
  idle();
  // "Default" is a row of the page and not a stored entry: the list is empty and one row is shown.
  // It is the chosen one while no choice is stored.
  EXPECT_EQ(texts(vm.list(), "text"), std::vector<std::string>{"Default"});
  EXPECT_EQ(flags(vm.list(), "chosen"), std::vector<bool>{true});
  EXPECT_FALSE(vm.list()->offersSortMode());

  // A choice the list lacks is shown last, checked, and joins the list at the next change.
  setUserAgents({"curl/8"}, std::string("Other/1"));
  EXPECT_EQ(texts(vm.list(), "text"), (std::vector<std::string>{"Default", "curl/8", "Other/1"}));
  EXPECT_EQ(flags(vm.list(), "chosen"), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(vm.list()->offersSortMode());

  vm.add();
  idle();
  ASSERT_EQ(dialogs->shown.back().kind, RecordingDialogs::Kind::input);
  EXPECT_EQ(dialogs->shown.back().title, QStringLiteral("Add"));
  dialogs->answer(QStringLiteral("  Mozilla/5.0\n(X11) "));
  idle();
  // The add stores the list as shown, which is how "Other/1" gets in before the new text. The
  // newline vanishes without a space between "5.0" and "(X11)".
  EXPECT_EQ(userAgents(), (std::vector<std::string>{"curl/8", "Other/1", "Mozilla/5.0(X11)"}));
  // Adding does not choose the new text.
  EXPECT_EQ(choice(), "Other/1");

  // Renaming the choice keeps it chosen; the same text changes nothing.
  vm.edit("Other/1");
  idle();
  dialogs->answer(QStringLiteral("Other/2"));
  idle();
  EXPECT_EQ(userAgents(), (std::vector<std::string>{"curl/8", "Other/2", "Mozilla/5.0(X11)"}));
  EXPECT_EQ(choice(), "Other/2");

  // User-Agent rows have the key "ua:" plus their text, which keeps one that reads "default" apart
  // from the Default row's key. edit and askDelete take the bare text.
  vm.tap(QStringLiteral("ua:curl/8"));
  idle();
  EXPECT_EQ(choice(), "curl/8");
  // The text to be deleted is also the current choice. Deleting it falls back to no choice at all,
  // not to a neighbour in the list.
  vm.askDelete("curl/8");
  idle();
  EXPECT_EQ(dialogs->shown.back().text,
            QStringLiteral("Are you sure you want to delete this User-Agent?"));
  dialogs->answer(true);
  idle();
  EXPECT_EQ(userAgents(), (std::vector<std::string>{"Other/2", "Mozilla/5.0(X11)"}));
  EXPECT_EQ(choice(), std::nullopt);

  // Rows count "Default" first: it stays there.
  vm.list()->reorder(2, 1);
  idle();
  // Row 2 is index 1 of the stored list, because Default takes row 0. Moving it to row 1 puts it
  // at index 0.
  EXPECT_EQ(userAgents(), (std::vector<std::string>{"Mozilla/5.0(X11)", "Other/2"}));
  // Row 0 belongs to Default, so a drop there changes nothing.
  vm.list()->reorder(1, 0);
  idle();
  EXPECT_EQ(userAgents(), (std::vector<std::string>{"Mozilla/5.0(X11)", "Other/2"}));
  EXPECT_EQ(texts(vm.list(), "text")[0], "Default");

  vm.tap(QStringLiteral("default"));
  idle();
  EXPECT_EQ(choice(), std::nullopt);
}

TEST(SsidRules, ChecksAndTheEditedOneMovesToTheEnd) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  ui::feedTextsFromGlobalState();
  const std::vector<std::string> list{"Home", "Lab"};
  EXPECT_EQ(ssidProblem("", list, std::nullopt), QStringLiteral("SSID cannot be empty"));
  EXPECT_EQ(ssidProblem("Lab", list, std::nullopt), QStringLiteral("SSID already exists"));
  EXPECT_EQ(ssidProblem("Lab", list, std::string("Lab")), std::nullopt);
  // Unlike a User-Agent, an SSID is compared as typed: " Lab " and "Lab" are two different names.
  EXPECT_EQ(ssidProblem(" Lab ", list, std::nullopt), std::nullopt);
  // "Home" is taken out and "Office" appended, so the edited entry loses its place. With nothing
  // being edited, the text is simply added, spaces included.
  EXPECT_EQ(ssidsWith(list, std::string("Home"), "Office"),
            (std::vector<std::string>{"Lab", "Office"}));
  EXPECT_EQ(ssidsWith(list, std::nullopt, " Cafe "),
            (std::vector<std::string>{"Home", "Lab", " Cafe "}));
}

TEST_F(ListPages, OnDemandEditsTheExcludedSsids) {
  OnDemandViewModel vm(&c());
  idle();
  // There is no fixed first row on this page, so an empty setting gives an empty list.
  EXPECT_EQ(vm.list()->count(), 0);
  vm.add();
  idle();
  EXPECT_EQ(dialogs->shown.back().title, QStringLiteral("Add SSID"));
  dialogs->answer(QStringLiteral(" Home "));
  idle();
  vm.add();
  idle();
  dialogs->answer(QStringLiteral("Lab"));
  idle();
  // The spaces around "Home" survive the dialog and the store.
  EXPECT_EQ(c().read(excludeSSIDsProvider), (std::vector<std::string>{" Home ", "Lab"}));

  // The row's key is the SSID itself, spaces and all. Tapping opens the edit dialog, where a
  // User-Agent row would be chosen.
  vm.tap(QStringLiteral(" Home "));
  idle();
  EXPECT_EQ(dialogs->shown.back().title, QStringLiteral("Edit SSID"));
  dialogs->answer(QStringLiteral("Office"));
  idle();
  EXPECT_EQ(c().read(excludeSSIDsProvider), (std::vector<std::string>{"Lab", "Office"}));

  // Rows and stored entries share the same index here, so row 1 to row 0 is a plain swap of the
  // two.
  vm.list()->reorder(1, 0);
  idle();
  EXPECT_EQ(c().read(excludeSSIDsProvider), (std::vector<std::string>{"Office", "Lab"}));

  // Deleting asks nothing and clears the selection.
  vm.list()->toggle(QStringLiteral("Lab"));
  EXPECT_TRUE(vm.list()->selecting());
  vm.list()->deleteSelected();
  idle();
  EXPECT_EQ(dialogs->openCount(), 0);
  EXPECT_EQ(c().read(excludeSSIDsProvider), std::vector<std::string>{"Office"});
  EXPECT_FALSE(vm.list()->selecting());
}

TEST_F(ListPages, TheAuthorizeButtonAsksOnlyWhenItMayAndGuidesOtherwise) {
  OnDemandViewModel vm(&c());
  idle();
  // The fake starts out denied, and nothing has been requested yet.
  EXPECT_FALSE(vm.granted());
  permission->answer = WifiSsidPermission::denied;
  vm.authorize();
  idle();
  EXPECT_EQ(permission->requests, 1);
  // The refusal is followed by a dialog that explains where to go, so the button never ends
  // without a visible result here.
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown.back().title, QStringLiteral("Location permission required"));
  EXPECT_EQ(dialogs->shown.back().confirm, QStringLiteral("Go"));
  dialogs->answer(true);

  // A plain refusal can be asked again, so the next press reaches the system a second time and
  // only then learns that the refusal is final.
  permission->answer = WifiSsidPermission::permanentlyDenied;
  vm.authorize();
  idle();
  EXPECT_EQ(permission->requests, 2);
  EXPECT_TRUE(dialogs->alerts().back().contains("Find and check Tarnwick in the list"));
  // Known to be refused for good: the guide without asking the system.
  vm.authorize();
  idle();
  EXPECT_EQ(permission->requests, 2);

  permission->answer = WifiSsidPermission::granted;
  // Put back by hand: while the state says permanentlyDenied, authorize does not ask, and the new
  // answer would never be fetched.
  c().notifier(locationPermissionsProvider).setValue(WifiSsidPermission::denied);
  vm.authorize();
  idle();
  EXPECT_TRUE(vm.granted());
  // Counted before the last press, to show that a granted permission leads neither to a
  // third-party prompt nor to another dialog: the requests stay at three.
  const auto shown = dialogs->shown.size();
  vm.authorize();
  idle();
  EXPECT_EQ(permission->requests, 3);
  EXPECT_EQ(dialogs->shown.size(), shown);
}

TEST(FilterFormRules, IssuesInTheirOrder) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  ui::feedTextsFromGlobalState();
  const std::set<std::string> taken{"HK"};
  struct Case {
    QString label, regex;
    // The core's complaint about the expression, absent when it has none.
    std::optional<QString> complaint;
    QString issue;  // empty: none
  };
  // The first row fails on both fields and reports the label, which fixes the order. " HK " is
  // trimmed before it is compared, while "hk" passes beside "HK" because labels differ by case.
  for (const Case& k : std::vector<Case>{{"", "", std::nullopt, "Label cannot be empty"},
                                         {" HK ", "x", std::nullopt, "Label already exists"},
                                         {"hk", "", std::nullopt, "Regex cannot be empty"},
                                         {"hk", "(", QStringLiteral("missing )"), "missing )"},
                                         {"hk", "(?i)hk", std::nullopt, ""}}) {
    const auto issue = FilterForm::issueOf(k.label, k.regex, taken, k.complaint);
    // No issue becomes a null QString, which Qt treats as equal to the empty text of the last row.
    // The label is printed to tell which row failed.
    EXPECT_EQ(issue ? issue->text : QString(), k.issue) << k.label.toStdString();
  }
}

TEST_F(ListPages, FiltersAreCheckedByTheCoreAndKeepTheirPlace) {
  c().notifier(appSettingProvider).update([](AppSettingProps a) {
    a.filters = {{"HK", "(?i)hk"}, {"JP", "(?i)jp"}};
    return a;
  });
  idle();
  FiltersViewModel vm(&c());
  idle();
  EXPECT_EQ(texts(vm.list(), "label"), (std::vector<std::string>{"HK", "JP"}));

  // Empty first, then the core's complaint, which typing clears; then accepted.
  (*verdicts)["("] = "missing closing )";
  vm.openForm(std::nullopt);
  idle();
  ASSERT_TRUE(host.form);
  // A raw copy for short calls, good only for this opening. It is read from the host again after
  // the next one.
  FilterForm* form = host.form;
  EXPECT_EQ(form->title(), QStringLiteral("Add"));
  // The label and regex checks answer inside submit(), so their errors can be read without idle().
  form->submit();
  EXPECT_EQ(form->errorText(), QStringLiteral("Label cannot be empty"));
  form->setLabel(" SG ");
  form->submit();
  EXPECT_EQ(form->errorText(), QStringLiteral("Regex cannot be empty"));
  form->setRegex("(");
  form->submit();
  // Both fields have text now, so the expression goes to the core and the form waits. The verdict
  // arrives with idle().
  EXPECT_TRUE(form->submitting());
  idle();
  // One entry after three submits: the first two were stopped by the form's own checks.
  EXPECT_EQ(checked, std::vector<std::string>{"("});
  EXPECT_EQ(form->errorText(), QStringLiteral("missing closing )"));
  EXPECT_TRUE(form->regexError());
  // Typing alone removes the complaint, before any new submit. The trailing space is there to be
  // trimmed, as are those around " SG ", so {"SG", "(?i)sg"} is stored.
  form->setRegex("(?i)sg ");
  EXPECT_EQ(form->errorText(), QString());
  form->submit();
  idle();
  EXPECT_EQ(c().read(appSettingProvider).filters.back(), (Filter{"SG", "(?i)sg"}));

  // Editing keeps the place and may keep the label; another filter's label is refused.
  vm.tap(QStringLiteral("HK"));
  idle();
  ASSERT_TRUE(host.form);
  form = host.form;
  EXPECT_EQ(form->title(), QStringLiteral("Edit"));
  // Taken by the second filter, so it is refused even though this form started from "HK".
  form->setLabel("JP");
  form->submit();
  EXPECT_EQ(form->errorText(), QStringLiteral("Label already exists"));
  form->setLabel("Hong Kong");
  form->submit();
  idle();
  // The renamed filter is still first, where an edited SSID would have moved to the end.
  EXPECT_EQ(texts(vm.list(), "label"), (std::vector<std::string>{"Hong Kong", "JP", "SG"}));

  // A sheet closed without saving changes nothing.
  vm.openForm(std::nullopt);
  idle();
  host.form->setLabel("NL");
  host.form->setRegex("nl");
  // Both fields were valid, so it is the missing submit, not a failed check, that keeps "NL" out.
  host.dismiss();
  idle();
  EXPECT_EQ(texts(vm.list(), "label").size(), 3u);

  // The core cannot be asked: the filter goes in unchecked.
  verdicts.reset();
  vm.openForm(std::nullopt);
  idle();
  host.form->setLabel("US");
  host.form->setRegex("us");
  host.form->submit();
  idle();
  // A failed check does not count as a refusal, so filters can still be saved while the core is
  // not running.
  EXPECT_EQ(texts(vm.list(), "label").back(), "US");

  vm.list()->search(QStringLiteral("(?i)jp"));
  EXPECT_EQ(texts(vm.list(), "label"), std::vector<std::string>{"JP"});
  // Cleared before selecting, because "US" is not among the rows while the search is on.
  vm.list()->search(QString());

  vm.list()->toggle(QStringLiteral("JP"));
  vm.list()->toggle(QStringLiteral("US"));
  vm.list()->deleteSelected();
  idle();
  // Filters ask before the selected ones go, whereas the SSID page deletes them straight away.
  EXPECT_EQ(dialogs->shown.back().text,
            QStringLiteral("Are you sure you want to delete the selected Filters?"));
  dialogs->answer(true);
  idle();
  EXPECT_EQ(texts(vm.list(), "label"), (std::vector<std::string>{"Hong Kong", "SG"}));
}

}  // namespace
}  // namespace tw::test
