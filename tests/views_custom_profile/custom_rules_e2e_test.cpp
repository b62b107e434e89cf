// A custom profile's rules end to end over the stand-in core and a loopback server: a rule
// provider and an override script imported from the server, then on a new custom profile rules
// added (one naming the provider), edited, copied, dragged and deleted, two presets added, a bad
// line of the quick edit reported and mended in the editor; leaving the profile applies it, and
// the core runs the rules in the order the page shows them.
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../desktop/loopback_http_server.h"
#include "../views_profiles/profiles_core_walk.h"
#include "actions/clash_providers_action.h"
#include "actions/rule_set_services.h"
#include "base/installed.h"
#include "desktop/request.h"
#include "providers/database/library_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/rules_providers.h"
#include "shell/neighbour_bindings.h"
#include "ui/form/named_url_form.h"
#include "ui/popup/popup_menu_item.h"
#include "viewkit/list_page_model.h"
#include "views/custom_profile/custom_rules_view_model.h"
#include "views/custom_profile/rule_editor_view_model.h"
#include "views/custom_profile/rule_presets_view_model.h"
#include "views/editor/editor_page_view_model.h"
#include "views/shared/view_requests.h"

#include "views/view_plugins.h"
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

constexpr char kResourcesHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.Resources\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Row { anchors.fill: parent\n"
    "    RuleProvidersPage { width: parent.width / 2; height: parent.height }\n"
    "    Navigator { objectName: 'scriptsNavigator'; width: parent.width / 2;\n"
    "                height: parent.height\n"
    "      initialPage: Component { ScriptsPage {} } } }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

constexpr char kScript[] =
    "const main = (config) => {\n"
    "  return config;\n"
    "}\n";

// Fills the name-and-URL form as the user would: the server's address, no name of its own.
class UrlFormHost : public views::ViewHost {
 public:
  explicit UrlFormHost(std::string url) : url_(std::move(url)) {}
  bool shows(views::PageId page) const override { return page == views::PageId::NamedUrlForm; }
  void take(views::ViewRequest* request) override {
    if (auto* form = qobject_cast<ui::NamedUrlForm*>(request->subject())) {
      form->setUrl(QString::fromStdString(url_));
      submitted = form->submit();
    }
    request->finish();
  }
  bool submitted = false;

 private:
  std::string url_;
};

class CustomRulesE2e : public ProfilesCoreWalk {
 protected:
  void beforeStart() override {
    server = std::make_unique<LoopbackHttpServer>();
    server->routes["/lists/block.txt"] =
        LoopbackHttpServer::answer(200, "ads.example\ntrack.example\n");
    server->routes["/scripts/override.js"] = LoopbackHttpServer::answer(200, kScript);
  }
  std::vector<state::Override> walkOverrides() override {
    return {ruleSetServicesProvider.overrideWithValue(
        makeRuleSetServices(*controller, *bench.database))};
  }
  void bindPorts(ActionPorts& ports, state::Container& c) override {
    bindProxiesPorts(ports, c);
    bindProvidersPorts(ports, c);
    bindScriptPorts(ports, *bench.paths);
    ports.data.downloadText = [](const std::string& url) {
      return desktop::request().getTextResponseForUrl(url).then(
          [](const desktop::DownloadResponse& response) -> std::optional<std::string> {
            return response.body.toStdString();
          });
    };
  }
  void TearDown() override {
    stopCore();
    server.reset();
    f.reset();
  }

  template <class T>
  T* modelOf(const char* objectName) {
    QQuickItem* item = f->find(objectName);
    return item ? qobject_cast<T*>(item->property("model").value<QObject*>()) : nullptr;
  }
  // Runs the menu row with this label.
  static bool run(const QList<ui::CommonPopupMenuItem*>& menu, const QString& label) {
    for (ui::CommonPopupMenuItem* item : menu)
      if (item->label() == label) {
        item->trigger();
        return true;
      }
    return false;
  }
  void answerQuestion(bool confirm) {
    until([&] { return f->find("portQuestionConfirm") != nullptr; }, "the question");
    f->click(f->find(confirm ? "portQuestionConfirm" : "portQuestionCancel"));
    f->advance(600ms);
  }
  // The stored rule lines of the profile, in list order; the page watches them.
  std::vector<Rule> stored() {
    const auto v = f->container().read(profileRulesProvider(profileId));
    return v.valueOrNull() ? v.valueOrNull()->items() : std::vector<Rule>();
  }
  std::vector<std::string> storedLines() {
    std::vector<std::string> lines;
    for (const Rule& r : stored()) lines.push_back(r.rawValue());
    return lines;
  }
  std::vector<std::string> runningLines() const {
    std::vector<std::string> lines;
    const nlohmann::json config = running();
    if (const auto rules = config.find("rules"); rules != config.end() && rules->is_array())
      for (const auto& line : *rules)
        if (line.is_string()) lines.push_back(line.get<std::string>());
    return lines;
  }
  QString keyAt(size_t index) {
    const std::vector<Rule> rules = stored();
    return index < rules.size() ? QString::number(rules[index].id) : QString();
  }
  // Picks `value` on the editor's picker sheet, as a tap on its row does.
  void pickOnSheet(const QString& value) {
    until([&] { return f->find("ruleChoiceSheet") != nullptr; }, "the picker");
    ASSERT_TRUE(
        QMetaObject::invokeMethod(f->find("ruleChoiceSheet"), "selected", Q_ARG(QString, value)));
    until([&] { return f->find("ruleChoiceSheet") == nullptr; }, "the picker closed");
    // The answer reaches the editor once the sheet's route has finished closing.
    f->advance(800ms);
  }
  // One rule through the editor: a type other than DOMAIN, its payload and target.
  void addRule(const QString& type, const QString& content, const QString& target) {
    list->add();
    until([&] { return modelOf<views::RuleEditorViewModel>("customRuleEditor") != nullptr; },
          "the rule editor");
    auto* editor = modelOf<views::RuleEditorViewModel>("customRuleEditor");
    EXPECT_EQ(editor->title(), "Add rule");
    if (!type.isEmpty()) {
      editor->chooseType();
      pickOnSheet(type);
      EXPECT_EQ(editor->typeName(), type);
    }
    if (editor->isRuleSet()) {
      editor->chooseRuleSet();
      pickOnSheet(content);
    } else {
      editor->setContent(content);
    }
    if (!target.isEmpty()) {
      editor->chooseTarget();
      pickOnSheet(target);
    }
    editor->save();
    until([&] { return f->find("customRuleEditor") == nullptr; }, "the editor closed by its save");
  }

  std::unique_ptr<LoopbackHttpServer> server;
  InstalledService<desktop::Request> downloads;
  int64_t profileId = 0;
  ui::ListPageModel* list = nullptr;
};

TEST_F(CustomRulesE2e, RulesBuiltOnThePageRunInTheCoreInTheirOrder) {
  // The rule provider and the override script, from the loopback server.
  ASSERT_TRUE(f->load(kResourcesHost));
  f->advance(600ms);
  UrlFormHost form(server->url("/lists/block.txt"));
  auto requests = f->container().read(views::viewRequestsProvider);
  requests->addHost(&form);
  auto* providers = f->find("ruleProvidersPage")->property("model").value<QObject*>();
  ASSERT_TRUE(providers);
  auto* providerList = providers->property("list").value<ui::ListPageModel*>();
  ASSERT_TRUE(providerList);
  ASSERT_TRUE(run(providerList->addMenu(providers), "Import from URL"));
  until(
      [&] {
        const auto stored = f->container().read(clashProvidersProvider);
        return stored.valueOrNull() && stored.valueOrNull()->size() == 1;
      },
      "the stored rule provider");
  requests->removeHost(&form);
  EXPECT_TRUE(form.submitted);
  EXPECT_EQ(f->container().read(clashProvidersProvider).valueOrNull()->front().label, "block");

  auto* scripts = f->find("scriptsPage")->property("model").value<QObject*>();
  auto* scriptList = scripts->property("list").value<ui::ListPageModel*>();
  ASSERT_TRUE(run(scriptList->addMenu(scripts), "Import from URL"));
  f->advance(600ms);
  QQuickItem* field = f->find("inputField");
  ASSERT_TRUE(field);
  field->setProperty("text", QString::fromStdString(server->url("/scripts/override.js")));
  f->click(f->find("submitAction"));
  f->advance(600ms);
  // Plain http: the user is asked first, naming the host.
  ASSERT_TRUE(f->find("portQuestionText"));
  EXPECT_TRUE(f->find("portQuestionText")->property("text").toString().contains("127.0.0.1"));
  answerQuestion(true);
  until(
      [&] {
        return f->findWhere([](QQuickItem* i) {
          return i->objectName().startsWith("script_") && i->isVisible();
        }) != nullptr;
      },
      "the script's row");
  QQuickItem* scriptRow = f->findWhere(
      [](QQuickItem* i) { return i->objectName().startsWith("script_") && i->isVisible(); });
  EXPECT_TRUE(scriptRow->property("subtitle").toString().contains("127.0.0.1"))
      << scriptRow->property("subtitle").toString().toStdString();
  f->screenshot("e2e-rules-resources");

  // The script opens in the editor from its row, in JavaScript.
  QMetaObject::invokeMethod(scripts, "tap", Q_ARG(QString, scriptRow->property("key").toString()));
  until([&] { return modelOf<views::EditorPageViewModel>("editorPage") != nullptr; },
        "the script's editor");
  auto* scriptEditor = modelOf<views::EditorPageViewModel>("editorPage");
  until([&] { return scriptEditor->documentShown(); }, "the script's text", 30s);
  EXPECT_EQ(scriptEditor->titleText(), "override");
  EXPECT_EQ(scriptEditor->language(), "javaScript");
  EXPECT_TRUE(scriptEditor->leave()) << "unchanged, it may close";
  QMetaObject::invokeMethod(f->find("scriptsNavigator"), "maybePop");
  until([&] { return f->find("editorPage") == nullptr; }, "the script's editor closed");

  // A new custom profile and its rules page.
  ASSERT_TRUE(f->load(kProfilesWalkHost));
  f->advance(600ms);
  f->click(f->find("profilesAdd"));
  f->advance(500ms);
  pick("Custom");
  until([&] { return f->find("customOverview_rules") != nullptr; }, "the overview's rules row");
  profileId = f->container().read(profilesProvider).front().id;
  f->click(f->find("customOverview_rules"));
  until([&] { return modelOf<views::CustomRulesViewModel>("customRulesPage") != nullptr; },
        "the rules page");
  list = modelOf<views::CustomRulesViewModel>("customRulesPage")->list();
  until([&] { return !list->loading(); }, "the rules loaded");
  EXPECT_EQ(list->count(), 0);

  // Added: each new rule goes to the top.
  addRule("", "a.example", "");
  addRule("DOMAIN_SUFFIX", "b.example", "REJECT");
  addRule("RULE_SET", "block", "REJECT");
  EXPECT_EQ(storedLines(),
            (std::vector<std::string>{"RULE-SET,block,REJECT", "DOMAIN-SUFFIX,b.example,REJECT",
                                      "DOMAIN,a.example,DIRECT"}));

  // Edited in place.
  modelOf<views::CustomRulesViewModel>("customRulesPage")->tap(keyAt(2));
  until([&] { return modelOf<views::RuleEditorViewModel>("customRuleEditor") != nullptr; },
        "the editor of the rule");
  auto* editor = modelOf<views::RuleEditorViewModel>("customRuleEditor");
  EXPECT_EQ(editor->title(), "Edit rule");
  editor->setContent("a2.example");
  editor->save();
  until([&] { return f->find("customRuleEditor") == nullptr; }, "the editor closed");

  // Copied (the copy stands after its source), dragged (the first to the end), deleted.
  ASSERT_TRUE(run(list->rowMenu(keyAt(1), list), "Copy"));
  f->advance(400ms);
  list->reorder(0, 3);
  f->advance(400ms);
  ASSERT_TRUE(run(list->rowMenu(keyAt(1), list), "Delete"));
  answerQuestion(true);
  EXPECT_EQ(storedLines(),
            (std::vector<std::string>{"DOMAIN-SUFFIX,b.example,REJECT", "DOMAIN,a2.example,DIRECT",
                                      "RULE-SET,block,REJECT"}));

  // Two presets, ticked in the other order: added on top in their declared order.
  ASSERT_TRUE(run(list->addMenu(list), "Quick actions"));
  until([&] { return modelOf<views::RulePresetsViewModel>("rulePresetsSheet") != nullptr; },
        "the presets");
  auto* presets = modelOf<views::RulePresetsViewModel>("rulePresetsSheet");
  presets->toggle("lanDirect");
  presets->toggle("blockQuic");
  f->advance(300ms);
  f->screenshot("e2e-rules-presets");
  presets->confirm();
  until([&] { return f->find("rulePresetsSheet") == nullptr; }, "the presets closed");

  // The quick edit: a bad line is reported with its number and the text stays in the editor;
  // mended, the list takes the text.
  ASSERT_TRUE(run(list->addMenu(list), "Quick edit"));
  until([&] { return modelOf<views::EditorPageViewModel>("editorPage") != nullptr; },
        "the editor page");
  auto* page = modelOf<views::EditorPageViewModel>("editorPage");
  until([&] { return page->documentShown(); }, "the rules' text", 30s);
  f->advance(600ms);
  f->screenshot("e2e-rules-quick-edit");
  page->controller()->controller().handleInsertion(0, QStringLiteral("- DST-PORT,abc,DIRECT\n"),
                                                   penwright::TextSelection::collapsed(22));
  page->leave();
  until([&] { return f->find("portQuestionText") != nullptr; }, "the refusal");
  EXPECT_TRUE(f->find("portQuestionText")
                  ->property("text")
                  .toString()
                  .startsWith("Line 1: Enter numbers or ranges such as 80 or 8000-9000"))
      << f->find("portQuestionText")->property("text").toString().toStdString();
  f->advance(400ms);
  f->screenshot("e2e-rules-bad-line");
  answerQuestion(false);
  ASSERT_EQ(modelOf<views::EditorPageViewModel>("editorPage"), page) << "still editing";
  EXPECT_EQ(storedLines().size(), 6u) << "nothing written";
  page->controller()->controller().handleDeletion(11, 14, penwright::TextSelection::collapsed(11));
  page->controller()->controller().handleInsertion(11, QStringLiteral("443"),
                                                   penwright::TextSelection::collapsed(14));
  page->leave();
  until([&] { return f->find("editorPage") == nullptr; }, "the editor closed");
  const std::vector<std::string> expected{"DST-PORT,443,DIRECT",
                                          "AND,((NETWORK,UDP),(DST-PORT,443)),REJECT-DROP",
                                          "GEOSITE,private,DIRECT",
                                          "GEOIP,LAN,DIRECT,no-resolve",
                                          "DOMAIN-SUFFIX,b.example,REJECT",
                                          "DOMAIN,a2.example,DIRECT",
                                          "RULE-SET,block,REJECT"};
  EXPECT_EQ(storedLines(), expected);
  f->screenshot("e2e-rules-page");

  // Leaving the profile applies it: the core runs the rules in this order, the provider's list
  // fetched from the server.
  back();
  back();
  until([&] { return runningLines() == expected; }, "the rules in the running core");
  EXPECT_EQ(runningLines(), expected);
  size_t listFetches = 0;
  for (const std::string& head : server->requests)
    if (head.find("/lists/block.txt") != std::string::npos) ++listFetches;
  EXPECT_GE(listFetches, 1u);
}

}  // namespace
}  // namespace tw::test
