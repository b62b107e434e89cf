// The rules added on top of a profile: the rule form (its checks in order, shown only after a
// failed save, its target choices, what it stores), the global added-rules page over the list
// page (search, select all and delete of the visible rules, rows without a profile's check,
// presets at the top) and the standard extension's ways into the form and the presets.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <string>
#include <vector>

#include "../views_profiles/bench_model_test.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/database/rules_providers.h"
#include "support/recording_dialogs.h"
#include "support/recording_view_host.h"
#include "support/view_fixture.h"
#include "ui/kit/typed_list_model.h"
#include "views/custom_profile/added_rules_view_model.h"
#include "views/custom_profile/rule_form_view_model.h"
#include "views/custom_profile/rule_presets_view_model.h"
#include "views/profiles/profile_standard_view_model.h"

namespace tw::test {
namespace {

using views::AddedRulesViewModel;
using views::PageId;
using views::RuleFormViewModel;

constexpr int64_t kAddedProfile = 9;

struct AddedRules : BenchModelTest {
  state::Subscription keepGlobal;
  state::Subscription keepProfile;

  void SetUp() override {
    BenchModelTest::SetUp();
    putProfile(kAddedProfile, ProfileType::file, "Subscribed");
    idle();
    keepGlobal = c().listen(globalRulesProvider, [](const auto*, const auto&) {});
    keepProfile = c().listen(profileRulesProvider(kAddedProfile), [](const auto*, const auto&) {});
    idle();
  }
  void TearDown() override {
    keepProfile = {};
    keepGlobal = {};
    BenchModelTest::TearDown();
  }
  void putGlobal(const std::vector<std::string>& lines) {
    std::vector<Rule> rules;
    int64_t id = 200;
    for (const std::string& l : lines) rules.push_back(Rule::parse(l, id++));
    auto& list = c().notifier(globalRulesProvider);
    list.putAll(RuleRecords(std::move(rules)));
    idle();
  }
  std::vector<Rule> global() {
    auto v = c().read(globalRulesProvider);
    const RuleRecords* list = v.valueOrNull();
    return list ? list->items() : std::vector<Rule>{};
  }
  std::vector<std::string> globalLines() {
    std::vector<std::string> out;
    for (const Rule& r : global()) out.push_back(r.rawValue());
    return out;
  }
  std::vector<std::string> profileLines() {
    auto v = c().read(profileRulesProvider(kAddedProfile));
    std::vector<std::string> out;
    if (const RuleRecords* list = v.valueOrNull())
      for (const Rule& r : *list) out.push_back(r.rawValue());
    return out;
  }
  // One role of every shown row, by the role's name.
  static std::vector<std::string> column(QAbstractItemModel* rows, const QByteArray& name) {
    int role = -1;
    const auto names = rows->roleNames();
    for (auto it = names.begin(); it != names.end(); ++it)
      if (it.value() == name) role = it.key();
    std::vector<std::string> out;
    for (int i = 0; i < rows->rowCount(); ++i)
      out.push_back(rows->index(i, 0).data(role).toString().toStdString());
    return out;
  }
};

// The form's checks in their order, each shown only once a save failed and then following the
// edits; what passes is stored, a new rule first.
TEST_F(AddedRules, TheFormShowsItsFirstProblemAfterAFailedSaveAndStoresWhatPasses) {
  putGlobal({"MATCH,DIRECT"});
  RuleFormViewModel form(&c());
  form.open(std::nullopt, std::nullopt);
  ASSERT_TRUE(form.loaded());
  EXPECT_EQ(form.title(), "Add rule");
  EXPECT_EQ(form.typeKeyword(), "DOMAIN");
  EXPECT_EQ(form.target(), "DIRECT");
  EXPECT_FALSE(form.noResolve());
  EXPECT_EQ(form.errorText(), "") << "no banner before a save";
  form.submit();
  EXPECT_EQ(form.errorText(), "Content cannot be empty");
  EXPECT_TRUE(form.contentError());

  struct Case {
    RuleAction type;
    const char* content;
    const char* error;  // empty: passes
  };
  const Case cases[] = {
      {RuleAction::DST_PORT, "abc",
       "Enter numbers or ranges such as 80 or 8000-9000, separated by /"},
      {RuleAction::DST_PORT, "80/8000-9000", ""},
      {RuleAction::NETWORK, "TCP", ""},
      {RuleAction::NETWORK, "icmp", "Only tcp or udp is supported"},
      {RuleAction::DSCP, "64", "A DSCP mark cannot exceed 63"},
      {RuleAction::DOMAIN, "a.example\nMATCH,REJECT", "Content cannot contain line breaks"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.content);
    form.setType(k.type);
    form.setContent(QString::fromUtf8(k.content));
    EXPECT_EQ(form.errorText(), QString::fromUtf8(k.error)) << "the banner follows each edit";
  }
  EXPECT_EQ(globalLines(), std::vector<std::string>{"MATCH,DIRECT"}) << "nothing stored yet";

  // The target choices: the built-in ones and MATCH, labelled MATCH-TARGET; it stores MATCH.
  form.setType(RuleAction::DOMAIN);
  form.setContent("new.example");
  EXPECT_EQ(form.targetChoices(),
            (std::vector<std::string>{"DIRECT", "REJECT", "REJECT-DROP", "PASS", "PASS-RULE",
                                      "COMPATIBLE", "GLOBAL", "MATCH"}));
  dialogs->queued.push_back(7);
  form.chooseTarget();
  idle();
  ASSERT_FALSE(dialogs->shown.empty());
  EXPECT_EQ(dialogs->shown.back().options.back(), "MATCH-TARGET");
  EXPECT_EQ(form.targetLabel(), "MATCH-TARGET");
  QSignalSpy closed(&form, &RuleFormViewModel::closed);
  form.submit();
  idle();
  EXPECT_EQ(closed.count(), 1);
  EXPECT_EQ(globalLines(), (std::vector<std::string>{"DOMAIN,new.example,MATCH", "MATCH,DIRECT"}));
}

// Editing keeps the rule's id and order key, offers its own target first, and carries a
// switch that its new type no longer shows.
TEST_F(AddedRules, EditingKeepsTheRulesPlaceItsTargetAndItsFlags) {
  putGlobal({"DOMAIN,a.example,DIRECT", "IP-CIDR,10.0.0.0/8,Proxy,no-resolve"});
  const Rule before = global()[1];
  RuleFormViewModel form(&c());
  form.open(std::nullopt, before.id);
  idle();
  ASSERT_TRUE(form.loaded());
  EXPECT_EQ(form.title(), "Edit rule");
  EXPECT_TRUE(form.hasParams());
  EXPECT_EQ(form.targetChoices().front(), "Proxy");
  form.setType(RuleAction::DOMAIN);
  EXPECT_FALSE(form.hasParams());
  form.setContent("b.example");
  form.submit();
  idle();
  const Rule after = global()[1];
  EXPECT_EQ(after.id, before.id);
  EXPECT_EQ(after.order, before.order);
  EXPECT_TRUE(after.noResolve) << "the hidden switch is still returned";
  EXPECT_EQ(after.ruleTarget, std::optional<std::string>("Proxy"));
}

TEST_F(AddedRules, ThePageSearchesSelectsAndDeletesOnlyTheVisibleRules) {
  putGlobal({"DOMAIN-SUFFIX,google.com,Proxy", "DOMAIN,mail.google.com,DIRECT",
             "DOMAIN-SUFFIX,example.org,MATCH", "GEOIP,CN,DIRECT", "DST-PORT,22,REJECT"});
  AddedRulesViewModel vm(&c());
  idle();
  auto& list = *vm.list();
  EXPECT_EQ(list.title(), "Added rules");
  ASSERT_EQ(list.count(), 5);
  QAbstractItemModel* rows = list.rowsModel();
  EXPECT_EQ(column(rows, "target"),
            (std::vector<std::string>{"Proxy", "DIRECT", "MATCH-TARGET", "DIRECT", "REJECT"}));
  EXPECT_EQ(column(rows, "tone"),
            (std::vector<std::string>{"error", "success", "tertiary", "success", "warning"}));
  vm.showInfo(QString::number(200));
  EXPECT_EQ(dialogs->alerts(), QStringList{"Tip: Proxy is an invalid policy"});

  list.search("domain_suffix");
  EXPECT_EQ(list.shownCount(), 2) << "the action's name is searched";
  list.search("GOOGLE domain");
  EXPECT_EQ(list.shownCount(), 2) << "both words, any order and case";
  list.search("google");
  ASSERT_EQ(list.shownCount(), 2);
  list.selectAll();
  EXPECT_EQ(list.shownSelectedCount(), 2);
  list.selectAll();
  EXPECT_FALSE(list.selecting()) << "a second select all clears";
  list.search("");
  list.toggle("201");
  list.toggle("203");
  list.search("google");
  list.deleteSelected();
  ASSERT_FALSE(dialogs->shown.empty());
  EXPECT_EQ(dialogs->shown.back().text, "Are you sure you want to delete the selected Rule?");
  dialogs->answer(true);
  idle();
  EXPECT_EQ(globalLines(), (std::vector<std::string>{"DOMAIN-SUFFIX,google.com,Proxy",
                                                     "DOMAIN-SUFFIX,example.org,MATCH",
                                                     "GEOIP,CN,DIRECT", "DST-PORT,22,REJECT"}))
      << "the hidden selected rule stays";
  EXPECT_TRUE(list.selecting()) << "and stays selected";
}

TEST_F(AddedRules, AddEditAndPresetsGoToTheGlobalRules) {
  putGlobal({"MATCH,DIRECT"});
  AddedRulesViewModel vm(&c());
  idle();
  RecordingViewHost host(c());
  vm.list()->add();
  vm.tap("200");
  vm.quickActions();
  idle();
  ASSERT_EQ(host.pages(),
            (std::vector<PageId>{PageId::RuleForm, PageId::RuleForm, PageId::RulePresets}));
  EXPECT_EQ(host.shown[0].args.profileId, "") << "the global rules, not a profile's";
  EXPECT_EQ(host.shown[1].args.key, "200");
  EXPECT_EQ(host.shown[2].args.mode, 1);

  views::RulePresetsViewModel presets(&c());
  presets.setProperty("global", true);
  presets.toggle("lanDirect");
  presets.toggle("blockQuic");
  presets.confirm();
  idle();
  EXPECT_EQ(globalLines(),
            (std::vector<std::string>{"AND,((NETWORK,UDP),(DST-PORT,443)),REJECT-DROP",
                                      "GEOSITE,private,DIRECT", "GEOIP,LAN,DIRECT,no-resolve",
                                      "MATCH,DIRECT"}))
      << "declared order, whatever the ticks' order";
}

// The standard extension's "Add", a row's tap and "Quick actions" reach the form and the
// presets on the profile's own added rules; the global rules' switches lead to the global rules.
TEST_F(AddedRules, TheStandardExtensionOpensTheFormAndThePresetsOnItsRules) {
  views::ProfileStandardViewModel vm(&c());
  vm.setProfileId(QString::number(kAddedProfile));
  idle();
  RecordingViewHost host(c());
  vm.addRule();
  vm.quickActions();
  vm.openAddedRules();
  idle();
  ASSERT_EQ(host.pages(),
            (std::vector<PageId>{PageId::RuleForm, PageId::RulePresets, PageId::AddedRules}));
  EXPECT_EQ(host.shown[0].args.profileId, QString::number(kAddedProfile));
  EXPECT_EQ(host.shown[1].args.profileId, QString::number(kAddedProfile));

  RuleFormViewModel form(&c());
  form.open(kAddedProfile, std::nullopt);
  form.setContent("added.example");
  form.submit();
  idle();
  EXPECT_EQ(profileLines(), std::vector<std::string>{"DOMAIN,added.example,DIRECT"});
  ASSERT_EQ(vm.rules().size(), 1u);
  const QString id = QString::number(vm.rules()[0].id);
  vm.tapRule(id);
  idle();
  ASSERT_EQ(host.shown.size(), 4u);
  EXPECT_EQ(host.shown[3].page, PageId::RuleForm);
  EXPECT_EQ(host.shown[3].args.key, id);
  vm.toggleSelected(id);
  vm.tapRule(id);
  idle();
  EXPECT_EQ(host.shown.size(), 4u) << "a tap while selecting toggles";
  EXPECT_EQ(vm.selectedCount(), 0);
}

}  // namespace
}  // namespace tw::test
