// The standard extension in QML over the bench: the added rules move by their handles and the
// store takes each move for the rule that moved, a selection lands on the row that shows the
// rule after the move, and the MATCH target sheet lists its sections and stores the pick.
#include <gtest/gtest.h>

#include <QTest>

#include "l10n/app_localizations.h"
#include "profiles_bench.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/rules_providers.h"
#include "support/view_fixture.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// The page is for profile '2', the id SetUp stores, so the two must change together. PopupLayer
// comes last because QML draws later siblings above earlier ones, and sheets must lie over the
// navigator.
constexpr char kStandardHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.Navigation\n"
    "import Tarnwick.Views.Profiles\n"
    "import Tarnwick.Views.Shared\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Navigator { anchors.fill: parent\n"
    "    initialPage: Component { Item {\n"
    // The shell's host (the added rules are its page), then the profile library's, as the
    // extension page is opened from it.
    "      ViewRequestHost { table: NavShellPages {} }\n"
    "      ViewRequestHost { table: ProfilesPages {} }\n"
    "      ProfileStandardContent { x: 16; width: parent.width - 32; profileId: '2' } } } }\n"
    "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
    "}\n";

// Each test starts from one profile with three rules and looks at two sides: storedOrder reads the
// provider, while shownRows and handleAt read the item tree. Comparing them shows that a change
// made in the view reached the store and came back.
struct ProfileStandardViews : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  state::Subscription keep;

  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    f = std::make_unique<ViewFixture>(bench.overrides({}), QSize(600, 720));
    keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
    Profile p;
    p.id = 2;
    p.type = ProfileType::file;
    p.label = "Home";
    f->container().notifier(profilesProvider).put(p);
    f->scheduler().runUntilIdle();
    f->container()
        .notifier(profileRulesProvider(2))
        .putAll(RuleRecords(std::vector<Rule>{Rule::parse("DOMAIN,a.example,DIRECT", 11),
                                              Rule::parse("DOMAIN,b.example,REJECT", 12),
                                              Rule::parse("DOMAIN,c.example,DIRECT", 13)}));
    f->scheduler().runUntilIdle();
    ASSERT_TRUE(f->load(kStandardHost));
    f->advance(800ms);
  }
  // The scene goes first, while the container it reads still exists, and the drain runs what its
  // unloading left queued. The subscription is dropped before the fixture, whose container it
  // listens to.
  void TearDown() override {
    f->unload();
    f->scheduler().runUntilIdle();
    keep = {};
    f.reset();
  }
  // Time runs on both sides of the drain: the first 100 ms let timers fire and queue work, the
  // drain carries it out, and the last 400 ms let the rows take up the result.
  void settle() {
    f->advance(100ms);
    f->scheduler().runUntilIdle();
    f->advance(400ms);
  }
  std::vector<int64_t> storedOrder() {
    std::vector<int64_t> ids;
    const auto v = f->container().read(profileRulesProvider(2));
    for (const Rule& r : v.valueOrNull()->items()) ids.push_back(r.id);
    return ids;
  }
  // The rule rows from top to bottom: their titles, selected ones marked with a '*'.
  QStringList shownRows() {
    std::vector<std::pair<double, QString>> rows;
    // The search serves as a walk here: the predicate gathers what it needs and returns false, so
    // no item ends the search early.
    f->findWhere([&](QQuickItem* i) {
      if (i->inherits("tw::ui::SlideOnMove") && i->isVisible()) {
        // Finds the rule row inside the moving wrapper. The wrapper's y is kept, since the row's
        // own y is relative to what contains it.
        QQuickItem* row = f->findWhere([&](QQuickItem* r) {
          return i->isAncestorOf(r) && r->property("selected").isValid() &&
                 r->property("title").isValid();
        });
        if (row)
          rows.emplace_back(i->y(), row->property("title").toString() +
                                        (row->property("selected").toBool() ? "*" : ""));
      }
      return false;
    });
    // The walk follows the item tree, which need not match the screen, so the pairs are sorted by
    // y. Equal texts are then listed once, so a test's rules need different texts to be told
    // apart.
    std::sort(rows.begin(), rows.end());
    QStringList out;
    for (const auto& r : rows)
      if (!out.contains(r.second)) out << r.second;
    return out;
  }
  // The index is a place in the list, not a rule id. Hidden handles don't count, so null also
  // stands for sorting being off, as during a selection.
  QQuickItem* handleAt(int index) {
    return f->findWhere([&](QQuickItem* i) {
      return i->objectName() == "sortHandle" && i->property("index").toInt() == index &&
             i->isVisible();
    });
  }
};

TEST_F(ProfileStandardViews, HandlesMoveTheRuleThatMovedAndASelectionFollowsIt) {
  EXPECT_EQ(shownRows(), (QStringList{"DOMAIN,a.example,DIRECT", "DOMAIN,b.example,REJECT",
                                      "DOMAIN,c.example,DIRECT"}));
  f->screenshot("standard-rules");
  QQuickItem* handle = handleAt(0);
  ASSERT_TRUE(handle);
  // Key events reach the focused item, hence the focus first. Space picks the rule up and each
  // Down moves it one place: 11,12,13 becomes 12,11,13 and then 12,13,11. The second Down comes
  // without a new focus call, so focus has to follow the rule; acting on place 0 again would move
  // rule 12 and end at 11,12,13.
  handle->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(&f->window(), Qt::Key_Space);
  QTest::keyClick(&f->window(), Qt::Key_Down);
  settle();
  QTest::keyClick(&f->window(), Qt::Key_Down);
  settle();
  QTest::keyClick(&f->window(), Qt::Key_Escape);
  EXPECT_EQ(storedOrder(), (std::vector<int64_t>{12, 13, 11}));
  EXPECT_EQ(shownRows(), (QStringList{"DOMAIN,b.example,REJECT", "DOMAIN,c.example,DIRECT",
                                      "DOMAIN,a.example,DIRECT"}));

  // The store's new order came back keyed: a selection of the moved rule checks its new row.
  QMetaObject::invokeMethod(f->find("profileStandardContent")->property("model").value<QObject*>(),
                            "toggleSelected", Q_ARG(QString, "11"));
  settle();
  // The star has to be on the last row, where rule 11 is now; a selection tied to its old place
  // would mark the first.
  EXPECT_EQ(shownRows(), (QStringList{"DOMAIN,b.example,REJECT", "DOMAIN,c.example,DIRECT",
                                      "DOMAIN,a.example,DIRECT*"}));
  f->advance(500ms);  // the handles slide away
  EXPECT_FALSE(handleAt(2)) << "no sorting while rules are selected";
}

TEST_F(ProfileStandardViews, TheTargetSheetListsItsSectionsAndStoresThePick) {
  f->click(f->find("profileMatchTarget"));
  f->advance(800ms);
  ASSERT_TRUE(f->find("profileTargetSheet"));
  f->screenshot("standard-targets");
  // Looks the entry up anew on each call, so the checks after the pick read the item then on show,
  // not a pointer from before the store changed.
  auto entry = [&](const QString& label) {
    return f->findWhere([&](QQuickItem* i) {
      return i->objectName() == "selectionEntry" && i->property("label").toString() == label;
    });
  };
  ASSERT_TRUE(entry("Follow profile"));
  EXPECT_TRUE(entry("Follow profile")->property("checked").toBool()) << "no target stored";
  EXPECT_TRUE(f->findWhere([](QQuickItem* i) {
    return i->isVisible() && i->property("title").toString() == "Basic strategies";
  })) << "the basic strategies under their header";
  QQuickItem* reject = entry("REJECT");
  ASSERT_TRUE(reject);
  // The entry carries the label and the check, but the click goes to the item in its row property.
  QQuickItem* row = reject->property("row").value<QQuickItem*>();
  ASSERT_TRUE(row);
  f->click(row);
  settle();
  const auto profiles = f->container().read(profilesProvider);
  ASSERT_EQ(profiles.size(), 1u);
  EXPECT_EQ(profiles.front().matchTarget, std::optional<std::string>("REJECT"));
  ASSERT_TRUE(entry("REJECT"));
  EXPECT_TRUE(entry("REJECT")->property("checked").toBool()) << "the check follows the store";
  EXPECT_FALSE(entry("Follow profile")->property("checked").toBool());
}

// Through the library's host: "Add" opens the rule form, and the global rules' switches page
// lists the global rules with the way to the added-rules page, which opens from it.
TEST_F(ProfileStandardViews, TheWaysToTheRuleFormAndTheGlobalRules) {
  // The ids 21 and 22 return in the item names looked for below, such as profileGlobalRule_21 and
  // addedRule_21.
  f->container()
      .notifier(globalRulesProvider)
      .putAll(RuleRecords(std::vector<Rule>{Rule::parse("DOMAIN-SUFFIX,ads.example,REJECT", 21),
                                            Rule::parse("GEOIP,LAN,DIRECT,no-resolve", 22)}));
  settle();
  ASSERT_TRUE(f->find("profileRulesAdd"));
  f->click(f->find("profileRulesAdd"));
  f->advance(800ms);
  QQuickItem* form = f->find("ruleFormSheet");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->property("title").toString(), "Add rule");
  EXPECT_FALSE(f->screenshot("standard-rule-form").isEmpty());
  QMetaObject::invokeMethod(form, "save");
  f->advance(400ms);
  EXPECT_EQ(form->property("errorText").toString(), "Content cannot be empty");
  f->unload();
  f->scheduler().runUntilIdle();

  // Each pass loads the host anew and unloads it at its end, because the walk goes two pages deep
  // and the next pass has to begin at the profile's page.
  for (const bool dark : {false, true}) {
    ASSERT_TRUE(f->load(kStandardHost));
    f->setDark(dark);
    f->advance(800ms);
    f->click(f->find("profileGlobalRules"));
    f->advance(800ms);
    ASSERT_TRUE(f->find("profileGlobalRulesPage"));
    EXPECT_TRUE(f->find("profileGlobalRule_21"));
    EXPECT_TRUE(f->find("profileGlobalRule_22"));
    ASSERT_TRUE(f->find("profileGlobalRulesGo"));
    EXPECT_FALSE(f->screenshot("global-rules-switches").isEmpty());
    f->click(f->find("profileGlobalRulesGo"));
    f->advance(800ms);
    ASSERT_TRUE(f->find("addedRulesPage"));
    EXPECT_TRUE(f->find("addedRule_21"));
    EXPECT_FALSE(f->screenshot("global-added-rules").isEmpty());
    f->unload();
    f->scheduler().runUntilIdle();
  }
}

// The rules with one selected and the target sheet over them, dark, right to left and compact.
TEST_F(ProfileStandardViews, ReviewShotsOfRulesAndTargets) {
  QMetaObject::invokeMethod(f->find("profileStandardContent")->property("model").value<QObject*>(),
                            "toggleSelected", Q_ARG(QString, "12"));
  settle();
  struct Stage {
    const char* name;
    bool dark, rtl;
    QSize size;
  };
  // The last stage's settings stay in force after the loop, so the target sheet below is shot
  // light, right to left and 380 wide, hence the compact in its name.
  for (const Stage& s :
       {Stage{"wide", false, false, {600, 720}}, Stage{"wide", true, true, {600, 720}},
        Stage{"compact", true, false, {380, 720}}, Stage{"compact", false, true, {380, 720}}}) {
    SCOPED_TRACE(s.name);
    f->setDark(s.dark);
    f->setRightToLeft(s.rtl);
    f->resize(s.size);
    f->advance(400ms);
    EXPECT_FALSE(f->screenshot(QString("review-%1-rules").arg(s.name)).isEmpty());
  }
  f->click(f->find("profileMatchTarget"));
  f->advance(800ms);
  ASSERT_TRUE(f->find("profileTargetSheet"));
  EXPECT_FALSE(f->screenshot("review-compact-targets").isEmpty());
}

}  // namespace
}  // namespace tw::test
