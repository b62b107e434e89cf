// The custom profile page's view models over a real database on virtual time: leaving the page,
// the proxy-group list (selection, sort mode, delete with the names in use, copies) and the group
// editor (name input, held-back issues, refused and stored saves) with its member picker.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <filesystem>
#include <random>
#include <fstream>
#include <sys/stat.h>

#include "../views_profiles/bench_model_test.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "platform/async/promise.h"
#include "platform/state/errors.h"
#include "providers/custom_profile/editor_providers.h"
#include "providers/custom_profile/custom_profile_providers.h"
#include "providers/custom_profile/filter_check.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/database/rules_providers.h"
#include "support/recording_dialogs.h"
#include "support/recording_view_host.h"
#include "support/view_fixture.h"
#include "views/custom_profile/custom_profile_creator.h"
#include "views/custom_profile/custom_profile_view_model.h"
#include "views/custom_profile/group_editor_view_model.h"
#include "views/custom_profile/group_options_model.h"
#include "views/custom_profile/member_picker_model.h"
#include "views/custom_profile/proxy_groups_section_model.h"

namespace tw::test {
namespace {

using views::CustomProfileViewModel;
using views::GroupEditorViewModel;
using views::MemberPickerModel;
using views::OverviewRow;
using views::PageId;
using views::ProxyGroupsSectionModel;

// SetUp stores a custom profile under this id, and the helpers and view models below all work on
// it, so a test never has to create its own.
constexpr int64_t kProfile = 7;

// An empty proxies argument leaves g.proxies unset instead of storing an empty list, so group(2,
// "B", {}) is a group with no member source at all. The default of DIRECT gives a group that is
// valid without any other group.
ProxyGroup group(int64_t id, std::string name, std::vector<std::string> proxies = {"DIRECT"}) {
  ProxyGroup g;
  g.profileId = kProfile;
  g.id = id;
  g.name = std::move(name);
  if (!proxies.empty()) g.proxies = std::move(proxies);
  return g;
}

struct CustomModels : BenchModelTest {
  std::vector<state::Override> extra;  // more overrides, set before SetUp

  std::vector<state::Override> extraOverrides() override { return extra; }
  void SetUp() override {
    BenchModelTest::SetUp();
    // stored() is dereferenced in the tests without a null check, so the profile has to exist
    // before a test body runs.
    putProfile(kProfile, ProfileType::custom, "Built");
    idle();
  }
  // The groups are put one at a time in the given order, which is the order storedNames() later
  // reports, and a single idle() lets all the writes settle together.
  void putGroups(const std::vector<ProxyGroup>& groups) {
    for (const ProxyGroup& g : groups) c().notifier(proxyGroupsProvider(kProfile)).put(g);
    idle();
  }
  // A provider that has no value yet gives the same empty list as a profile without groups.
  // Callers therefore run idle() first, or a check for "nothing stored" would pass merely because
  // the store is still loading.
  std::vector<std::string> storedNames() {
    std::vector<std::string> out;
    auto value = c().read(proxyGroupsProvider(kProfile));
    if (const auto* list = value.valueOrNull())
      for (const ProxyGroup& g : *list) out.push_back(g.name);
    return out;
  }
  // The static vector keeps the profiles alive so that the returned pointer has something to point
  // into. The next call reassigns the vector, so use the pointer at once or copy the profile, as
  // the leaving test does before it edits one.
  const Profile* stored() {
    static std::vector<Profile> all;
    all = c().read(profilesProvider);
    return getProfile(all, kProfile);
  }
  static QStringList roleOf(QAbstractItemModel* m, const char* role, int roleId) {
    QStringList out;
    for (int i = 0; i < m->rowCount(); ++i) out << m->index(i, 0).data(roleId).toString();
    (void)role;
    return out;
  }
};

// Leaving stamps the profile only when its inputs changed while the page was open.
TEST_F(CustomModels, LeavingStampsOnlyAChangedProfile) {
  struct Case {
    const char* what;
    std::function<void(CustomProfileViewModel&)> act;
    bool stamped;
  };
  const std::vector<Case> cases{
      {"nothing", [](CustomProfileViewModel&) {}, false},
      {"a rename", [](CustomProfileViewModel& vm) { vm.rename("Renamed"); }, true},
      {"a new group", [this](CustomProfileViewModel&) { putGroups({group(11, "Fresh")}); }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    {
      Profile p = *stored();
      // A stamp left by the case before would make every later case look stamped, so each case
      // begins with none.
      p.lastUpdateDate.reset();
      c().notifier(profilesProvider).put(p);
      idle();
    }
    {
      // The view model is on the heap in its own block because its destruction is the act of
      // leaving the page. The stamp is read only after the block has closed and idle() has run,
      // while touched() is read with the page still open.
      auto vm = std::make_unique<CustomProfileViewModel>(&c());
      vm->setProfileId(QString::number(kProfile));
      idle();
      ASSERT_TRUE(vm->ready());
      EXPECT_EQ(vm->title(), stored()->realLabel().c_str());
      k.act(*vm);
      idle();
      EXPECT_EQ(vm->touched(), k.stamped);
    }
    idle();
    EXPECT_EQ(stored()->lastUpdateDate.has_value(), k.stamped);
  }
}

// A new custom profile is named by its kind, never shown by its bare id, and a second one gets
// a name of its own; its page is titled by that name.
TEST_F(CustomModels, ANewProfileIsNamedAndTitledByItsKind) {
  views::CustomProfileCreator creator(&c());
  std::vector<QString> created;
  QObject::connect(&creator, &views::CustomProfileCreator::created,
                   [&](const QString& id) { created.push_back(id); });
  creator.create();
  idle();
  creator.create();
  idle();
  ASSERT_EQ(created.size(), 2u);
  std::map<std::string, std::string> labels;
  // The created signal carries the id as text, so the labels are keyed by the decimal form of the
  // id. An id that is not in the map reads as an empty label, which fails the checks for "Custom"
  // below.
  for (const Profile& p : c().read(profilesProvider)) labels[std::to_string(p.id)] = p.label;
  const std::string first = labels[created[0].toStdString()];
  const std::string second = labels[created[1].toStdString()];
  EXPECT_EQ(first, "Custom");
  EXPECT_NE(second, first);
  EXPECT_NE(second.find("Custom"), std::string::npos) << second;
  CustomProfileViewModel vm(&c());
  vm.setProfileId(created[1]);
  idle();
  EXPECT_EQ(vm.title().toStdString(), second);
}

TEST_F(CustomModels, TheOverviewCountsTheGroupsWithProblems) {
  // A has the valid member DIRECT, so of the three groups only two count towards the banner.
  putGroups({group(1, "A"), group(2, "B", {}), group(3, "C", {"missing"})});
  CustomProfileViewModel vm(&c());
  vm.setProfileId(QString::number(kProfile));
  idle();
  // B has no member source, C names a proxy that does not exist.
  EXPECT_EQ(vm.banner(), "2 items have problems, and applying this profile may fail");
  // Every overview row's page is built: each is offered.
  RecordingViewHost host(c());
  EXPECT_EQ(vm.overviewModel().rowCount(), 4);
  // The rules, external resources, DNS and More pages and the runtime configuration each open
  // by id for this profile.
  ASSERT_TRUE(vm.overviewModel().find("rules"));
  EXPECT_TRUE(vm.overviewModel().find("rules")->openable);
  vm.openRow("rules");
  vm.openRuntime();
  EXPECT_TRUE(vm.overviewModel().find("providers")->openable);
  vm.openRow("providers");
  EXPECT_TRUE(vm.overviewModel().find("dns")->openable);
  vm.openRow("dns");
  vm.openRow("more");
  idle();
  // The host records pages in the order they were opened, so ProfilePreview, the page behind
  // openRuntime(), comes second, between the rules and the providers.
  ASSERT_EQ(host.pages(), (std::vector<PageId>{PageId::CustomRules, PageId::ProfilePreview,
                                               PageId::CustomProviders, PageId::ProfileDns,
                                               PageId::ProfileMore}));
  for (const auto& shown : host.shown) EXPECT_EQ(shown.args.profileId, QString::number(kProfile));
}

TEST_F(CustomModels, SelectionSortModeAndBack) {
  putGroups({group(1, "A")});
  ProxyGroupsSectionModel section(&c());
  section.setProfileId(QString::number(kProfile));
  idle();
  // A single group has no order to change. Two listed groups are enough for the sort action, as
  // the test that binds the section late shows.
  EXPECT_FALSE(section.sortOffered());
  putGroups({group(2, "B"), group(3, "C"), group(4, "D"), group(5, "E")});
  EXPECT_TRUE(section.sortOffered());
  section.toggleSorting();
  // This leaves one group, a count at which the sort action was not offered above, so the next
  // check passes only because sort mode is already on.
  c().notifier(proxyGroupsProvider(kProfile)).delAll({2, 3, 4, 5});
  idle();
  // Sort mode keeps its action while it is on.
  EXPECT_TRUE(section.sortOffered());
  // Sort mode is switched off and the four groups come back, since the steps below need ids 1 to
  // 5.
  section.toggleSorting();
  putGroups({group(2, "B"), group(3, "C"), group(4, "D"), group(5, "E")});

  // A tap opens the group's editor for this profile; the add action opens it empty.
  RecordingViewHost host(c());
  // Each call returns every key opened so far, not just the newest. An unchanged list after a tap
  // therefore proves that the tap opened no editor.
  const auto taps = [&host] {
    QStringList out;
    for (const auto& shown : host.shown) {
      EXPECT_EQ(shown.page, PageId::GroupEditor);
      EXPECT_EQ(shown.args.profileId, QString::number(kProfile));
      out << shown.args.key;
    }
    return out;
  };
  section.tap("1");
  EXPECT_EQ(taps(), QStringList{"1"});
  section.openEditor("");
  EXPECT_EQ(taps(), (QStringList{"1", ""}));
  section.toggle("2");
  section.toggle("3");
  EXPECT_TRUE(section.selecting());
  section.tap("4");  // toggles while selecting
  EXPECT_EQ(taps(), (QStringList{"1", ""}));
  EXPECT_EQ(section.effectiveSelection(), (std::set<int64_t>{2, 3, 4}));
  // With 2, 3 and 4 of five groups selected, the first call fills the selection up to all five.
  // The second finds everything selected and clears it.
  section.selectAll();
  EXPECT_EQ(section.effectiveSelection().size(), 5u);
  section.selectAll();
  EXPECT_TRUE(section.effectiveSelection().empty());

  // A group deleted elsewhere stops counting.
  section.toggle("5");
  // Group 5 is the only one selected, so its deletion must also end the selecting state without
  // another tap.
  c().notifier(proxyGroupsProvider(kProfile)).delAll({5});
  idle();
  EXPECT_FALSE(section.selecting());

  section.toggle("2");
  section.toggleSorting();
  EXPECT_TRUE(section.holdsBack());
  // One back leaves both the selection and sort mode and returns true because it had something to
  // undo. With neither left, the second back returns false.
  EXPECT_TRUE(section.back());
  EXPECT_FALSE(section.selecting());
  EXPECT_FALSE(section.sorting());
  EXPECT_FALSE(section.back());
}

// The page's binding sets the profile while the section is built, before it has a container:
// the groups list once it runs on one.
TEST_F(CustomModels, AProfileSetBeforeTheSectionIsBoundListsItsGroupsOnceBound) {
  putGroups({group(1, "A"), group(2, "B")});
  ProxyGroupsSectionModel section;
  // Setting the property by name takes the same route through the Qt property system as a binding
  // does. The section has no container here, so the setter may only keep the id and must not try
  // to read the groups.
  EXPECT_NO_THROW(section.setProperty("profileId", QString::number(kProfile)));
  EXPECT_EQ(section.state(), ProxyGroupsSectionModel::State::Loading);
  // Binding to the container has to pick up the id that was set earlier, because nothing sets it a
  // second time.
  section.runOn(c());
  idle();
  EXPECT_EQ(section.profileId(), QString::number(kProfile));
  EXPECT_EQ(section.state(), ProxyGroupsSectionModel::State::Listed);
  EXPECT_EQ(section.rows()->rowCount(), 2);
  EXPECT_TRUE(section.sortOffered());
}

TEST_F(CustomModels, DeletingAsksWithTheNamesStillInUse) {
  // The text is the whole question expected for the act, and left holds the names that remain once
  // the answer is yes.
  struct Case {
    const char* what;
    std::function<void(ProxyGroupsSectionModel&)> act;
    QString text;
    std::vector<std::string> left;
  };
  const std::vector<Case> cases{
      {"a group another lists",
       [](ProxyGroupsSectionModel& s) { s.deleteOne("2"); },
       "Inner is still named by rules, proxy groups, dialer proxies, DNS or NTP in this profile, "
       "which stop working once it is deleted. Are you sure you want to delete it?",
       {"Outer", "Spare"}},
      {"one nothing names",
       [](ProxyGroupsSectionModel& s) { s.deleteOne("3"); },
       "Are you sure you want to delete this proxy group?",
       {"Outer", "Inner"}},
      {"a selection nothing names",
       [](ProxyGroupsSectionModel& s) {
         s.toggle("1");
         s.toggle("3");
         s.deleteSelected();
       },
       "Are you sure you want to delete the selected Proxy group?",
       {"Inner"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c().notifier(proxyGroupsProvider(kProfile)).delAll({1, 2, 3});
    idle();
    // Outer has Inner as its member, so only id 2 is named by another group. Outer names a member
    // but nothing names Outer, so deleting it together with Spare asks the plain question.
    putGroups({group(1, "Outer", {"Inner"}), group(2, "Inner"), group(3, "Spare")});
    // The refusal runs first because it leaves all three groups in place for the second pass.
    // After a yes, the groups would have to be put back before another pass could run.
    for (const bool confirm : {false, true}) {
      // A new section for each pass starts with nothing selected. If the refused pass left its
      // selection behind in a shared section, the toggles of the third case would take 1 and 3 out
      // again.
      ProxyGroupsSectionModel section(&c());
      section.setProfileId(QString::number(kProfile));
      idle();
      // The recorder keeps dialogs from earlier passes, and the check below expects exactly one
      // text.
      dialogs->shown.clear();
      k.act(section);
      idle();
      EXPECT_EQ(dialogs->texts(), QStringList{k.text});
      ASSERT_EQ(dialogs->openCount(), 1);
      EXPECT_EQ(dialogs->shown.back().confirm, "Delete");
      EXPECT_TRUE(dialogs->shown.back().destructive);
      EXPECT_EQ(storedNames(), (std::vector<std::string>{"Outer", "Inner", "Spare"}))
          << "nothing goes before the answer";
      dialogs->answer(confirm);
      idle();
      const std::vector<std::string> all{"Outer", "Inner", "Spare"};
      EXPECT_EQ(storedNames(), confirm ? k.left : all);
    }
  }
}

TEST_F(CustomModels, ACopyGoesRightAfterItsGroupUnderAFreeName) {
  CustomProxy proxy;
  proxy.id = 90;
  // The proxy takes the name X-01 without being a group. The copy's name has to be free among the
  // custom proxies too, not only among the groups.
  proxy.definition = Json{{"name", "X-01"}, {"type", "direct"}};
  c().notifier(customProxiesProvider).put(proxy);
  putGroups({group(1, "X"), group(2, "Y")});
  ProxyGroupsSectionModel section(&c());
  section.setProfileId(QString::number(kProfile));
  idle();
  section.duplicate("1");
  idle();
  // X-01 belongs to the proxy, so the first copy becomes X-02 and sits between X and Y.
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"X", "X-02", "Y"}));
  section.duplicate("1");
  idle();
  // X-02 is now taken as well, so the second copy becomes X-03. It goes directly after X and
  // pushes the earlier copy one place down.
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"X", "X-03", "X-02", "Y"}));
}

TEST_F(CustomModels, TheNameFieldDropsCommasAndKeeps64Characters) {
  struct Case {
    QString typed;
    QString kept;
  };
  const QString eighty(80, QChar('a'));
  const std::vector<Case> cases{
      {"HK, fast", "HK fast"}, {",,,", ""}, {eighty, eighty.left(64)}, {"Auto", "Auto"}};
  // Only the commas go: "HK, fast" keeps its space and becomes "HK fast". A name made of commas
  // alone ends up empty, and 80 letters are cut to the first 64.
  for (const Case& k : cases) EXPECT_EQ(GroupEditorViewModel::policyName(k.typed), k.kept);
}

// An open editor together with what it reports: the count of its saved signals and the dialogs it
// raised. An empty groupId opens it for a new group.
struct EditorRun {
  GroupEditorViewModel vm;
  std::shared_ptr<RecordingDialogs> dialogs;
  int saved = 0;
  QStringList alerts() const { return dialogs->alerts(); }
  // Creating a run clears the recorder that belongs to the container, so a test has to check
  // earlier dialogs before it makes a second run.
  explicit EditorRun(state::Container& c, const QString& groupId = {})
      : vm(&c), dialogs(RecordingDialogs::of(c)) {
    // Only this editor's dialogs count.
    dialogs->shown.clear();
    vm.setProperty("groupId", groupId);
    QObject::connect(&vm, &GroupEditorViewModel::saved, [this] { ++saved; });
    vm.setProfileId(QString::number(kProfile));
  }
};

// The editor's "Add nodes" opens the node picker by id over this editor, which the picker adds to.
TEST_F(CustomModels, TheEditorOpensItsNodePickerOverItself) {
  putGroups({group(1, "Outer")});
  EditorRun run(c(), "1");
  idle();
  RecordingViewHost host(c(), {PageId::GroupNodePicker});
  run.vm.openNodePicker();
  ASSERT_EQ(host.pages(), std::vector<PageId>{PageId::GroupNodePicker});
  // The page receives the address of the live editor and not an id or a copy, so what the picker
  // adds lands in the unsaved group.
  EXPECT_EQ(host.shown[0].args.model, &run.vm);
}

// The editor's delete asks the same question as the list: No keeps the group and the editor,
// Yes deletes it and closes the editor; a new group offers no delete at all.
TEST_F(CustomModels, TheEditorDeletesItsGroupOnlyOnYes) {
  struct Case {
    const char* what;
    const char* group;
    // An invalid QVariant is a dialog closed without an answer. It has to count as a no: the group
    // stays and deleted is not emitted.
    QVariant answer;
    QStringList asked;
    std::vector<std::string> left;
    int deleted;
  };
  const QString inUse =
      "Inner is still named by rules, proxy groups, dialer proxies, DNS or NTP in this profile, "
      "which stop working once it is deleted. Are you sure you want to delete it?";
  const QString plain = "Are you sure you want to delete this proxy group?";
  const std::vector<Case> cases{
      {"in use, no", "2", false, {inUse}, {"Outer", "Inner", "Spare"}, 0},
      {"in use, dismissed", "2", QVariant(), {inUse}, {"Outer", "Inner", "Spare"}, 0},
      {"in use, yes", "2", true, {inUse}, {"Outer", "Spare"}, 1},
      {"unused, yes", "3", true, {plain}, {"Outer", "Inner"}, 1},
      {"new", "", true, {}, {"Outer", "Inner", "Spare"}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c().notifier(proxyGroupsProvider(kProfile)).delAll({1, 2, 3});
    idle();
    putGroups({group(1, "Outer", {"Inner"}), group(2, "Inner"), group(3, "Spare")});
    dialogs->shown.clear();
    EditorRun run(c(), k.group);
    int deleted = 0;
    QObject::connect(&run.vm, &GroupEditorViewModel::deleted, [&] { ++deleted; });
    idle();
    run.vm.askDelete();
    idle();
    EXPECT_EQ(dialogs->texts(), k.asked);
    // The new group raises no dialog, so there is nothing to answer. In the other cases the names
    // are checked once more while the question is open, to show that nothing is deleted before the
    // answer.
    if (dialogs->openCount() > 0) {
      EXPECT_EQ(storedNames(), (std::vector<std::string>{"Outer", "Inner", "Spare"}));
      dialogs->answer(k.answer);
      idle();
    }
    EXPECT_EQ(storedNames(), k.left);
    EXPECT_EQ(deleted, k.deleted);
  }
}

TEST_F(CustomModels, ANewGroupHoldsBackBlankIssuesUntilTheFirstSave) {
  EditorRun run(c());
  idle();
  EXPECT_TRUE(run.vm.isNew());
  EXPECT_EQ(run.vm.title(), "Add proxy group");
  // The blank name and the missing members are already wrong here but stay unreported until a save
  // is tried. Other problems are not held back: a reserved name in a new group is flagged at once,
  // as the test of reserved names checks.
  EXPECT_EQ(run.vm.issues(), "");
  EXPECT_FALSE(run.vm.nameInvalid());
  run.vm.save();
  idle();
  // Two issues are joined as bulleted lines, whereas a single issue stands alone without a bullet,
  // as the later checks on one issue show. The alert and issues() share this text, and the alert
  // only puts "Can't save: " in front.
  const QString both =
      "• The name is empty\n• No proxies or proxy providers are selected, so the core rejects "
      "this group";
  EXPECT_EQ(run.alerts(), QStringList{"Can't save: " + both});
  EXPECT_EQ(run.vm.issues(), both);
  EXPECT_TRUE(run.vm.nameInvalid());
  EXPECT_EQ(run.saved, 0);
  EXPECT_TRUE(storedNames().empty());
}

// The edited group lives in the editor scope's proxyGroupProvider: a page running in that scope
// writes it and the editor shows the change; the page's own container holds no such group.
TEST_F(CustomModels, TheEditedGroupIsHeldInTheEditorsScope) {
  putGroups({group(1, "Outer", {"DIRECT"})});
  EditorRun run(c(), "1");
  idle();
  ASSERT_TRUE(run.vm.scope());
  state::Container& scope = run.vm.scope()->container();
  EXPECT_EQ(scope.read(proxyGroupProvider).name, "Outer");
  // The provider has no value of its own and is readable only where a scope overrides it. Reading
  // it from the page's container throws instead of returning an empty group, so code outside the
  // editor's scope cannot work on the wrong group unnoticed.
  EXPECT_THROW(c().read(proxyGroupProvider), state::MissingOverrideError);

  run.vm.setName("Renamed");
  EXPECT_EQ(scope.read(proxyGroupProvider).name, "Renamed");
  const int rows = run.vm.memberModel().rowCount();
  // This copy is read after setName(), so it carries the name "Renamed". A copy taken earlier
  // would write the old name back, and the final check on the stored names would fail.
  ProxyGroup elsewhere = scope.read(proxyGroupProvider);
  elsewhere.proxies = std::vector<std::string>{"DIRECT", "REJECT"};
  // No idle() follows before the rows are counted, so the editor has to take over the change
  // within this call.
  scope.notifier(proxyGroupProvider).setValue(elsewhere);
  EXPECT_EQ(run.vm.memberModel().rowCount(), rows + 1) << "a write in the scope shows at once";
  EXPECT_EQ(run.vm.copy()->proxies->size(), 2u);
  EXPECT_EQ(storedNames(), std::vector<std::string>{"Outer"}) << "only a save stores it";
  run.vm.save();
  idle();
  EXPECT_EQ(storedNames(), std::vector<std::string>{"Renamed"});
}

TEST_F(CustomModels, ReservedNamesAreMatchedExactly) {
  struct Case {
    QString name;
    bool saves;
  };
  for (const Case& k : std::vector<Case>{
           {"REJECT", false}, {"reject", true}, {"PASS-RULE", false}, {"Pass-rule", true}}) {
    SCOPED_TRACE(k.name.toStdString());
    // Two of the cases store their group, and each case expects its own name to be the only one
    // stored.
    c().notifier(proxyGroupsProvider(kProfile)).setAll({});
    idle();
    EditorRun run(c());
    idle();
    run.vm.setName(k.name);
    // This group only lends its member list. With DIRECT as a member the edited group has no
    // missing-member issue, so the name alone decides whether the save goes through.
    auto picked = group(0, "", {"DIRECT"});
    ProxyGroup next = *run.vm.copy();
    next.proxies = picked.proxies;
    run.vm.replace(next);
    // Upper-case REJECT is reserved while lower-case reject is an ordinary name, so the comparison
    // must not fold case. The verdict is there before any save is tried.
    EXPECT_EQ(run.vm.nameInvalid(), !k.saves);
    run.vm.save();
    idle();
    EXPECT_EQ(run.saved, k.saves ? 1 : 0);
    const QStringList refused{"Can't save: " + k.name +
                              " is a built-in policy name and cannot be used here"};
    EXPECT_EQ(run.alerts(), k.saves ? QStringList{} : refused);
    const std::vector<std::string> kept{k.name.toStdString()};
    EXPECT_EQ(storedNames(), k.saves ? kept : std::vector<std::string>{});
  }
}

TEST_F(CustomModels, AStoredGroupShowsEverythingAndSavesInPlace) {
  putGroups({group(1, "A"), group(2, "B")});
  EditorRun run(c(), "2");
  idle();
  EXPECT_FALSE(run.vm.isNew());
  EXPECT_EQ(run.vm.title(), "Edit proxy group");
  run.vm.setName("A");
  // The name belongs to group 1. A stored group reports its issues from the start, including a
  // blank name, with no failed save needed first.
  EXPECT_EQ(run.vm.issues(), "The name A is already used by another proxy or proxy group");
  run.vm.save();
  idle();
  EXPECT_EQ(run.saved, 0);
  run.vm.setName("");
  EXPECT_EQ(run.vm.issues(), "The name is empty");
  run.vm.setName("Renamed");
  run.vm.setType("URLTest");
  run.vm.setIcon("https://icons.example/b.png");
  run.vm.save();
  idle();
  EXPECT_EQ(run.saved, 1);
  // The renamed group stays second, so the save replaced the entry with the same id and did not
  // append a new one.
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"A", "Renamed"}));
  // The value is kept in a local because b refers to a group inside it. Calling valueOrNull() on a
  // temporary would leave b dangling.
  auto value = c().read(proxyGroupsProvider(kProfile));
  const ProxyGroup& b = value.valueOrNull()->back();
  EXPECT_EQ(b.type, GroupType::URLTest);
  EXPECT_EQ(b.icon, std::optional<std::string>("https://icons.example/b.png"));
}

TEST_F(CustomModels, ThePickerAddsToTheEditorsCopyAndJudgesAgainstTheOrigin) {
  putGroups({group(1, "Inner", {"DIRECT"})});
  EditorRun run(c());
  idle();
  run.vm.setName("Outer");
  MemberPickerModel picker;
  picker.setEditor(&run.vm);
  const auto& entries = picker.entryModel();
  ASSERT_TRUE(entries.find("proxy:Inner"));
  ASSERT_TRUE(entries.find("proxy:DIRECT"));
  // A picker key is the member kind, a colon and the name. New picks join the group in the order
  // they are tapped, giving DIRECT and then Inner, and a second tap on DIRECT takes out that
  // member alone.
  picker.toggle("proxy:DIRECT");
  picker.toggle("proxy:Inner");
  EXPECT_EQ(run.vm.copy()->proxies, (std::vector<std::string>{"DIRECT", "Inner"}));
  // Still listed, now ticked: presence is judged against the group as the picker found it.
  ASSERT_TRUE(entries.find("proxy:DIRECT"));
  EXPECT_TRUE(entries.find("proxy:DIRECT")->selected);
  picker.toggle("proxy:DIRECT");
  EXPECT_EQ(run.vm.copy()->proxies, (std::vector<std::string>{"Inner"}));
  QAbstractItemModel* members = run.vm.members();
  // Only Inner is left after the second tap on DIRECT, and the editor's rows show that before
  // anything is saved.
  ASSERT_EQ(members->rowCount(), 1);
  run.vm.save();
  idle();
  EXPECT_EQ(run.saved, 1);
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Inner", "Outer"}));
}

// The saved filters of the settings reach the picker and the member rows: a two-part pattern
// adds both parts at once and ticks every entry of that pattern; the rows take the saved label.
TEST_F(CustomModels, ThePickerOffersTheSavedFiltersAndTheRowsTakeTheirLabels) {
  c().notifier(appSettingProvider).update([](AppSettingProps p) {
    // The backtick separates the parts of a pattern, so the first two filters are the same
    // two-part pattern under different labels. JP has a single part.
    p.filters = {{"Hong Kong", "HK`港"}, {"Twice", "HK`港"}, {"Japan", "JP"}};
    return p;
  });
  putGroups({group(1, "Inner", {"DIRECT"})});
  EditorRun run(c());
  idle();
  run.vm.setName("Outer");
  MemberPickerModel picker;
  picker.setEditor(&run.vm);
  const auto& entries = picker.entryModel();
  ASSERT_TRUE(entries.find("filter:HK`港"));
  // Both saved filters would have the key "filter:HK`港". The second gets #1 added so that each
  // entry can be found and tapped on its own.
  ASSERT_TRUE(entries.find("filter:HK`港#1"));
  // A saved filter is offered as an exclusion as well as a filter, and the prefix of the key tells
  // the two apart.
  ASSERT_TRUE(entries.find("excludeFilter:JP"));
  EXPECT_EQ(entries.find("filter:HK`港")->title, "Hong Kong");
  EXPECT_EQ(entries.find("filter:HK`港")->category, "Filters");
  picker.toggle("filter:HK`港");
  EXPECT_EQ(run.vm.copy()->filter, std::optional<std::string>("HK`港"));
  EXPECT_TRUE(entries.find("filter:HK`港")->selected);
  EXPECT_TRUE(entries.find("filter:HK`港#1")->selected);  // the same member
  picker.toggle("excludeFilter:JP");
  EXPECT_EQ(run.vm.copy()->excludeFilter, std::optional<std::string>("JP"));
  QAbstractItemModel* members = run.vm.members();
  std::vector<std::string> titles;
  const int title = members->roleNames().key("title");
  for (int i = 0; i < members->rowCount(); ++i)
    titles.push_back(members->data(members->index(i, 0), title).toString().toStdString());
  // Each part of the pattern gets a row of its own. "Hong Kong" labels the whole pattern and
  // neither part equals it, so HK and 港 show as they are, while JP matches a saved pattern exactly
  // and shows as Japan.
  EXPECT_EQ(titles, (std::vector<std::string>{"HK", "港", "Japan"}));
  picker.toggle("filter:HK`港#1");  // taken back through the other entry
  // Removing the last part unsets the field; it does not leave an empty pattern behind.
  EXPECT_FALSE(run.vm.copy()->filter.has_value());
  EXPECT_FALSE(entries.find("filter:HK`港")->selected);
}

// A tap changes one member: one row in or out of the members and one picker entry ticked, no
// reset of either list; the issues read when the editor announces the change are those a fresh
// editor finds on the same group once stored (the loop the tap closes included).
TEST_F(CustomModels, APickerTapChangesOneRowAndShowsTheIssuesOfAFreshEditor) {
  // Inner already lists Outer, so adding Inner to Outer closes a loop. Gone exists nowhere, so the
  // group has an issue before the tap too, and the text has to change from one non-empty value to
  // another.
  putGroups({group(1, "Inner", {"Outer"}), group(2, "Outer", {"DIRECT", "Gone"})});
  EditorRun run(c(), "2");
  idle();
  MemberPickerModel picker;
  picker.setEditor(&run.vm);
  const QString before = run.vm.issues();  // read between changes: must not linger
  QAbstractItemModel* members = run.vm.members();
  QAbstractItemModel* entries = picker.entries();
  // The spies are attached after the editor and the picker have loaded, so they count only what
  // the one tap causes.
  QSignalSpy inserted(members, &QAbstractItemModel::rowsInserted);
  QSignalSpy memberData(members, &QAbstractItemModel::dataChanged);
  QSignalSpy memberReset(members, &QAbstractItemModel::modelReset);
  QSignalSpy entryData(entries, &QAbstractItemModel::dataChanged);
  QSignalSpy entryReset(entries, &QAbstractItemModel::modelReset);
  QString announced;
  // The issues are read inside the signal handler on purpose. A text cached before the tap and
  // refreshed only after the signal would show up here as the old one.
  QObject::connect(&run.vm, &GroupEditorViewModel::changed, [&] { announced = run.vm.issues(); });
  picker.toggle("proxy:Inner");
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_EQ(memberData.count(), 0);
  EXPECT_EQ(memberReset.count(), 0);
  // The lines below read the first recorded signal, so the test has to stop here if there is none.
  ASSERT_EQ(entryData.count(), 1);
  const auto first = entryData.at(0).at(0).value<QModelIndex>();
  // The two arguments are the top-left and bottom-right of the changed range. Equal indexes mean
  // that exactly one row was announced.
  EXPECT_EQ(first, entryData.at(0).at(1).value<QModelIndex>());
  EXPECT_EQ(picker.entryModel().at(first.row()).key, "proxy:Inner");
  EXPECT_EQ(entryReset.count(), 0);
  EXPECT_NE(announced, before);
  EXPECT_EQ(announced, run.vm.issues());
  const bool nameInvalid = run.vm.nameInvalid();

  // The copy is put straight into the store, past save() and its checks, so that a group with
  // issues can be opened again by a second editor.
  c().notifier(proxyGroupsProvider(kProfile)).put(*run.vm.copy());
  idle();
  EditorRun fresh(c(), "2");
  idle();
  ASSERT_EQ(fresh.vm.copy()->proxies, run.vm.copy()->proxies);
  EXPECT_EQ(fresh.vm.issues(), announced);
  EXPECT_EQ(fresh.vm.nameInvalid(), nameInvalid);
  EXPECT_TRUE(announced.contains("Gone")) << announced.toStdString();
}

// Taps change the copy in place, without a copy of the group: after every tap the copy is the
// origin with the picks as withPicked makes it, and the rows are those of a whole rebuild, for
// groups whose providers, places or layout stop the in-place road too, and with edits between
// the taps that the picker did not make.
TEST_F(CustomModels, PickerTapsInPlaceLeaveTheCopyAndRowsOfAWholePick) {
  putGroups({group(1, "Other", {"DIRECT"})});
  // The seed is fixed and the range comes from a plain modulo. The standard fixes the sequence of
  // mt19937 but not the output of its distributions, so this gives the same rounds with every
  // standard library.
  std::mt19937 random(20261228);
  // Returns a number from 0 to n - 1. A zero n would divide by zero, which is why the offered list
  // is asserted to be non-empty before anything is picked from it.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto l10n = currentAppLocalizations();
  int inPlace = 0;
  for (int round = 0; round < 40; ++round) {
    ProxyGroup g = group(2, "Edited", {});
    std::vector<std::string> proxies;
    // The count is 0 to 3 and the names run downwards, so a 3 gives m3, m2, m1. A 0 leaves the
    // proxies unset.
    for (int k = pick(4); k > 0; --k) proxies.push_back("m" + std::to_string(k));
    if (!proxies.empty()) g.proxies = proxies;
    if (pick(3) == 0) {
      g.use = std::vector<std::string>{"sub"};
      if (pick(2)) g.usePosition = OrderedMap<int64_t>{{"sub", 0}};
    }
    if (pick(3) == 0) g.memberLayout = std::vector<std::string>{"filter", "proxy"};
    if (pick(2)) g.filter = "HK";
    putGroups({g});
    EditorRun run(c(), "2");
    idle();
    MemberPickerModel picker;
    picker.setEditor(&run.vm);
    // Taken by value before the first tap, because every expected group below is built from this
    // state and not from the current copy.
    const ProxyGroup origin = *run.vm.copy();
    std::vector<std::string> offered;
    for (const auto& e : picker.entryModel().rows())
      if (e.kind == "proxy") offered.push_back(e.key);
    ASSERT_FALSE(offered.empty());
    std::vector<Member> selection;
    for (int step = 0; step < 12; ++step) {
      if (pick(8) == 0 && run.vm.memberModel().rowCount() > 0) {
        run.vm.removeMember(0);  // not the picker's: its next tap makes the whole pick
        continue;
      }
      const std::string key = offered[static_cast<size_t>(pick(static_cast<int>(offered.size())))];
      // The first six characters are "proxy:", so "proxy:DIRECT" gives the member DIRECT.
      const Member m{MemberKind::proxy, key.substr(6)};
      picker.toggle(QString::fromStdString(key));
      // The selection mirrors what the picker should hold: a second tap on a key takes it out, and
      // the other picks keep their order.
      if (auto it = std::find(selection.begin(), selection.end(), m); it != selection.end())
        selection.erase(it);
      else
        selection.push_back(m);
      // The expected group starts from the origin and the picks alone. A member removed by hand is
      // not recorded in the selection, so it is expected back after the next tap.
      const ProxyGroup want = views::withPicked(origin, selection);
      ASSERT_EQ(*run.vm.copy(), want) << "round " << round << " step " << step;
      ASSERT_EQ(run.vm.memberModel().rows(),
                views::memberRowsOf(membersOf(want), run.vm.facts(), *l10n))
          << "round " << round << " step " << step;
      inPlace += !want.usePosition && !want.memberLayout;
    }
  }
  // There are at most 40 times 12, or 480, taps. The lower bound makes the test fail if the random
  // groups nearly always had positions or a layout, since the in-place road would then hardly be
  // exercised.
  EXPECT_GT(inPlace, 100);
}

TEST_F(CustomModels, AQuickEditMergesItsTextOrAsksToDropIt) {
  putGroups({group(1, "A", {"DIRECT"})});
  EditorRun run(c(), "1");
  idle();
  // This is the text as the quick edit opened it. Passing it back unchanged closes the edit
  // without a question.
  const std::string start = run.vm.copy()->definitionYaml();
  struct Case {
    const char* what;
    std::string text;
    bool answer;
    bool closes;
    QStringList asked;
  };
  const QString drop =
      "The configuration must be a YAML mapping with a name and a type\n\nDiscard the changes?";
  const std::vector<Case> cases{
      {"unchanged", start, false, true, {}},
      {"not a mapping, kept", "- a\n- b\n", false, false, {drop}},
      {"not a mapping, dropped", "name: [\n", true, true, {drop}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    dialogs->shown.clear();
    // The answer is queued before the call, so a dialog raised by the edit is answered without a
    // separate step. With false the edit stays open, and with true the text is dropped and the
    // edit closes.
    dialogs->queued = {k.answer};
    const int generation = run.vm.formGeneration();
    ASSERT_TRUE(run.vm.copy());
    auto closing = run.vm.applyQuickEdit(start, k.text);
    idle();
    ASSERT_TRUE(closing.isReady());
    EXPECT_EQ(closing.value(), k.closes);
    EXPECT_EQ(dialogs->texts(), k.asked);
    dialogs->queued.clear();
    // A text that is unchanged, refused or dropped never reaches the form, so the generation stays
    // put and the group keeps its type.
    EXPECT_EQ(run.vm.formGeneration(), generation);
    EXPECT_EQ(run.vm.copy()->type, GroupType::Selector);
  }
  auto merged = run.vm.applyQuickEdit(
      start, "name: A\ntype: url-test\nproxies: [DIRECT, REJECT]\ninterval: 300\n");
  idle();
  EXPECT_TRUE(merged.value());
  EXPECT_EQ(run.vm.copy()->type, GroupType::URLTest);
  EXPECT_EQ(run.vm.copy()->interval, std::optional<int64_t>(300));
  EXPECT_EQ(run.vm.copy()->proxies, (std::vector<std::string>{"DIRECT", "REJECT"}));
  // The text has no id in it. The id is still 1 because the text is merged into the edited group
  // and does not replace it, and a later save depends on that id to find the stored entry.
  EXPECT_EQ(run.vm.copy()->id, 1);
  EXPECT_EQ(run.vm.formGeneration(), 1);
  EXPECT_EQ(storedNames(), std::vector<std::string>{"A"}) << "nothing is stored before a save";
}

// Importing: what it asks, what it says, and a file too large is refused before it is read.
TEST_F(CustomModels, ImportAsksOnlyBeforeReplacingAndShowsItsNotes) {
  // The first and third SUB-RULE lines share the condition (NETWORK,tcp), yet the note expects 3,
  // so it counts dropped lines and not distinct conditions.
  const std::string yaml =
      "proxy-groups:\n"
      "  - {name: Imported, type: select, proxies: [DIRECT]}\n"
      "rules:\n"
      "  - MATCH,Imported\n"
      "  - SUB-RULE,(NETWORK,tcp),a\n"
      "  - SUB-RULE,(NETWORK,udp),b\n"
      "  - SUB-RULE,(NETWORK,tcp),c\n";
  struct Case {
    const char* what;
    bool notEmpty;
    std::string bytes;
    // The first case queues a no and still expects the import to go through, which shows that an
    // empty profile is never asked about.
    bool answer;
    QStringList asked;
    QStringList alerts;
    std::vector<std::string> groups;
  };
  const QString replace =
      "Importing replaces the proxy groups, rules and settings this profile has now";
  const QString dropped =
      "Import: 3 SUB-RULE rules were dropped, since custom profiles do not support sub-rules";
  const std::vector<Case> cases{
      {"into an empty profile", false, yaml, false, {}, {dropped}, {"Imported"}},
      {"over a group, declined", true, yaml, false, {replace}, {}, {"Kept"}},
      {"over a group, replaced", true, yaml, true, {replace}, {dropped}, {"Imported"}},
      {"no config",
       false,
       "hello: world\n",
       true,
       {},
       {"Import: This file is not a config that can be imported"},
       {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c().notifier(proxyGroupsProvider(kProfile)).setAll({});
    // An import also stores rules. Left in place, they would keep the profile from counting as
    // empty in the next case even with its groups gone.
    c().notifier(profileRulesProvider(kProfile)).setAll({});
    idle();
    if (k.notEmpty) putGroups({group(1, "Kept")});
    CustomProfileViewModel vm(&c());
    vm.setProfileId(QString::number(kProfile));
    idle();
    dialogs->shown.clear();
    dialogs->queued = {k.answer};
    ASSERT_EQ(vm.isEmpty(), !k.notEmpty);
    auto done = vm.runImport([bytes = k.bytes] { return async::makeReadyFuture(bytes); });
    idle();
    EXPECT_TRUE(done.isReady());
    EXPECT_FALSE(vm.importing());
    // Cases that ask nothing leave their queued answer unused, and it must not reach a dialog of
    // the next case.
    dialogs->queued.clear();
    EXPECT_EQ(dialogs->texts(), k.asked);
    EXPECT_EQ(dialogs->alerts(), k.alerts);
    EXPECT_EQ(storedNames(), k.groups);
  }
}

// A chosen file larger than a download may be is refused unread, and one that is no readable
// file at all (a folder, a FIFO nobody writes to, a missing file) is told in the catalog's words
// naming only the file; nothing is imported and a readable file still is.
TEST_F(CustomModels, AnImportFileLargerThanADownloadOrUnreadableIsRefusedUnread) {
  const auto& l10n = *currentAppLocalizations();
  const auto folder = bench.home / "picked";
  std::filesystem::create_directories(folder / "folder.yaml");
  // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
  // does here. An import that simply opened the path would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((folder / "pipe.yaml").c_str(), 0600), 0);
  std::ofstream(folder / "huge.yaml") << "proxies: []\n";
  // The size becomes 67,108,865 bytes, one more than 64 MiB, so this is the smallest file over the
  // limit. Resizing extends the file without the test having to write that much data.
  std::filesystem::resize_file(folder / "huge.yaml", (64u << 20) + 1);
  std::ofstream(folder / "groups.yaml")
      << "proxy-groups:\n  - {name: Imported, type: select, proxies: [DIRECT]}\n";
  const auto refused = [&](const QString& text) { return QStringList{"Import: " + text}; };
  struct Case {
    const char* name;
    QStringList alerts;
    std::vector<std::string> groups;
  };
  const Case cases[] = {
      {"huge.yaml", refused(l10n.downloadTooLarge(64)), {}},
      {"folder.yaml", refused(l10n.chosenFileUnreadable("folder.yaml")), {}},
      {"pipe.yaml", refused(l10n.chosenFileUnreadable("pipe.yaml")), {}},
      {"gone.yaml", refused(l10n.chosenFileUnreadable("gone.yaml")), {}},
      {"groups.yaml", {}, {"Imported"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c().notifier(proxyGroupsProvider(kProfile)).setAll({});
    idle();
    CustomProfileViewModel vm(&c());
    vm.setProfileId(QString::number(kProfile));
    idle();
    dialogs->shown.clear();
    // A yes is ready in case a question comes up, so a missing import cannot be put down to a
    // declined dialog.
    dialogs->queued = {true};
    bench.chosenFiles.push_back((folder / k.name).string());
    vm.importFromFile();
    idle();
    EXPECT_FALSE(vm.importing());
    dialogs->queued.clear();
    // The lists are compared as joined standard strings so that a failure prints readable text.
    EXPECT_EQ(dialogs->alerts().join(" | ").toStdString(), k.alerts.join(" | ").toStdString());
    EXPECT_EQ(storedNames(), k.groups);
  }
}

// The core judges the filters: "[" is no expression; `down` makes every ask fail.
struct CustomFilterModels : CustomModels {
  std::vector<std::vector<std::string>> asked;
  bool down = false;
  void SetUp() override {
    // The override has to be in the list before the base SetUp runs, because that is where the
    // extra overrides are taken up.
    extra = {filterValidatorProvider.overrideWithValue(
        FilterValidator([this](std::vector<std::string> filters) {
          // The ask is recorded before down is looked at, so failed asks are counted as well.
          asked.push_back(filters);
          if (down)
            return async::makeFailedFuture<std::vector<std::string>>(std::runtime_error("no core"));
          std::vector<std::string> out;
          // The answer has one entry for each filter in the same order, empty for a valid one. For
          // "H" and "[" it is an empty string and then "missing ]".
          for (const std::string& x : filters) out.push_back(x == "[" ? "missing ]" : "");
          return async::makeReadyFuture(out);
        }))};
    CustomModels::SetUp();
  }
  // The filter is changed by swapping in a whole edited copy, so the tests reach the check without
  // a picker.
  void setFilter(GroupEditorViewModel& vm, const std::string& filter) {
    ProxyGroup next = *vm.copy();
    next.filter = filter;
    vm.replace(next);
  }
};

TEST_F(CustomFilterModels, TheFiltersAreCheckedAfterTheLastChangeAndOnSave) {
  putGroups({group(1, "A", {"DIRECT"})});
  EditorRun run(c(), "1");
  idle();
  // Opening the editor may already have asked about the stored group, and only asks made after the
  // changes are to be counted.
  asked.clear();
  setFilter(run.vm, "H");
  f->advance(std::chrono::milliseconds(200));
  setFilter(run.vm, "[");
  // The second change came at 200 ms, so this is 599 ms after the first and 399 ms after the
  // second. A timer still running from the first change would have fired by now; the wait starts
  // again with each change and ends within the next 2 ms.
  f->advance(std::chrono::milliseconds(399));
  EXPECT_TRUE(asked.empty());
  f->advance(std::chrono::milliseconds(2));
  idle();
  ASSERT_EQ(asked.size(), 1u) << "one check for two quick changes";
  EXPECT_EQ(asked.front().front(), "[");
  EXPECT_EQ(run.vm.issues(), "Filter is not a valid regex: missing ]");
  run.vm.save();
  idle();
  EXPECT_EQ(run.saved, 0);
  EXPECT_EQ(run.alerts(), QStringList{"Can't save: Filter is not a valid regex: missing ]"});

  // A core that cannot be asked blocks nothing.
  down = true;
  run.dialogs->shown.clear();
  // The group still holds "[" and was refused a moment ago. The save asks again, and when that ask
  // fails the earlier verdict no longer counts, so the group is stored.
  run.vm.save();
  idle();
  EXPECT_TRUE(run.alerts().isEmpty());
  EXPECT_EQ(run.saved, 1);
}

// The options section: a new group has only "Add setting", whose sheet lists the other settings
// before the health check; an added option stores its default, an emptied number unsets its field
// but keeps its row, and a removed one added again comes back at its default.
TEST_F(CustomModels, GroupOptionsAreAddedAtTheirDefaultsAndApplyByType) {
  EditorRun run(c());
  idle();
  views::GroupOptionsModel options;
  options.setEditor(&run.vm);
  auto keys = [&] {
    QStringList out;
    const auto& m = options.rowModel();
    for (int i = 0; i < m.rowCount(); ++i) out << QString::fromStdString(m.at(i).key);
    return out;
  };
  EXPECT_EQ(keys(), QStringList{"add"});
  // Opens the sheet, finds the label and answers with its position in the list offered at that
  // moment, which changes with the group's type and the options already added. A failed ASSERT
  // here leaves only the lambda, so the test itself goes on.
  auto add = [&](const QString& label) {
    options.add();
    ASSERT_EQ(dialogs->openCount(), 1);
    const QStringList offered = dialogs->shown.back().options;
    ASSERT_TRUE(offered.contains(label)) << label.toStdString();
    dialogs->answer(int(offered.indexOf(label)));
    idle();
  };
  options.add();
  // A new group is a Selector, so the sheet has no tolerance, strategy or hash setting yet. Those
  // turn up once the type is changed further down.
  EXPECT_EQ(dialogs->shown.back().options,
            (QStringList{"Empty fallback", "Default selection", "Hide from list", "Disable UDP",
                         "Test URL", "Test interval", "Timeout", "Max failures", "Test when used",
                         "Expected status"}));
  // Closing the sheet without a choice adds nothing. It is also needed because the helper expects
  // its own sheet to be the only one open.
  dialogs->answer(QVariant());
  idle();

  add("Timeout");
  EXPECT_EQ(run.vm.copy()->timeout, 5000);
  options.setText("timeout", "2500");
  EXPECT_EQ(run.vm.copy()->timeout, 2500);
  options.setText("timeout", "");
  EXPECT_FALSE(run.vm.copy()->timeout.has_value());
  EXPECT_TRUE(keys().contains("timeout")) << "an emptied field keeps its row";
  options.remove("timeout");
  EXPECT_FALSE(keys().contains("timeout"));
  add("Timeout");
  EXPECT_EQ(run.vm.copy()->timeout, 5000) << "back at its default, not the last value";

  add("Test when used");
  EXPECT_EQ(run.vm.copy()->lazy, true);
  options.toggle("lazy");
  EXPECT_EQ(run.vm.copy()->lazy, false);

  run.vm.setType("URLTest");
  add("Tolerance");
  EXPECT_EQ(run.vm.copy()->tolerance, 0);
  // Changing the type hides the rows that do not apply but does not clear their fields, so
  // switching to Selector and back loses no setting.
  run.vm.setType("Selector");
  EXPECT_FALSE(keys().contains("tolerance")) << "a Selector takes no tolerance";
  EXPECT_EQ(run.vm.copy()->tolerance, 0) << "but keeps its value";
  run.vm.setType("URLTest");
  EXPECT_TRUE(keys().contains("tolerance"));

  run.vm.setType("LoadBalance");
  add("Hash by inbound user");
  // The option is present but off, which is stored as an empty string and not as an unset field.
  // Toggling it writes "in-user".
  EXPECT_EQ(run.vm.copy()->hashKey, std::optional<std::string>(""));
  options.toggle("hashKey");
  EXPECT_EQ(run.vm.copy()->hashKey, std::optional<std::string>("in-user"));
  add("Strategy");
  options.pick("strategy");
  const QStringList strategies = dialogs->shown.back().options;
  EXPECT_EQ(strategies, (QStringList{"consistent-hashing", "round-robin", "sticky-sessions"}));
  // The answer is an index into the list above, so 1 chooses round-robin.
  dialogs->answer(1);
  idle();
  EXPECT_FALSE(keys().contains("hashKey")) << "round-robin hashes nothing";
}

}  // namespace
}  // namespace tw::test
