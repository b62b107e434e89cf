// The custom profile editor end to end over the stand-in core: create a custom profile from the
// library's add menu, add two groups with members from the built-ins and from the other group,
// give one an icon, duplicate one, leave the page; the core then runs every group.
#include <gtest/gtest.h>

#include <QThread>
#include <QtQml/qqmlextensionplugin.h>

#include "../core/core_e2e_fixture.h"
#include "../core/core_handler_over.h"
#include "../views_profiles/profiles_bench.h"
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
#include "support/view_fixture.h"

Q_IMPORT_QML_PLUGIN(TarnwickViewsPlugin)
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;
using core::CoreController;
using core::test::HandlerOver;

constexpr char kHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  ProfilesView {}\n"
    "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
    "}\n";

class CustomProfileE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    f = std::make_unique<ViewFixture>(QSize(1000, 700), [this] { return makeCore(); });
    auto& c = f->container();
    keep = c.listen(configProvider, [](const Config*, const Config&) {});
    c.notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
      p.mixedPort = 0;
      return p;
    });
    globalState().appliedConfigMd5.reset();
    waitFor(quor::QuorLib::init());
    waitFor(c.notifier(coreActionProvider).startCore());
    ASSERT_EQ(c.read(coreStatusProvider), CoreStatus::connected)
        << ::testing::PrintToString(bench.messenger.notifiers);
  }
  std::vector<state::Override> makeCore() {
    const std::string socket = (bench.home / "core.sock").string();
    auto direct = std::make_shared<core::DirectCoreLauncher>(core::test::corePath(),
                                                             [](const std::string&) {});
    auto lifecycle = std::make_unique<core::DesktopCoreLifecycle>(
        core::HelperLauncherResolver(direct),
        [socket] { return core::IpcCoreTransport::create(socket); });
    core::CoreRpcClient::Options options;
    options.spillFolder = bench.home / "responses";
    service = std::make_unique<core::CoreService>(std::move(lifecycle), std::move(options),
                                                  [](CoreEvent) {});
    CoreController::Paths corePaths;
    corePaths.homeDir = bench.home;
    corePaths.loadAsset = [](const std::string& name) { return "asset " + name; };
    corePaths.profilePath = [this](const std::string& id) {
      return bench.paths->getProfilePath(id);
    };
    controller = std::make_unique<CoreController>(*service, std::move(corePaths));
    bench.core = makeControllerFacade(*controller);
    bench.handler = std::make_shared<HandlerOver>(*controller);
    std::vector<state::Override> extra = coreSeamOverrides(*controller);
    extra.push_back(proxiesCoreProvider.overrideWithValue(makeControllerProxiesCore(*controller)));
    bench.extendPorts = [](ActionPorts& ports, state::Container& c) { bindProxiesPorts(ports, c); };
    return bench.overrides(std::move(extra));
  }
  void TearDown() override {
    if (f) {
      f->unload();
      if (controller) waitFor(controller->close());
    }
    keep = {};
    controller.reset();
    service.reset();
    f.reset();
  }

  // Frames at the wall clock's pace until the condition holds: the core is a real process. The
  // cap only stops a broken test from hanging.
  void until(const std::function<bool()>& done, const char* what, std::chrono::seconds cap = 30s) {
    if (!f->runAtWallPace(done, cap)) ADD_FAILURE() << "not reached: " << what;
  }
  template <class T>
  void waitFor(const async::Future<T>& future) {
    if (f)
      until([&] { return future.isReady(); }, "a future");
    else
      core::test::spinUntil([&] { return future.isReady(); });
    future.value();
  }
  void pick(const QString& label) {
    QQuickItem* row = f->findWhere([&](QQuickItem* item) {
      QObject* menuItem = item->property("item").value<QObject*>();
      return menuItem && menuItem->property("label").toString() == label && item->isVisible() &&
             item->property("index").toInt() >= 0;
    });
    ASSERT_TRUE(row) << label.toStdString();
    const QPointF at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
    f->press(at);
    f->release(at);
    f->advance(700ms);
  }
  void trigger(QQuickItem* page, const char* action) {
    ASSERT_TRUE(page);
    QObject* data = page->property(action).value<QObject*>();
    ASSERT_TRUE(data) << action;
    QMetaObject::invokeMethod(data, "trigger");
    f->advance(800ms);
  }
  void back() {
    QMetaObject::invokeMethod(f->find("profilesNavigator"), "maybePop");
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

  ProfilesBench bench;
  std::unique_ptr<core::CoreService> service;
  std::unique_ptr<CoreController> controller;
  std::unique_ptr<ViewFixture> f;
  state::Subscription keep;
};

TEST_F(CustomProfileE2e, AProfileBuiltHereRunsInTheCore) {
  ASSERT_TRUE(f->load(kHost));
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

}  // namespace
}  // namespace tw::test
