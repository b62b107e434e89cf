// The custom profile editor end to end over the stand-in core: create a custom profile from the
// library's add menu, add two groups with members from the built-ins and from the other group,
// give one an icon, duplicate one, leave the page; the core then runs every group.
#include <gtest/gtest.h>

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
#include "support/view_fixture.h"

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

}  // namespace
}  // namespace tw::test
