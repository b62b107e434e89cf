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
#include "support/view_fixture.h"
#include "viewkit/list_page_model.h"

#include "views/view_plugins.h"
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

constexpr int64_t kRulesProfile = 7;

constexpr char kRulesHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  CustomRulesPage { objectName: 'rulesPage'; anchors.fill: parent; profileId: '7' }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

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

struct CustomRulesViews : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  state::Subscription keep;

  void SetUp() override { AppLocalizations::load(l10n::Locale{"en", "", ""}); }
  void TearDown() override {
    if (!f) return;
    f->unload();
    f->scheduler().runUntilIdle();
    keep = {};
    f.reset();
  }
  void start(QSize size) {
    f = std::make_unique<ViewFixture>(bench.overrides(), size);
    keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
    Profile p;
    p.id = kRulesProfile;
    p.type = ProfileType::custom;
    p.label = "Built here";
    p.autoUpdate = false;
    bench.putProfile(f->container(), p);
    f->scheduler().runUntilIdle();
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
    double height = -1;
    for (int64_t id = 100; id < 105; ++id) {
      QQuickItem* row = f->find("customRule_" + QString::number(id));
      ASSERT_TRUE(row) << id;
      if (height < 0) height = row->height();
      EXPECT_EQ(row->height(), height) << "one fixed height";
      EXPECT_EQ(row->property("invalid").toBool(), id == 103) << id;
    }
    EXPECT_GT(height, 30);
    EXPECT_FALSE(f->screenshot(look.name).isEmpty());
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
    list()->selectAll();
    list()->selectAll();
    EXPECT_FALSE(list()->selecting());
    list()->search("reject");
    f->advance(400ms);
    EXPECT_EQ(list()->shownCount(), 1);
    EXPECT_TRUE(f->find("customRule_102"));
    EXPECT_FALSE(f->screenshot("rules-search").isEmpty());
    TearDown();
  }
  AppLocalizations::load(l10n::Locale{"en", "", ""});
}

// The editor of a rule whose target the profile does not know, and the presets with two ticked.
TEST_F(CustomRulesViews, TheEditorMarksAnUnknownTargetAndThePresetsShowTheirLines) {
  for (const bool dark : {false, true}) {
    start({860, 700});
    f->setDark(dark);
    ASSERT_TRUE(f->load(kEditorHost));
    f->advance(600ms);
    QQuickItem* editor = f->find("editor");
    ASSERT_TRUE(editor);
    QObject* vm = editor->property("model").value<QObject*>();
    ASSERT_TRUE(vm);
    EXPECT_EQ(vm->property("title").toString(), "Edit rule");
    EXPECT_TRUE(vm->property("targetInvalid").toBool());
    EXPECT_EQ(vm->property("targetError").toString(), "Vanished is an invalid policy");
    ASSERT_TRUE(f->find("ruleDeleteRow"));
    EXPECT_TRUE(f->find("ruleDeleteRow")->isVisible());
    QObject* presets = f->find("presets")->property("model").value<QObject*>();
    ASSERT_TRUE(presets);
    QMetaObject::invokeMethod(presets, "toggle", Q_ARG(QString, "blockQuic"));
    QMetaObject::invokeMethod(presets, "toggle", Q_ARG(QString, "lanDirect"));
    f->advance(400ms);
    EXPECT_TRUE(presets->property("confirmOffered").toBool());
    EXPECT_FALSE(f->screenshot("rule-editor-and-presets").isEmpty());
    TearDown();
  }
}

}  // namespace
}  // namespace tw::test
