// The custom rules page in QML: the profile's rules as rows of one fixed height, a rule whose
// target the profile does not know marked, selecting with the bar's delete, and the search, with
// review shots (light, dark, compact, Arabic).
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>
#include <chrono>

#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/database/rules_providers.h"
#include "support/recording_view_host.h"
#include "support/view_fixture.h"
#include "viewkit/list_page_model.h"
#include "views/custom_profile/rule_editor_view_model.h"
#include "views/custom_profile/rule_form_view_model.h"

#include "views/view_plugins.h"
// A QML module linked in as a static plugin is registered only if something refers to it, and this
// macro makes that reference. Without it the "import Tarnwick.Ui" in the host strings below could
// fail at run time, though the test still builds.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// The QML hosts below spell this id out as profileId '7', so the number has to change in both
// places.
constexpr int64_t kRulesProfile = 7;

// The tests reach items by objectName, so these names are part of the contract with find().
// PopupLayer is declared last because later siblings are painted above earlier ones.
constexpr char kRulesHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  CustomRulesPage { objectName: 'rulesPage'; anchors.fill: parent; profileId: '7' }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// Rule 103 is the fourth one start() stores, the one aimed at "Vanished". The compact run rewrites
// the exact text "width: 420" in both items, so respelling it here would make that replacement
// silently match nothing.
constexpr char kEditorHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Row { anchors.fill: parent\n"
    "    CustomRuleEditorPage { objectName: 'editor'; width: 420; height: parent.height;\n"
    "                           profileId: '7'; ruleId: '103' }\n"
    "    RulePresetsSheet { objectName: 'presets'; width: 420; height: parent.height;\n"
    "                       profileId: '7' } }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// The editor's target picker beside the editor, and the rule form of the added rules.
constexpr char kPickerHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Row { anchors.fill: parent\n"
    "    CustomRuleEditorPage { id: editorPage; objectName: 'editor'; width: 420;\n"
    "                           height: parent.height; profileId: '7'; ruleId: '100' }\n"
    "    RuleChoiceSheet { objectName: 'picker'; width: 420; height: parent.height;\n"
    "                      editor: editorPage.model } }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// Above 700 wide the page takes what the form leaves, 1140 - 420 = 720. At 380 the page fills the
// window and the form is hidden, yet its model still exists and the test goes on driving it.
constexpr char kAddedHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Row { anchors.fill: parent\n"
    "    AddedRulesPage { objectName: 'addedPage'; width: parent.width > 700 ? parent.width - 420\n"
    "                     : parent.width; height: parent.height }\n"
    "    RuleFormSheet { objectName: 'form'; width: 420; height: parent.height;\n"
    "                    visible: parent.width > 700 } }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// A test calls start() for each look and TearDown() at the end of it, so each look gets a new
// window and container rather than one carried over from the look before.
struct CustomRulesViews : ::testing::Test {
  // Declared before the fixture so that it is destroyed after it, as the fixture is built from
  // this bench's overrides.
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  state::Subscription keep;

  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  // Runs at the end of each look and once more from gtest, which also covers a look cut short by a
  // failed ASSERT. With no fixture left the second run returns at once.
  void TearDown() override {
    if (!f) return;
    // The order matters: the QML goes first while its models' container still exists, then the
    // work this leaves queued is run, then the subscription is dropped, and the container goes
    // last.
    f->unload();
    f->scheduler().runUntilIdle();
    keep = {};
    f.reset();
  }
  // Stores one custom profile, one group and five rules with ids 100 to 104. Call it only after
  // TearDown(): assigning a new fixture destroys the old one, and keep would still be subscribed
  // to its container.
  void start(QSize size) {
    f = std::make_unique<ViewFixture>(bench.overrides(), size);
    keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
    Profile p;
    p.id = kRulesProfile;
    p.type = ProfileType::custom;
    p.label = "Built here";
    p.autoUpdate = false;
    bench.putProfile(f->container(), p);
    // Lets the profile's write settle before the group and the rules that belong to it are put.
    f->scheduler().runUntilIdle();
    // The profile's one group. It makes "Proxy" a known target for rules 100 and 104, while
    // "Vanished" in rule 103 matches neither a group nor a built-in policy.
    ProxyGroup g;
    g.profileId = kRulesProfile;
    g.id = 1;
    g.name = "Proxy";
    g.proxies = {"DIRECT"};
    f->container().notifier(proxyGroupsProvider(kRulesProfile)).put(g);
    std::vector<Rule> rules;
    int64_t id = 100;
    for (const char* line : {"DOMAIN-SUFFIX,example.com,Proxy", "GEOIP,CN,DIRECT,no-resolve",
                             "DST-PORT,853,REJECT", "DOMAIN,gone.example,Vanished", "MATCH,Proxy"})
      rules.push_back(Rule::parse(line, id++));
    f->container().notifier(profileRulesProvider(kRulesProfile)).setAll(RuleRecords(rules));
    f->scheduler().runUntilIdle();
  }
  // Looked up afresh on each call, since every look replaces the window. Gives null when the page
  // or its model is missing, so a test asserts it once before using it.
  ui::ListPageModel* list() {
    QQuickItem* page = f->find("rulesPage");
    if (!page) return nullptr;
    QObject* vm = page->property("model").value<QObject*>();
    return vm ? vm->property("list").value<ui::ListPageModel*>() : nullptr;
  }
};

TEST_F(CustomRulesViews, TheRulesShowAsRowsOfOneHeightWithTheUnknownTargetMarked) {
  struct Look {
    const char* name;
    QSize size;
    bool dark, rtl;
    const char* language;
  };
  const std::vector<Look> looks{{"rules", {720, 640}, false, false, "en"},
                                {"rules", {720, 640}, true, false, "en"},
                                {"rules-compact", {380, 700}, false, false, "en"},
                                {"rules", {720, 640}, false, true, "ar"}};
  for (const Look& look : looks) {
    SCOPED_TRACE(std::string(look.name) + (look.dark ? " dark " : " light ") + look.language);
    AppLocalizations::load(l10n::Locale{look.language, "", ""});
    start(look.size);
    f->setDark(look.dark);
    f->setRightToLeft(look.rtl);
    ASSERT_TRUE(f->load(kRulesHost));
    f->advance(600ms);
    ASSERT_TRUE(list());
    EXPECT_EQ(list()->count(), 5);
    // -1 means no row measured yet: the first row sets the height and the other four must equal it
    // exactly.
    double height = -1;
    for (int64_t id = 100; id < 105; ++id) {
      QQuickItem* row = f->find("customRule_" + QString::number(id));
      ASSERT_TRUE(row) << id;
      if (height < 0) height = row->height();
      EXPECT_EQ(row->height(), height) << "one fixed height";
      EXPECT_EQ(row->property("invalid").toBool(), id == 103) << id;
    }
    // Equal heights alone would also pass if all the rows had collapsed to zero.
    EXPECT_GT(height, 30);
    EXPECT_FALSE(f->screenshot(look.name).isEmpty());
    // Only the light, wide English look goes on to selecting and searching. The others end with
    // their shot and need their own TearDown() here, because continue skips the one at the end of
    // the loop.
    if (look.dark || look.rtl || look.size.width() < 500) {
      TearDown();
      continue;
    }
    // Selecting shows the selection's actions; the search narrows the rows.
    list()->toggle("101");
    list()->toggle("102");
    f->advance(400ms);
    EXPECT_TRUE(list()->selecting());
    EXPECT_FALSE(f->screenshot("rules-selecting").isEmpty());
    // Two of the five rows are selected, so the first call selects all five and the second clears
    // them, which ends selecting.
    list()->selectAll();
    list()->selectAll();
    EXPECT_FALSE(list()->selecting());
    // Lower case on purpose: it has to find "DST-PORT,853,REJECT", rule 102, and no other line
    // contains the word.
    list()->search("reject");
    f->advance(400ms);
    EXPECT_EQ(list()->shownCount(), 1);
    EXPECT_TRUE(f->find("customRule_102"));
    EXPECT_FALSE(f->screenshot("rules-search").isEmpty());
    TearDown();
  }
  // The loaded language outlives the fixture, so the last look's Arabic is put back to English for
  // whatever runs next.
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// The editor of a rule whose target the profile does not know, and the presets with two ticked;
// side by side on a wide window, one under the other's place on a compact one.
TEST_F(CustomRulesViews, TheEditorMarksAnUnknownTargetAndThePresetsShowTheirLines) {
  struct Look {
    const char* name;
    QSize size;
    bool dark, rtl;
    const char* language;
  };
  const std::vector<Look> looks{{"rule-editor-and-presets", {860, 700}, false, false, "en"},
                                {"rule-editor-and-presets", {860, 700}, true, false, "en"},
                                {"rule-editor-and-presets-compact", {420, 760}, false, false, "en"},
                                {"rule-editor-and-presets", {860, 700}, false, true, "ar"}};
  for (const Look& look : looks) {
    SCOPED_TRACE(std::string(look.name) + (look.dark ? " dark " : " light ") + look.language);
    AppLocalizations::load(l10n::Locale{look.language, "", ""});
    const bool compact = look.size.width() < 500;
    // A wide window shows both items in one pass. A compact one takes two passes, each with a new
    // window: false for the editor, true for the presets.
    for (const bool presetsShown :
         compact ? std::vector<bool>{false, true} : std::vector<bool>{true}) {
      start(look.size);
      f->setDark(look.dark);
      f->setRightToLeft(look.rtl);
      // On a compact window each fills it: the editor first, then the presets.
      QByteArray host(kEditorHost);
      if (compact) host.replace("width: 420", "width: parent.width");
      ASSERT_TRUE(f->load(host));
      f->advance(600ms);
      QQuickItem* editor = f->find("editor");
      ASSERT_TRUE(editor);
      // A Row leaves no room for an invisible item, so hiding the editor moves the presets to the
      // left edge. While the editor shows, they start at x 420, just outside the 420 wide window.
      if (compact) editor->setVisible(!presetsShown);
      QObject* vm = editor->property("model").value<QObject*>();
      ASSERT_TRUE(vm);
      // The wording is compared in English only; the invalid flag below is checked in every
      // language.
      if (look.language == std::string("en")) {
        EXPECT_EQ(vm->property("title").toString(), "Edit rule");
        EXPECT_EQ(vm->property("targetError").toString(), "Vanished is an invalid policy");
      }
      EXPECT_TRUE(vm->property("targetInvalid").toBool());
      ASSERT_TRUE(f->find("ruleDeleteRow"));
      // isVisible() is also false when a parent is hidden, so the row is expected to be gone
      // exactly in the compact pass that hides the editor.
      EXPECT_EQ(f->find("ruleDeleteRow")->isVisible(), !compact || !presetsShown);
      QObject* presets = f->find("presets")->property("model").value<QObject*>();
      ASSERT_TRUE(presets);
      // Called by name through the meta-object, so a renamed or no longer invokable toggle shows
      // up only at run time, as confirmOffered staying false.
      QMetaObject::invokeMethod(presets, "toggle", Q_ARG(QString, "blockQuic"));
      QMetaObject::invokeMethod(presets, "toggle", Q_ARG(QString, "lanDirect"));
      f->advance(400ms);
      EXPECT_TRUE(presets->property("confirmOffered").toBool());
      // Both compact passes share one look name, so the second adds "-sheet" to keep its shot
      // apart from the first.
      const QString name =
          QString::fromLatin1(look.name) + (compact && presetsShown ? "-sheet" : "");
      EXPECT_FALSE(f->screenshot(name).isEmpty());
      TearDown();
    }
  }
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// The target picker lists its three sections with the current target checked; picking closes
// the sheet with the value, which the editor writes into its rule.
TEST_F(CustomRulesViews, TheTargetPickerShowsItsSectionsBesideTheEditor) {
  struct Look {
    bool dark, rtl;
    const char* language;
  };
  for (const Look& look :
       {Look{false, false, "en"}, Look{true, false, "en"}, Look{false, true, "ar"}}) {
    SCOPED_TRACE(std::string(look.dark ? "dark " : "light ") + look.language);
    AppLocalizations::load(l10n::Locale{look.language, "", ""});
    start({860, 700});
    f->setDark(look.dark);
    f->setRightToLeft(look.rtl);
    // Has to exist before chooseTarget() so that the request for the choice page is recorded. The
    // picker on screen is the host string's own, bound to the same editor model, and shows the
    // rows that model fills in.
    RecordingViewHost host(f->container(), {views::PageId::RuleChoice});
    ASSERT_TRUE(f->load(kPickerHost));
    f->advance(600ms);
    auto* vm = f->find("editor")->property("model").value<views::RuleEditorViewModel*>();
    ASSERT_TRUE(vm);
    vm->chooseTarget();
    f->advance(600ms);
    ASSERT_EQ(host.shown.size(), 1u);
    ASSERT_FALSE(vm->choiceRows().empty());
    // start() stores no custom proxies, so no local proxies section follows and the profile's one
    // group ends the list.
    EXPECT_EQ(vm->choiceRows().back().value, "Proxy") << "the group after the basic ones";
    // The editor holds rule 100, "DOMAIN-SUFFIX,example.com,Proxy", so its target is the checked
    // value.
    EXPECT_EQ(vm->choiceValue(), "Proxy");
    EXPECT_FALSE(f->screenshot("rule-target-picker").isEmpty());
    TearDown();
  }
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

TEST_F(CustomRulesViews, TheAddedRulesPageAndTheRuleForm) {
  struct Look {
    const char* name;
    QSize size;
    bool dark, rtl;
    const char* language;
  };
  const std::vector<Look> looks{{"added-rules", {1140, 640}, false, false, "en"},
                                {"added-rules", {1140, 640}, true, false, "en"},
                                {"added-rules-compact", {380, 700}, false, false, "en"},
                                {"added-rules", {1140, 640}, false, true, "ar"}};
  for (const Look& look : looks) {
    SCOPED_TRACE(std::string(look.name) + (look.dark ? " dark " : " light ") + look.language);
    AppLocalizations::load(l10n::Locale{look.language, "", ""});
    start(look.size);
    std::vector<Rule> rules;
    int64_t id = 300;
    for (const char* line : {"DOMAIN-SUFFIX,ads.example,REJECT", "GEOIP,LAN,DIRECT,no-resolve",
                             "DOMAIN,stream.example,Proxy", "DST-PORT,853,MATCH"})
      rules.push_back(Rule::parse(line, id++));
    // These rules go to the global list, not to profile 7, and take ids from 300 so they cannot be
    // confused with the profile's 100 to 104.
    f->container().notifier(globalRulesProvider).putAll(RuleRecords(rules));
    f->scheduler().runUntilIdle();
    f->setDark(look.dark);
    f->setRightToLeft(look.rtl);
    ASSERT_TRUE(f->load(kAddedHost));
    f->advance(600ms);
    QQuickItem* page = f->find("addedPage");
    ASSERT_TRUE(page);
    auto* added = page->property("model").value<QObject*>();
    ASSERT_TRUE(added);
    auto* rows = added->property("list").value<ui::ListPageModel*>();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->count(), 4);
    double height = -1;
    for (int64_t rid = 300; rid < 304; ++rid) {
      QQuickItem* row = f->find("addedRule_" + QString::number(rid));
      ASSERT_TRUE(row) << rid;
      if (height < 0) height = row->height();
      EXPECT_EQ(row->height(), height) << "one fixed height";
      // Rule 302 aims at "Proxy", which is a group of profile 7 but is still marked on this page.
      // Rule 303 aims at MATCH and stays unmarked.
      EXPECT_EQ(row->property("invalid").toBool(), rid == 302) << rid;
    }
    auto* form = f->find("form")->property("model").value<views::RuleFormViewModel*>();
    ASSERT_TRUE(form);
    // Opened with neither value given and submitted with only a type chosen, so the form must
    // refuse. The message depends on the language, so the test checks only that there is one.
    form->open(std::nullopt, std::nullopt);
    form->setType(RuleAction::IP_CIDR);
    form->submit();
    f->advance(400ms);
    EXPECT_EQ(form->errorText().isEmpty(), false);
    EXPECT_FALSE(f->screenshot(look.name).isEmpty());
    TearDown();
  }
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

}  // namespace
}  // namespace tw::test
