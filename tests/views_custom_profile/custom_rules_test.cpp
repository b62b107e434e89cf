// The custom rules page's view models over a real database on virtual time: the list (add and
// edit in the editor, copy and delete from a row's menu, drag, quick edit), the rule editor's
// save and delete, and the presets put at the top.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../views_profiles/bench_model_test.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/custom_profile/editor_providers.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/rules_providers.h"
#include "support/recording_dialogs.h"
#include "support/recording_view_host.h"
#include "support/view_fixture.h"
#include "ui/list/sortable_rows_model.h"
#include "ui/popup/popup_menu_item.h"
#include "views/custom_profile/custom_rules_view_model.h"
#include "views/custom_profile/rule_editor_view_model.h"
#include "views/custom_profile/rule_presets_view_model.h"

namespace tw::test {
namespace {

using views::CustomRulesViewModel;
using views::PageId;
using views::RuleEditorViewModel;
using views::RulePresetsViewModel;

constexpr int64_t kRulesPageProfile = 7;

struct CustomRules : BenchModelTest {
  // The rules page underneath the editor and the presets watches the list: so does the test.
  state::Subscription keepRules;

  void SetUp() override {
    BenchModelTest::SetUp();
    putProfile(kRulesPageProfile, ProfileType::custom, "Built");
    idle();
    keepRules =
        c().listen(profileRulesProvider(kRulesPageProfile), [](const auto*, const auto&) {});
    idle();
  }
  void TearDown() override {
    keepRules = {};
    BenchModelTest::TearDown();
  }
  void putRules(const std::vector<std::string>& lines) {
    std::vector<Rule> rules;
    int64_t id = 100;
    for (const std::string& l : lines) rules.push_back(Rule::parse(l, id++));
    c().notifier(profileRulesProvider(kRulesPageProfile)).setAll(RuleRecords(std::move(rules)));
    idle();
  }
  std::vector<Rule> stored() {
    auto v = c().read(profileRulesProvider(kRulesPageProfile));
    const RuleRecords* list = v.valueOrNull();
    return list ? list->items() : std::vector<Rule>{};
  }
  std::vector<std::string> storedLines() {
    std::vector<std::string> out;
    for (const Rule& r : stored()) out.push_back(r.rawValue());
    return out;
  }
  std::unique_ptr<CustomRulesViewModel> page() {
    auto vm = std::make_unique<CustomRulesViewModel>(&c());
    vm->setProfileId(QString::number(kRulesPageProfile));
    idle();
    return vm;
  }
  QList<ui::CommonPopupMenuItem*> menuOf(CustomRulesViewModel& vm, int64_t id, QObject* owner) {
    return vm.list()->rowMenu(QString::number(id), owner);
  }
};

const std::vector<std::string> kFiveRules = {"DOMAIN,a.example,DIRECT", "DOMAIN,b.example,DIRECT",
                                             "GEOIP,CN,REJECT", "DST-PORT,53,DIRECT",
                                             "MATCH,DIRECT"};

// Copy, delete and drag from the list, each a change of the stored list alone.
TEST_F(CustomRules, TheListsStepsChangeTheStoredRules) {
  putRules(kFiveRules);
  auto vm = page();
  EXPECT_EQ(vm->list()->count(), 5);
  EXPECT_EQ(vm->list()->title(), "Rule");
  QObject owner;
  // Copying the third puts the copy fourth, with a new id and the same line.
  auto menu = menuOf(*vm, 102, &owner);
  ASSERT_EQ(menu.size(), 2);
  EXPECT_EQ(menu[0]->label(), "Copy");
  menu[0]->trigger();
  idle();
  auto rules = stored();
  ASSERT_EQ(rules.size(), 6u);
  EXPECT_EQ(rules[3].rawValue(), "GEOIP,CN,REJECT");
  EXPECT_NE(rules[3].id, 102);
  EXPECT_EQ(vm->list()->count(), 6) << "the page reads the list live";

  // Dragging the first below the last changes only its order key.
  const auto before = stored();
  vm->list()->reorder(0, 5);
  idle();
  const auto after = stored();
  EXPECT_EQ(after.back().id, before.front().id);
  int changedKeys = 0;
  for (const Rule& r : after)
    for (const Rule& b : before)
      if (r.id == b.id && r.order != b.order) ++changedKeys;
  EXPECT_EQ(changedKeys, 1);

  // Deleting one from its menu asks first; a declined question keeps it.
  menu = menuOf(*vm, 103, &owner);
  menu[1]->trigger();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].text, "Are you sure you want to delete this Rule?");
  dialogs->answer(false);
  idle();
  EXPECT_EQ(stored().size(), 6u);
  menuOf(*vm, 103, &owner)[1]->trigger();
  dialogs->answer(true);
  idle();
  EXPECT_EQ(stored().size(), 5u);
  for (const Rule& r : stored()) EXPECT_NE(r.id, 103);
}

// In a long list each step is told as the rows it touched, on the page's rows and on the
// sortable list's rows over them, never as a reset: a drag is one move (the stored list that
// follows tells nothing more), a copy one insert, a delete one removal, an edit one change of
// the row a view read.
TEST_F(CustomRules, StepsInALongListTellOnlyTheRowsTheyTouch) {
  constexpr int kCount = 5000;
  std::vector<std::string> lines;
  for (int i = 0; i < kCount; ++i)
    lines.push_back("DOMAIN,site" + std::to_string(i) + ".example,DIRECT");
  putRules(lines);
  auto vm = page();
  QAbstractItemModel* rows = vm->list()->rowsModel();
  ui::SortableRowsModel sortable;
  sortable.setSource(rows);
  // As the page's list does.
  QObject::connect(&sortable, &ui::SortableRowsModel::reordered,
                   [&](int from, int to) { vm->list()->reorder(from, to); });
  ASSERT_EQ(sortable.rowCount(), kCount);
  auto keyAt = [&](int row) {
    return sortable.data(sortable.index(row, 0), ui::typed_rows::kKeyRole).toString();
  };
  // What a view on screen reads.
  auto readTop = [&] {
    for (int r = 0; r < 20; ++r)
      (void)sortable.data(sortable.index(r, 0), ui::typed_rows::fieldRole(0));
  };
  readTop();
  struct Told {
    std::unique_ptr<QSignalSpy> moved, inserted, removed, changed, reset, layout;
    explicit Told(QAbstractItemModel* m)
        : moved(new QSignalSpy(m, &QAbstractItemModel::rowsMoved)),
          inserted(new QSignalSpy(m, &QAbstractItemModel::rowsInserted)),
          removed(new QSignalSpy(m, &QAbstractItemModel::rowsRemoved)),
          changed(new QSignalSpy(m, &QAbstractItemModel::dataChanged)),
          reset(new QSignalSpy(m, &QAbstractItemModel::modelReset)),
          layout(new QSignalSpy(m, &QAbstractItemModel::layoutChanged)) {}
    std::vector<qsizetype> counts() const {
      return {moved->size(),   inserted->size(), removed->size(),
              changed->size(), reset->size(),    layout->size()};
    }
  };
  using Counts = std::vector<qsizetype>;  // moved, inserted, removed, changed, reset, layout
  const QString last = keyAt(kCount - 1);
  struct Case {
    const char* name;
    std::function<void()> step;
    Counts told;
  };
  const std::vector<Case> cases = {
      {"a drag of the last to the top",
       [&] { vm->list()->reorder(kCount - 1, 0); },
       {1, 0, 0, 0, 0, 0}},
      {"a drag through the sortable list",
       [&] { sortable.moveItem(1, kCount / 2); },
       {1, 0, 0, 0, 0, 0}},
      {"a copy of the third",
       [&] {
         QObject owner;
         menuOf(*vm, stored()[2].id, &owner)[0]->trigger();
       },
       {0, 1, 0, 0, 0, 0}},
      {"a delete of the fifth",
       [&] { c().notifier(profileRulesProvider(kRulesPageProfile)).delAll({stored()[4].id}); },
       {0, 0, 1, 0, 0, 0}},
      {"an edit of the first",
       [&] {
         Rule r = stored()[0];
         r.ruleTarget = "REJECT";
         c().notifier(profileRulesProvider(kRulesPageProfile)).put(r);
       },
       {0, 0, 0, 1, 0, 0}},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    readTop();
    Told page(rows), list(&sortable);
    cs.step();
    idle();
    EXPECT_EQ(page.counts(), cs.told);
    EXPECT_EQ(list.counts(), cs.told);
    const auto now = stored();
    ASSERT_EQ(sortable.rowCount(), static_cast<int>(now.size()));
    for (int r : {0, 1, 2, 3, 4, 5, kCount / 2, sortable.rowCount() - 1})
      EXPECT_EQ(keyAt(r), QString::number(now[static_cast<size_t>(r)].id)) << r;
  }
  EXPECT_EQ(keyAt(0), last) << "the dragged rule stays first";
}

TEST_F(CustomRules, AddAndEditGoThroughTheEditorWhichSavesOnlyARuleThatPasses) {
  putRules(kFiveRules);
  auto vm = page();
  RecordingViewHost host(c());
  vm->list()->add();
  vm->tap("102");
  idle();
  ASSERT_EQ(host.pages(),
            (std::vector<PageId>{PageId::CustomRuleEditor, PageId::CustomRuleEditor}));
  EXPECT_EQ(host.shown[0].args.key, "");
  EXPECT_EQ(host.shown[1].args.key, "102");

  // A new rule: DOMAIN to DIRECT, no content; saving at once is refused.
  RuleEditorViewModel editor(&c());
  editor.setProfileId(QString::number(kRulesPageProfile));
  idle();
  ASSERT_TRUE(editor.loaded());
  EXPECT_EQ(editor.title(), "Add rule");
  EXPECT_EQ(editor.typeName(), "DOMAIN");
  EXPECT_EQ(editor.target(), "DIRECT");
  editor.save();
  ASSERT_EQ(dialogs->alerts(), QStringList{"Can't save: Content cannot be empty"});
  editor.setContent("new.example\nMATCH,REJECT");
  editor.save();
  EXPECT_EQ(dialogs->alerts().last(), "Can't save: Content cannot contain line breaks");
  EXPECT_EQ(stored().size(), 5u);
  editor.setContent("new.example");
  editor.save();
  idle();
  EXPECT_EQ(storedLines().front(), "DOMAIN,new.example,DIRECT") << "a new rule goes first";

  // An edited rule keeps its place.
  RuleEditorViewModel edit(&c());
  edit.setProperty("ruleId", QStringLiteral("102"));
  edit.setProfileId(QString::number(kRulesPageProfile));
  idle();
  EXPECT_EQ(edit.title(), "Edit rule");
  edit.setTarget("DIRECT");
  edit.save();
  idle();
  EXPECT_EQ(storedLines()[3], "GEOIP,CN,DIRECT");
  EXPECT_EQ(storedLines().size(), 6u);
}

// The three pickers list their sections from the profile and the pool; a pick writes only its
// field into the rule held in the editor's scope, a dismissal nothing, and a write there from a
// page on that scope is what the editor shows.
TEST_F(CustomRules, ThePickersListTheirSectionsAndWriteTheHeldRule) {
  putRules(kFiveRules);
  ProxyGroup g;
  g.id = 1;
  g.name = "Proxy";
  g.type = GroupType::URLTest;
  g.proxies = std::vector<std::string>{"Tokyo"};
  c().notifier(proxyGroupsProvider(kRulesPageProfile)).put(g);
  ProxyGroup reject;
  reject.id = 2;
  reject.name = "REJECT";
  reject.proxies = std::vector<std::string>{"DIRECT"};
  c().notifier(proxyGroupsProvider(kRulesPageProfile)).put(reject);
  int64_t proxyId = 50;
  for (const char* name : {"Tokyo", "Unused"}) {
    CustomProxy p;
    p.id = proxyId++;
    p.definition = Json{{"name", name}, {"type", "ss"}};
    c().notifier(customProxiesProvider).put(p);
  }
  idle();

  RuleEditorViewModel editor(&c());
  editor.setProperty("ruleId", QStringLiteral("100"));
  editor.setProfileId(QString::number(kRulesPageProfile));
  idle();
  ASSERT_TRUE(editor.loaded());
  RecordingViewHost host(c(), {PageId::RuleChoice});
  auto entries = [&editor] {
    std::vector<std::string> out;
    for (const auto& r : editor.choiceRows())
      out.push_back(r.section + "|" + r.value + (r.subtitle.empty() ? "" : "|" + r.subtitle));
    return out;
  };

  host.answers.push_back(std::nullopt);
  editor.chooseTarget();
  idle();
  ASSERT_EQ(host.pages(), std::vector<PageId>{PageId::RuleChoice});
  EXPECT_EQ(host.shown[0].args.mode, static_cast<int>(views::RuleChoiceKind::target));
  EXPECT_EQ(editor.choiceTitle(), "Split strategy");
  EXPECT_EQ(editor.choiceValue(), "DIRECT") << "the check mark is on the current target";
  EXPECT_EQ(
      entries(),
      (std::vector<std::string>{
          "Basic strategies|DIRECT", "Basic strategies|REJECT-DROP", "Basic strategies|PASS",
          "Basic strategies|PASS-RULE", "Basic strategies|COMPATIBLE", "Basic strategies|GLOBAL",
          "Rule target|Proxy|URLTest", "Rule target|REJECT|Selector", "Local proxies|Tokyo|ss"}));
  EXPECT_EQ(editor.target(), "DIRECT") << "dismissed: nothing changes";

  host.answers.push_back(QStringLiteral("Proxy"));
  editor.chooseTarget();
  idle();
  EXPECT_EQ(editor.target(), "Proxy");
  EXPECT_FALSE(editor.targetInvalid());

  host.answers.push_back(QStringLiteral("MATCH"));
  editor.chooseType();
  idle();
  ASSERT_EQ(editor.choiceRows().size(), 36u);
  EXPECT_EQ(editor.choiceRows()[1].value, "DOMAIN_SUFFIX");
  EXPECT_EQ(editor.choiceRows()[0].subtitle, "Match the full domain");
  EXPECT_EQ(editor.choiceRows()[31].value, "RULE_SET") << "after DSCP";
  EXPECT_EQ(editor.choiceRows().back().subtitle, "Match all requests, no conditions needed");
  EXPECT_TRUE(editor.isMatch());
  EXPECT_EQ(editor.content(), "a.example") << "the content is carried";

  host.answers.push_back(std::nullopt);
  editor.chooseRuleSet();
  idle();
  EXPECT_TRUE(editor.choiceRows().empty());
  EXPECT_EQ(editor.choiceEmptyText(), "No Rule providers yet");

  // The rule is the one in the editor's scope: a page there writes it, the editor follows.
  ASSERT_TRUE(editor.scope());
  state::Container& scope = editor.scope()->container();
  EXPECT_EQ(scope.read(ruleProvider).ruleTarget, std::optional<std::string>("Proxy"));
  Rule changed = scope.read(ruleProvider);
  changed.ruleTarget = "GLOBAL";
  scope.notifier(ruleProvider).setValue(changed);
  EXPECT_EQ(editor.target(), "GLOBAL");
  EXPECT_EQ(storedLines()[0], "DOMAIN,a.example,DIRECT") << "nothing stored before the save";
  editor.save();
  idle();
  EXPECT_EQ(storedLines()[0], "MATCH,GLOBAL");
}

TEST_F(CustomRules, AQuickEditReplacesTheListOnlyWhenTheWholeTextPasses) {
  putRules({"DOMAIN,a.example,DIRECT", "GEOIP,CN,REJECT"});
  auto vm = page();
  const std::string start = "- DOMAIN,a.example,DIRECT\n- GEOIP,CN,REJECT\n";
  struct Case {
    const char* what;
    std::string text;
    bool closes;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"unchanged", start, true, {"DOMAIN,a.example,DIRECT", "GEOIP,CN,REJECT"}},
      {"a bad type on line 2",
       "- DOMAIN,a.example,DIRECT\n- FOO,bar,DIRECT\n",
       false,
       {"DOMAIN,a.example,DIRECT", "GEOIP,CN,REJECT"}},
      {"swapped",
       "- GEOIP,CN,REJECT\n- DOMAIN,a.example,DIRECT\n",
       true,
       {"GEOIP,CN,REJECT", "DOMAIN,a.example,DIRECT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs->shown.clear();
    std::optional<bool> closes;
    vm->applyQuickEdit(start, c.text).then([&closes](bool b) { closes = b; }).ignore();
    if (!c.closes) {
      ASSERT_EQ(dialogs->shown.size(), 1u);
      EXPECT_TRUE(
          dialogs->shown[0].text.startsWith("Line 2: The rule must start with a supported type"));
      dialogs->answer(false);  // goes on editing
    }
    idle();
    EXPECT_EQ(closes, c.closes);
    EXPECT_EQ(storedLines(), c.lines);
  }
}

TEST_F(CustomRules, PresetsGoToTheTopInDeclaredOrder) {
  putRules({"MATCH,DIRECT"});
  RulePresetsViewModel presets(&c());
  presets.setProfileId(QString::number(kRulesPageProfile));
  EXPECT_FALSE(presets.confirmOffered());
  presets.toggle("bittorrentDirect");
  presets.toggle("lanDirect");
  presets.toggle("bittorrentDirect");
  EXPECT_TRUE(presets.confirmOffered());
  presets.toggle("blockQuic");
  presets.confirm();
  idle();
  EXPECT_EQ(storedLines(),
            (std::vector<std::string>{"AND,((NETWORK,UDP),(DST-PORT,443)),REJECT-DROP",
                                      "GEOSITE,private,DIRECT", "GEOIP,LAN,DIRECT,no-resolve",
                                      "MATCH,DIRECT"}));
}

}  // namespace
}  // namespace tw::test
