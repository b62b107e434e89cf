// The extend view's lists as keyed list models: a new script choice or a global rule switched
// off announces only the rows that changed, with only their changed role; a new script is one
// inserted row and a filter removes rows without a reset.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "l10n/app_localizations.h"
#include "profiles_bench.h"
#include "providers/config/settings_providers.h"
#include "providers/database/library_providers.h"
#include "providers/database/rules_providers.h"
#include "support/view_fixture.h"
#include "views/profiles/profile_extend_view_model.h"
#include "views/profiles/profile_standard_view_model.h"

namespace tw::test::extend_rows {
namespace {

using Rows = ui::TypedListModel<views::ExtendScriptRow>;

// Both tests build a view model over the fixture's container and observe its list through Qt's
// model signals. Changes are queued in the container, so `idle` has to run before the rows or the
// signals are checked.
struct ExtendScripts : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  state::Subscription keep;

  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    f = std::make_unique<ViewFixture>(bench.overrides());
    // The callback does nothing; the subscription is there to keep the configuration provider in
    // use for the whole test.
    keep = c().listen(configProvider, [](const Config*, const Config&) {});
    // Both view models are pointed at this profile by its id, as the text "3".
    Profile p;
    p.id = 3;
    p.type = ProfileType::file;
    p.label = "Office";
    bench.putProfile(c(), p);
    idle();
  }
  void TearDown() override {
    idle();
    // The subscription comes from the container, so it is dropped before the fixture that owns the
    // container.
    keep = {};
    f.reset();
  }
  state::Container& c() { return f->container(); }
  void idle() { f->scheduler().runUntilIdle(); }
  // Returns once the queue has run, so a model already listening has its new row by then. The id
  // is what `chooseScript` takes, as text.
  int64_t addScript(const char* label) {
    Script s = Script::create(label);
    c().notifier(scriptsProvider).put(s);
    idle();
    return s.id;
  }
  // Each row as "label" or "label*" when it is the chosen one, read through the model's roles.
  static std::vector<std::string> shown(QAbstractItemModel* m) {
    std::vector<std::string> out;
    const auto roles = m->roleNames();
    // Roles are looked up by name, as QML delegates see them, so the helper does not depend on the
    // role numbers.
    const int label = roles.key("label"), selected = roles.key("selected");
    for (int i = 0; i < m->rowCount(); ++i) {
      const QModelIndex at = m->index(i, 0);
      out.push_back(m->data(at, label).toString().toStdString() +
                    (m->data(at, selected).toBool() ? "*" : ""));
    }
    return out;
  }
};

TEST_F(ExtendScripts, AChoiceAnnouncesOnlyTheMarksThatMoved) {
  views::ProfileExtendViewModel vm(&c());
  vm.setProfileId("3");
  const int64_t a = addScript("Rewrite");
  const int64_t b = addScript("Block ads");
  QAbstractItemModel* m = vm.scriptsModel();
  ASSERT_EQ(shown(m), (std::vector<std::string>{"Rewrite", "Block ads"}));
  // The role is taken by field position and then checked by name, so reordering the row's fields
  // fails here instead of making the signal checks below compare the wrong role.
  const int selectedRole = Rows::fieldRole(2);
  ASSERT_EQ(m->roleNames().value(selectedRole), "selected");

  struct Step {
    int64_t choose;
    std::vector<std::string> after;
    std::vector<int> changedRows;  // each announced with the selected role alone
  };
  // The steps build on each other. Choosing the first script marks row 0; choosing the second
  // clears row 0 and marks row 1, so both change; choosing the second again clears row 1 alone.
  const Step steps[] = {
      {a, {"Rewrite*", "Block ads"}, {0}},
      {b, {"Rewrite", "Block ads*"}, {0, 1}},
      {b, {"Rewrite", "Block ads"}, {1}},  // the same script again clears the choice
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.choose == a ? "Rewrite" : "Block ads");
    // New spies in each step, so signals from earlier steps are not counted.
    QSignalSpy changed(m, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(m, &QAbstractItemModel::modelReset);
    QSignalSpy removed(m, &QAbstractItemModel::rowsRemoved);
    vm.chooseScript(QString::number(s.choose));
    idle();
    EXPECT_EQ(shown(m), s.after);
    EXPECT_TRUE(reset.isEmpty());
    EXPECT_TRUE(removed.isEmpty());
    std::vector<int> rows;
    for (const auto& args : changed) {
      const auto from = args.at(0).toModelIndex(), to = args.at(1).toModelIndex();
      // One signal may cover a range of rows. Expanding it gives {0, 1} whether the model sends
      // one signal for rows 0 to 1 or one for each row in order.
      for (int r = from.row(); r <= to.row(); ++r) rows.push_back(r);
      EXPECT_EQ(args.at(2).value<QList<int>>(), QList<int>{selectedRole});
    }
    EXPECT_EQ(rows, s.changedRows);
  }

  QSignalSpy inserted(m, &QAbstractItemModel::rowsInserted);
  QSignalSpy reset(m, &QAbstractItemModel::modelReset);
  addScript("Split");
  // One insertion and no reset: the two existing rows stay in place and the new script is added
  // after them.
  EXPECT_EQ(inserted.size(), 1);
  EXPECT_TRUE(reset.isEmpty());
  EXPECT_EQ(shown(m), (std::vector<std::string>{"Rewrite", "Block ads", "Split"}));
  // QML numbers are doubles, exact only up to 2^53, so a larger id passed as a number could come
  // back changed.
  EXPECT_EQ(m->data(m->index(1, 0), Rows::keyRole()).toString(), QString::number(b))
      << "a 64-bit id reaches the view as exact text";
}

TEST_F(ExtendScripts, AGlobalRuleSwitchedOffAnnouncesItsRowAndAFilterRemovesRows) {
  c().notifier(globalRulesProvider)
      .putAll(RuleRecords(std::vector<Rule>{Rule::parse("DOMAIN-SUFFIX,ads.example,REJECT", 21),
                                            Rule::parse("DOMAIN,b.example,DIRECT", 22)}));
  idle();
  views::ProfileStandardViewModel vm(&c());
  vm.setProfileId("3");
  idle();
  QAbstractItemModel* m = vm.globalRulesModel();
  ASSERT_EQ(m->rowCount(), 2);
  const auto roles = m->roleNames();
  const int applies = roles.key("applies"), rule = roles.key("rule");
  EXPECT_EQ(m->data(m->index(1, 0), rule).toString(), "DOMAIN,b.example,DIRECT");

  // The spies are attached after the list has filled, so they record only what the switch and the
  // filters cause.
  QSignalSpy changed(m, &QAbstractItemModel::dataChanged);
  QSignalSpy reset(m, &QAbstractItemModel::modelReset);
  vm.setGlobalRuleEnabled("22", false);
  idle();
  // Rule 22 sits in row 1. A single signal that starts and ends there, with one role, shows that
  // row 0 was not announced.
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0].at(0).toModelIndex().row(), 1);
  EXPECT_EQ(changed[0].at(1).toModelIndex().row(), 1);
  EXPECT_EQ(changed[0].at(2).value<QList<int>>(), QList<int>{applies});
  EXPECT_FALSE(m->data(m->index(1, 0), applies).toBool());
  EXPECT_TRUE(m->data(m->index(0, 0), applies).toBool());

  QSignalSpy removed(m, &QAbstractItemModel::rowsRemoved);
  // "ads" matches ads.example but not b.example, so two rows become one through a single removal.
  // The rows are checked without `idle`, so the filter has to take effect within the call.
  vm.setQuery("ads");
  EXPECT_EQ(m->rowCount(), 1);
  EXPECT_EQ(removed.size(), 1);
  EXPECT_FALSE(vm.globalEmpty());
  vm.setQuery("nothing-like-it");
  // Emptiness follows the filtered list: both rules are still stored, but neither matches. With
  // one match left, above, it was false.
  EXPECT_TRUE(vm.globalEmpty());
  // This spy has been attached since before the switch, so it covers the switch and both filters.
  EXPECT_TRUE(reset.isEmpty()) << "rows come and go by the keyed diff";
}

}  // namespace
}  // namespace tw::test::extend_rows
