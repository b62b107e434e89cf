// The custom profile editor end to end over the stand-in core: create a custom profile from the
// library's add menu, add two groups with members from the built-ins and from the other group,
// give one an icon, duplicate one, leave the page; the core then runs every group. And the pool's
// walk: proxies typed, read from a link and edited as links, a dialer, a group's health check and
// an icon from a set imported over HTTP, all in the core's running configuration.
#include <gtest/gtest.h>

#include <QTest>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>

#include "../core/core_e2e_fixture.h"
#include "../core/core_handler_over.h"
#include "../views_profiles/profiles_core_walk.h"
#include "actions/core_action.h"
#include "actions/proxies_action.h"
#include "actions/proxies_core.h"
#include "core/core_controller.h"
#include "core/desktop/direct_core_launcher.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/setup/core_seams.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/dialers_provider.h"
#include "providers/database/library_providers.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "desktop/request.h"
#include "ui/form/named_url_form.h"
#include "views/custom_profile/group_editor_view_model.h"
#include "views/custom_profile/group_options_model.h"
#include "views/custom_profile/proxy_pool_view_model.h"
#include "views/shared/editor_requests.h"
#include "views/shared/view_requests.h"

#include "../desktop/loopback_http_server.h"

#include "views/view_plugins.h"
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

class CustomProfileE2e : public ProfilesCoreWalk {
 protected:
  void trigger(QQuickItem* page, const char* action) {
    ASSERT_TRUE(page);
    QObject* data = page->property(action).value<QObject*>();
    ASSERT_TRUE(data) << action;
    QMetaObject::invokeMethod(data, "trigger");
    f->advance(800ms);
  }
  // One group through the editor: its name, an icon, and members ticked in the picker.
  void addGroup(const QString& name, const QString& icon, const QStringList& picks) {
    trigger(f->find("customProfilePage"), "addGroupAction");
    QQuickItem* editor = f->find("editProxyGroupView");
    ASSERT_TRUE(editor);
    QObject* vm = editor->property("model").value<QObject*>();
    QMetaObject::invokeMethod(vm, "setName", Q_ARG(QString, name));
    if (!icon.isEmpty()) QMetaObject::invokeMethod(vm, "setIcon", Q_ARG(QString, icon));
    f->click(f->find("groupAddNodes"));
    f->advance(800ms);
    for (const QString& key : picks) {
      QQuickItem* entry = f->find("memberPick_" + key);
      ASSERT_TRUE(entry) << key.toStdString();
      f->click(entry);
      f->advance(200ms);
    }
    back();
    trigger(f->find("editProxyGroupView"), "saveAction");
    until([&] { return !f->find("editProxyGroupView"); }, "the editor closed by its save");
    until([&] { return f->find("customGroup_" + name) != nullptr; }, "the new group's row");
  }
  const Group* running(const std::string& name) {
    static std::vector<Group> groups;
    groups = f->container().read(groupsProvider);
    for (const Group& g : groups)
      if (g.name == name) return &g;
    return nullptr;
  }
};

TEST_F(CustomProfileE2e, AProfileBuiltHereRunsInTheCore) {
  ASSERT_TRUE(f->load(kProfilesWalkHost));
  f->advance(600ms);
  f->click(f->find("profilesAdd"));
  f->advance(500ms);
  pick("Custom");
  until([&] { return f->find("customProfilePage") != nullptr; }, "the new profile's page");
  until([&] { return f->find("customGroupsEmpty") && f->find("customGroupsEmpty")->isVisible(); },
        "the empty group list");

  addGroup("Auto", "https://icons.example/auto.png", {"proxy:DIRECT", "proxy:REJECT"});
  addGroup("Proxy", "", {"proxy:Auto", "proxy:DIRECT"});
  QQuickItem* row = f->find("customGroup_Auto");
  ASSERT_TRUE(row);
  QObject* section = f->find("customProfilePage")->property("groups").value<QObject*>();
  ASSERT_TRUE(section);
  const QString autoKey = row->property("key").toString();
  QMetaObject::invokeMethod(section, "duplicate", Q_ARG(QString, autoKey));
  until([&] { return f->find("customGroup_Auto-01") != nullptr; }, "the copy");
  f->screenshot("e2e-page");

  back();
  until([&] { return running("Proxy") && running("Auto") && running("Auto-01"); },
        "the groups in the running core");
  const Group* proxy = running("Proxy");
  ASSERT_TRUE(proxy);
  std::vector<std::string> members;
  for (const Proxy& p : proxy->all) members.push_back(p.name);
  EXPECT_EQ(members, (std::vector<std::string>{"Auto", "DIRECT"}));
  EXPECT_EQ(running("Auto")->type, GroupType::Selector);

  const std::vector<Profile> profiles = f->container().read(profilesProvider);
  ASSERT_EQ(profiles.size(), 1u);
  EXPECT_TRUE(profiles.front().lastUpdateDate.has_value()) << "leaving stamps the profile";
  std::vector<ProxyGroup> stored;
  auto watching = f->container().listen(
      proxyGroupsProvider(profiles.front().id),
      [&](const auto*, const state::AsyncValue<ProxyGroupList>& v) {
        if (v.valueOrNull()) stored = *v.valueOrNull();
      },
      true);
  until([&] { return !stored.empty(); }, "the stored groups");
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored.front().icon, std::optional<std::string>("https://icons.example/auto.png"));
}

// The profiles page with the shell's table beside its own, as the shell hosts it: the pool, the
// proxy editor, the icon sets and the name-and-URL form open from the shell's pages.
constexpr char kPoolWalkHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.Navigation\n"
    "import Tarnwick.Views.Profiles\n"
    "import Tarnwick.Views.Shared\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  Navigator { objectName: 'profilesNavigator'; anchors.fill: parent\n"
    "    initialPage: Component { Item {\n"
    "      ViewRequestHost { table: NavShellPages {} }\n"
    "      ProfilesPage { anchors.fill: parent } } } }\n"
    "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
    "}\n";

// The quick edit's text editor: it shows the text it was given and leaves with `edited`.
class LinkEditorHost : public views::ViewHost {
 public:
  explicit LinkEditorHost(state::Container& c) : requests_(c.read(views::viewRequestsProvider)) {
    requests_->addHost(this);
  }
  ~LinkEditorHost() override { requests_->removeHost(this); }
  bool shows(views::PageId page) const override { return page == views::PageId::Editor; }
  void take(views::ViewRequest* request) override {
    taken = qobject_cast<views::EditorRequest*>(request);
  }

  QPointer<views::EditorRequest> taken;

 private:
  std::shared_ptr<views::ViewRequests> requests_;
};

constexpr char kVlessLink[] =
    "vless://"
    "0b6a4e4c-8f7d-4c7e-9a55-3c3f7b8f2f11@jp.example.com:443?security=tls&sni=jp.example.com"
    "#JP";
constexpr char kTestUrl[] = "https://check.example/generate_204";

class ProxyPoolE2e : public CustomProfileE2e {
 protected:
  std::shared_ptr<RecordingDialogs> dialogs = RecordingDialogs::make();
  std::vector<state::Override> walkOverrides() override { return {RecordingDialogs::in(dialogs)}; }
  // Tall enough that the group editor's rows and the member picker's are all in sight.
  QSize windowSize() const override { return {1000, 1400}; }
  void bindPorts(ActionPorts& ports, state::Container& c) override {
    CustomProfileE2e::bindPorts(ports, c);
    // Icon sets come through the download client, from the test's own server.
    ports.data.downloadText = [this](const std::string& url) {
      return request.getTextResponseForUrl(url).then(
          [](const desktop::DownloadResponse& r) -> std::optional<std::string> {
            return r.body.toStdString();
          });
    };
  }

  void typeInto(const QString& objectName, const QString& text) {
    QQuickItem* field = f->find(objectName);
    ASSERT_TRUE(field) << objectName.toStdString();
    f->click(field);
    for (const QChar ch : text) QTest::keyClick(&f->window(), ch.toLatin1());
    f->advance(16ms);
  }
  // Answers the oldest open choice with the option of this label.
  void choose(const QString& label) {
    until([&] { return dialogs->openCount() > 0; }, "a choice");
    ASSERT_FALSE(dialogs->shown.empty());
    const int at = int(dialogs->shown.back().options.indexOf(label));
    ASSERT_GE(at, 0) << label.toStdString();
    dialogs->answer(at);
    f->advance(16ms);
  }
  std::vector<CustomProxy> pool() {
    auto v = f->container().read(customProxiesProvider);
    return v.valueOrNull() ? *v.valueOrNull() : std::vector<CustomProxy>{};
  }
  const CustomProxy* pooled(const std::string& name) {
    static std::vector<CustomProxy> kept;
    kept = pool();
    for (const CustomProxy& p : kept)
      if (p.definition.value("name", "") == name) return &p;
    return nullptr;
  }
  void saveEditor() {
    QQuickItem* view = f->find("editCustomProxyView");
    ASSERT_TRUE(view);
    QObject* save = view->property("confirmAction").value<QObject*>();
    ASSERT_TRUE(save);
    QMetaObject::invokeMethod(save, "trigger");
    until([&] { return !f->find("editCustomProxyView"); }, "the editor closed by its save");
  }
  Json runningProxies() {
    std::optional<ProxiesData> data;
    auto asked = controller->getProxies();
    until([&] { return asked.isReady(); }, "the core's proxies");
    data = asked.value();
    return data->proxies;
  }

  desktop::Request request;
};

TEST_F(ProxyPoolE2e, ThePoolsProxiesDialerAndGroupOptionsRunInTheCore) {
  LoopbackHttpServer server;
  const std::string streamingIcon = server.url("/icons/streaming.png");
  server.routes["/sets/walk.json"] = LoopbackHttpServer::answer(
      200, Json{{"name", "Walk icons"},
                {"icons",
                 {{{"name", "streaming.png"}, {"url", streamingIcon}},
                  {{"name", "shield.png"}, {"url", server.url("/icons/shield.png")}}}}}
               .dump());

  ASSERT_TRUE(f->load(kPoolWalkHost));
  f->advance(600ms);
  f->click(f->find("profilesAdd"));
  f->advance(500ms);
  pick("Custom");
  until([&] { return f->find("customProfilePage") != nullptr; }, "the new profile's page");
  auto& c = f->container();
  auto& requests = *c.read(views::viewRequestsProvider);

  // An icon set imported from a URL through the name-and-URL form.
  requests.open(views::PageId::IconSets, {}).ignore();
  until([&] { return f->find("iconSetsPage") != nullptr; }, "the icon sets page");
  QMetaObject::invokeMethod(f->find("iconSetsPage")->property("model").value<QObject*>(),
                            "importFromUrl");
  until([&] { return f->find("namedUrlForm") != nullptr; }, "the URL form");
  auto* form = f->find("namedUrlForm")->property("form").value<ui::NamedUrlForm*>();
  ASSERT_TRUE(form);
  form->setUrl(QString::fromStdString(server.url("/sets/walk.json")));
  ASSERT_TRUE(form->submit());
  until(
      [&] {
        const auto* sets = c.read(iconSetsProvider).valueOrNull();
        return sets && sets->size() == 1 && sets->front().icons.size() == 2;
      },
      "the imported set");
  EXPECT_EQ(c.read(iconSetsProvider).valueOrNull()->front().name, "Walk icons");
  back();

  // The pool: an ss proxy typed field by field.
  QMetaObject::invokeMethod(f->find("customProfilePage")->property("model").value<QObject*>(),
                            "openProxies");
  until([&] { return f->find("customProxiesPage") != nullptr; }, "the pool page");
  auto* poolVm =
      f->find("customProxiesPage")->property("model").value<views::ProxyPoolViewModel*>();
  ASSERT_TRUE(poolVm);
  poolVm->add();
  until([&] { return f->find("proxyField_name") != nullptr; }, "the proxy editor");
  f->advance(600ms);
  typeInto("proxyField_name", "HK");
  typeInto("proxyField_server", "hk.example.com");
  typeInto("proxyField_port", "8388");
  ASSERT_TRUE(f->find("proxyRow_cipher"));
  f->click(f->find("proxyRow_cipher"));
  choose("aes-128-gcm");
  // The password row sits below the sheet's fold: written as its field writes it.
  QObject* editorVm = f->find("editCustomProxyView")->property("model").value<QObject*>();
  ASSERT_TRUE(editorVm);
  QMetaObject::invokeMethod(editorVm, "setText", Q_ARG(QString, "password"),
                            Q_ARG(QString, "hunter2"));
  f->advance(600ms);
  f->screenshot("e2e-proxy-editor");
  saveEditor();
  until([&] { return pooled("HK") != nullptr; }, "the ss proxy in the pool");

  // A vless proxy read from a share link.
  poolVm->add();
  until([&] { return f->find("editCustomProxyView") != nullptr; }, "the proxy editor again");
  f->advance(600ms);
  QMetaObject::invokeMethod(f->find("editCustomProxyView")->property("model").value<QObject*>(),
                            "quickEdit");
  until([&] { return dialogs->openCount() > 0; }, "the link dialog");
  auto checked = dialogs->shown.back().submit(kVlessLink);
  until([&] { return checked.isReady(); }, "the link read by the core");
  EXPECT_EQ(checked.value(), QString()) << "the core read the link";
  dialogs->answer(QString(kVlessLink));
  f->advance(300ms);
  saveEditor();
  until([&] { return pooled("JP") != nullptr; }, "the vless proxy in the pool");
  EXPECT_EQ(pooled("JP")->definition.value("type", ""), "vless");
  const int64_t hkId = pooled("HK")->id, jpId = pooled("JP")->id;

  // The pool as share links: one more line, the others kept with their ids.
  LinkEditorHost editor(c);
  poolVm->quickEdit();
  until([&] { return editor.taken != nullptr; }, "the links editor");
  const QString links = editor.taken->text.value_or(QString());
  EXPECT_EQ(links.count("://"), 2) << links.toStdString();
  const QString edited = links.trimmed() + "\nss://aes-128-gcm:pw-tw@tw.example.com:8388#TW\n";
  auto left = editor.taken->onPop(
      editor.taken->title,
      views::EditorContent{[edited] { return async::makeReadyFuture(edited); }, {}, {}, {}});
  until([&] { return left.isReady(); }, "the links applied");
  EXPECT_TRUE(left.value()) << "nothing removed: no question, the editor closes";
  editor.taken->finish();
  until([&] { return pooled("TW") != nullptr; }, "the linked proxy in the pool");
  EXPECT_EQ(pooled("HK")->id, hkId);
  EXPECT_EQ(pooled("JP")->id, jpId);
  EXPECT_EQ(pooled("HK")->definition.value("password", ""), "hunter2");
  back();

  // A group of the three with a timeout, a test URL and an icon from the set.
  trigger(f->find("customProfilePage"), "addGroupAction");
  QQuickItem* groupView = f->find("editProxyGroupView");
  ASSERT_TRUE(groupView);
  auto* group = groupView->property("model").value<views::GroupEditorViewModel*>();
  ASSERT_TRUE(group);
  group->setName("Streaming");
  f->click(f->find("groupAddNodes"));
  f->advance(800ms);
  for (const QString key : {"proxy:HK", "proxy:JP", "proxy:TW"}) {
    QQuickItem* entry = f->find("memberPick_" + key);
    ASSERT_TRUE(entry) << key.toStdString();
    f->click(entry);
    f->advance(200ms);
  }
  back();
  auto* options = groupView->findChild<views::GroupOptionsModel*>();
  ASSERT_TRUE(options);
  for (const char* label : {"Timeout", "Test URL"}) {
    ASSERT_TRUE(f->find("groupOption_add"));
    f->click(f->find("groupOption_add"));
    f->advance(100ms);
    choose(label);
  }
  options->setText("timeout", "3000");
  options->setText("url", kTestUrl);
  f->click(f->find("groupIconRow"));
  until([&] { return f->find("iconPickerPage") != nullptr; }, "the icon picker");
  f->advance(600ms);
  QQuickItem* tile = f->find("iconTile_0");
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->property("label").toString(), "streaming") << "suggested by the group's name";
  f->click(tile);
  f->advance(600ms);
  EXPECT_EQ(group->icon().toStdString(), streamingIcon);
  trigger(groupView, "saveAction");
  until([&] { return !f->find("editProxyGroupView"); }, "the group editor closed by its save");

  // HK dials through TW.
  const auto profiles = c.read(profilesProvider);
  ASSERT_EQ(profiles.size(), 1u);
  const int64_t profileId = profiles.front().id;
  views::ViewArgs args;
  args.profileId = QString::number(profileId);
  requests.open(views::PageId::CustomProxyDialers, args).ignore();
  until([&] { return f->find("proxyDialer_HK") != nullptr; }, "the dialers page");
  f->click(f->find("proxyDialer_HK"));
  until([&] { return f->find("dialerChoiceSheet") != nullptr; }, "the dialer choice");
  f->advance(600ms);
  QQuickItem* tw = f->findWhere([](QQuickItem* i) {
    return i->objectName() == "selectionEntry" && i->property("label").toString() == "TW" &&
           i->isVisible();
  });
  ASSERT_TRUE(tw);
  f->click(tw);
  until(
      [&] {
        const auto* links = c.read(proxyDialersProvider(profileId)).valueOrNull();
        return links && links->count(hkId) && links->at(hkId) == "TW";
      },
      "the stored dialer");
  f->advance(600ms);
  back();
  f->screenshot("e2e-pool-walk");

  // Leaving the profile applies it: the core runs all of it.
  back();
  Json running;
  until(
      [&] {
        running = runningProxies();
        return running.contains("Streaming") && running.contains("TW");
      },
      "the group in the running core");
  EXPECT_EQ(running["HK"].value("type", ""), "Shadowsocks");
  EXPECT_EQ(running["JP"].value("type", ""), "Vless");
  EXPECT_EQ(running["HK"].value("dialer-proxy", ""), "TW");
  EXPECT_FALSE(running["JP"].contains("dialer-proxy"));
  const Json& streaming = running["Streaming"];
  EXPECT_EQ(streaming.value("all", Json::array()), (Json{"HK", "JP", "TW"}));
  EXPECT_EQ(streaming.value("timeout", 0), 3000);
  EXPECT_EQ(streaming.value("testUrl", ""), kTestUrl);
  EXPECT_EQ(streaming.value("icon", ""), streamingIcon);
  for (const char* name : {"HK", "JP", "TW"})
    EXPECT_FALSE(running[name].dump().find("hunter2") != std::string::npos) << name;
}

}  // namespace
}  // namespace tw::test
