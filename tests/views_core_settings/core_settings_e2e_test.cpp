// The core-settings pages end to end over the stand-in core: a custom profile's DNS (a mode, a
// Fake-IP range, name servers typed in batch, a policy map; a quick edit naming an unknown key
// refused), its NTP, a sniffed protocol's ports and a TUN MTU (one out of range refused) reach the
// core's running configuration once the profile is applied; the global DNS page changes the
// patch the same way, and its entries replace a running file profile's own DNS.
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>

#include <fstream>
#include <sstream>

#include "../views_profiles/profiles_core_walk.h"
#include "actions/setup_action.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/setup/profile_lookups.h"
#include "ui/navigation/base_navigator.h"
#include "views/shared/config_editor.h"
#include "views/shared/editor_requests.h"

#include "views/view_plugins.h"
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// The profiles page with the settings pages' host beside it (pointed at its navigator once
// loaded), as the shell places them.
constexpr char kWalkHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.Profiles\n"
    "import Tarnwick.Views.Shared\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  ProfilesView {}\n"
    "  SettingsPagesHost { objectName: 'settingsHost' }\n"
    "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
    "}\n";

constexpr char kGlobalDnsHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CoreSettings\n"
    "import Tarnwick.Views.Shared\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  SettingsPagesHost { from: navigator }\n"
    "  Navigator { id: navigator; anchors.fill: parent\n"
    "    initialPage: Component { GlobalDnsView {} } }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

class CoreSettingsE2e : public ProfilesCoreWalk {
 protected:
  // The quick edit's editor: what it was handed, to leave as the user would.
  std::vector<state::Override> walkOverrides() override {
    auto editor = std::make_shared<views::ConfigEditor>();
    editor->edit = [this](views::ConfigEdit edit) {
      edits.push_back(std::move(edit));
      return async::makeReadyFuture(std::optional<std::string>());
    };
    return {views::configEditorProvider.overrideWithValue(
        std::shared_ptr<const views::ConfigEditor>(editor))};
  }

  void tap(QQuickItem* item) {
    ASSERT_TRUE(item);
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    f->press(at);
    f->release(at);
    f->advance(700ms);
  }
  void tapNamed(const QString& name) {
    QQuickItem* item = f->find(name);
    ASSERT_TRUE(item) << name.toStdString();
    tap(item);
  }
  QQuickItem* entry(const QString& label) {
    return f->findWhere([&](QQuickItem* i) {
      return i->objectName() == "selectionEntry" && i->property("label").toString() == label &&
             i->isVisible();
    });
  }
  // Chooses keys in the page's add sheet, which stays while keys are left, then closes it.
  void addKeys(const QStringList& labels) {
    const QSize size = f->window().size();
    f->resize({size.width(), 2400});  // every key of the sheet on screen
    f->advance(300ms);
    QQuickItem* add = f->find("settingsEmptyAdd");
    if (add && add->isVisible()) {
      tap(add);
    } else {
      QObject* page = shownPage()->property("page").value<QObject*>();
      QMetaObject::invokeMethod(page, "openAddSheet");
      f->advance(700ms);
    }
    ASSERT_TRUE(f->find("settingsAddSheet")) << "the add sheet opens";
    for (const QString& label : labels) {
      QQuickItem* item = entry(label);
      ASSERT_TRUE(item) << label.toStdString();
      tap(item);
      f->advance(400ms);  // the chosen key leaves the sheet
      EXPECT_FALSE(entry(label)) << label.toStdString();
    }
    if (QQuickItem* sheet = f->find("settingsAddSheet")) ui::BaseNavigator().pop(sheet);
    f->resize(size);
    f->advance(800ms);
  }
  // The settings page on top: the last of the pages this walk opens that is shown.
  QQuickItem* shownPage() {
    for (const char* name : {"sniffProtocolView", "profileTunView", "profileSnifferView",
                             "profileNtpView", "profileDnsView", "globalDnsView"})
      if (QQuickItem* page = f->find(name); page && page->isVisible()) return page;
    return nullptr;
  }
  // A text or number row: its dialog takes the entry; true when the dialog closed on it.
  bool enter(const QString& key, const QString& text) {
    tapNamed("setting_" + key);
    QQuickItem* field = f->find("inputField");
    if (!field) {
      ADD_FAILURE() << "the input dialog of " << key.toStdString();
      return false;
    }
    field->setProperty("text", text);
    f->click(f->find("submitAction"));
    f->advance(700ms);
    return !f->find("inputField");
  }
  // A list row's editor: entries typed at once in batch mode, then saved.
  void batchAdd(const QString& key, const QString& lines) {
    tapNamed("setting_" + key);
    QQuickItem* page = f->find("listEditView");
    ASSERT_TRUE(page) << "the list editor of " << key.toStdString();
    auto* editor = page->property("editor").value<QObject*>();
    QMetaObject::invokeMethod(editor, "add");
    f->advance(700ms);
    tapNamed("entryBatchToggle");
    QQuickItem* batch = f->find("batchInput");
    ASSERT_TRUE(batch);
    batch->setProperty("text", lines);
    f->advance(200ms);
    f->click(f->find("entryConfirm"));
    f->advance(700ms);
    ASSERT_TRUE(f->button("Save"));
    f->click(f->button("Save"));
    f->advance(800ms);
    EXPECT_FALSE(f->find("listEditView")) << "the editor closed by its save";
  }
  void type(const char* name, const QString& text) {
    QQuickItem* field = f->find(name);
    ASSERT_TRUE(field) << name;
    field->setProperty("text", text);
    QMetaObject::invokeMethod(field, "changed", Q_ARG(QString, text));
    f->advance(100ms);
  }
  // One section of the running configuration; an empty map before it has one.
  Json runningSection(const char* key) const {
    const Json r = running();
    const auto it = r.find(key);
    return it != r.end() && it->is_object() ? *it : Json::object();
  }
  std::vector<views::ConfigEdit> edits;
};

TEST_F(CoreSettingsE2e, AProfilesDnsNtpSnifferAndTunReachTheRunningCore) {
  ASSERT_TRUE(f->load(kWalkHost));
  f->advance(600ms);
  QQuickItem* host = f->find("settingsHost");
  ASSERT_TRUE(host);
  host->setProperty("from", QVariant::fromValue(f->find("profilesNavigator")));
  f->click(f->find("profilesAdd"));
  f->advance(500ms);
  pick("Custom");
  until([&] { return f->find("customProfilePage") != nullptr; }, "the new profile's page");
  f->advance(600ms);

  // DNS: four keys from the add sheet, each edited on its row.
  tapNamed("customOverview_dns");
  ASSERT_TRUE(f->find("profileDnsView"));
  addKeys({"DNS mode", "Fake-IP range", "Nameserver", "Nameserver Policy"});
  tapNamed("setting_enhanced-mode");
  for (const char* mode : {"normal", "fake-ip", "redir-host"})
    EXPECT_TRUE(f->menuRow(mode)) << "the mode menu offers " << mode;
  EXPECT_FALSE(f->menuRow("hosts"));
  pick("fake-ip");
  EXPECT_TRUE(enter("fake-ip-range", " 198.18.0.1/15 "));
  batchAdd("nameserver", "https://doh.corp.example/dns-query\ntls://dot.corp.example:853");
  tapNamed("setting_nameserver-policy");
  ASSERT_TRUE(f->find("mapEditView"));
  tap(f->button("Add"));
  type("mapKeyField", "+.corp.example");
  type("mapValueField", "10.0.0.53; 10.0.0.54");
  tapNamed("entryConfirm");
  ASSERT_TRUE(f->find("mapEditRow_+.corp.example"));
  tap(f->button("Save"));
  EXPECT_FALSE(f->find("mapEditView"));
  EXPECT_EQ(f->find("setting_nameserver-policy")->property("subtitle").toString(), "1 item");
  f->screenshot("e2e-dns");

  // The quick edit, left with one key the DNS does not have: refused in the user's words, and
  // kept open when the user does not discard it.
  const int64_t id = f->container().read(profilesProvider).front().id;
  const ProfileOverrides before = f->container().read(profileProvider(id))->overrides;
  QMetaObject::invokeMethod(shownPage()->property("page").value<QObject*>(), "quickEdit");
  f->advance(300ms);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_NE(edits[0].text.find("enhanced-mode: fake-ip"), std::string::npos) << edits[0].text;
  std::optional<bool> closes;
  edits[0]
      .onLeave(edits[0].text + "prefer-h4: true\n", views::EditorContent{})
      .then([&closes](const bool& ok) { closes = ok; })
      .ignore();
  f->advance(700ms);
  QQuickItem* error = f->find("portQuestionText");
  ASSERT_TRUE(error) << "the refusal is shown";
  EXPECT_TRUE(error->property("text").toString().startsWith("Unknown DNS key: prefer-h4"))
      << error->property("text").toString().toStdString();
  EXPECT_TRUE(error->property("text").toString().endsWith("\n\nDiscard the changes?"));
  f->screenshot("e2e-quick-edit-error");
  tapNamed("portQuestionCancel");
  EXPECT_EQ(closes, false) << "the editor stays open with the text";
  EXPECT_EQ(f->container().read(profileProvider(id))->overrides, before) << "nothing stored";
  back();

  // NTP, the sniffer's HTTP ports and the TUN MTU, from the More page.
  tapNamed("customOverview_more");
  tapNamed("customMore_ntp");
  ASSERT_TRUE(f->find("profileNtpView"));
  addKeys({"Status", "Server"});
  tapNamed("setting_enable");
  EXPECT_TRUE(enter("server", "ntp.corp.example"));
  back();
  tapNamed("customMore_sniffer");
  ASSERT_TRUE(f->find("profileSnifferView"));
  addKeys({"Status", "HTTP"});
  tapNamed("setting_enable");
  tapNamed("setting_sniff.HTTP");
  ASSERT_TRUE(f->find("sniffProtocolView"));
  batchAdd("ports", "80\n8000-9000");
  EXPECT_EQ(f->find("setting_ports")->property("subtitle").toString(), "2 items");
  back();
  EXPECT_EQ(f->find("setting_sniff.HTTP")->property("subtitle").toString(), "2 items");
  back();
  tapNamed("customMore_tun");
  ASSERT_TRUE(f->find("profileTunView"));
  addKeys({"MTU"});
  EXPECT_EQ(f->find("setting_mtu")->property("subtitle").toString(), "9000");
  EXPECT_FALSE(enter("mtu", "1279")) << "an MTU out of range keeps the dialog open";
  QQuickItem* problem = f->find("errorText");
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->property("text").toString(), "MTU must be between 1280 and 65535");
  f->screenshot("e2e-tun-mtu-error");
  QQuickItem* field = f->find("inputField");
  ASSERT_TRUE(field);
  field->setProperty("text", "1400");
  f->click(f->find("submitAction"));
  f->advance(700ms);
  EXPECT_FALSE(f->find("inputField"));
  back();
  back();

  // A key the TUN page never offers, as an import may bring it: not shown, still in effect.
  f->container().notifier(profilesProvider).updateProfile(id, [](const Profile& p) {
    Profile next = p;
    next.overrides.tunOverrideKeys.insert(TunOverrideKey::strictRoute);
    next.overrides.tun.strictRoute = true;
    return next;
  });
  f->advance(300ms);

  // Leaving the profile's page applies it.
  back();
  until(
      [&] {
        const Json r = running();
        return r.contains("tun") && r["tun"].value("mtu", 0) == 1400 && r.contains("ntp");
      },
      "the profile's settings in the running core", std::chrono::seconds(40));
  const Json r = running();
  SCOPED_TRACE(r.dump(2));
  const Json& dns = r["dns"];
  EXPECT_EQ(dns.value("enhanced-mode", ""), "fake-ip");
  EXPECT_EQ(dns.value("fake-ip-range", ""), "198.18.0.1/15");
  const Json nameserver = dns.value("nameserver", Json::array());
  ASSERT_GE(nameserver.size(), 2u);
  EXPECT_EQ(nameserver[nameserver.size() - 2], "https://doh.corp.example/dns-query");
  EXPECT_EQ(nameserver.back(), "tls://dot.corp.example:853");
  EXPECT_EQ(dns["nameserver-policy"]["+.corp.example"], Json::array({"10.0.0.53", "10.0.0.54"}));
  EXPECT_EQ(r["ntp"].value("enable", false), true);
  EXPECT_EQ(r["ntp"].value("server", ""), "ntp.corp.example");
  EXPECT_EQ(r["sniffer"].value("enable", false), true);
  EXPECT_EQ(r["sniffer"]["sniff"]["HTTP"]["ports"], Json::array({"80", "8000-9000"}));
  EXPECT_EQ(r["tun"].value("mtu", 0), 1400);
  EXPECT_EQ(r["tun"].value("strict-route", false), true);
}

TEST_F(CoreSettingsE2e, TheGlobalDnsPageChangesThePatchTheSameWay) {
  // A file profile, current and running with its own DNS.
  ASSERT_TRUE(f->load(kWalkHost));
  f->advance(600ms);
  const auto local = bench.home / "office.yaml";
  std::ofstream(local) << "proxies:\n  - {name: a, type: direct}\n"
                          "proxy-groups:\n  - {name: Proxy, type: select, proxies: [a]}\n"
                          "rules:\n  - MATCH,Proxy\n"
                          "dns:\n  enable: true\n  enhanced-mode: redir-host\n"
                          "  nameserver: [223.5.5.5]\n";
  bench.chosenFiles.push_back(local.string());
  f->click(f->find("profilesAdd"));
  f->advance(500ms);
  pick("Import from file");
  const auto card = [&] {
    return f->findWhere([&](QQuickItem* i) {
      return i->objectName().startsWith("profileCard_") && i->isVisible() &&
             i->property("label").toString() == "office";
    });
  };
  until([&] { return card() != nullptr; }, "the file's card");
  f->click(card());
  f->advance(500ms);
  ApplyOptions apply;
  apply.force = true;
  waitFor(f->container().notifier(setupActionProvider).applyProfile(apply));
  until([&] { return runningSection("dns").value("enhanced-mode", "") == "redir-host"; },
        "the file profile running with its own DNS");
  f->unload();
  f->scheduler().runUntilIdle();

  ASSERT_TRUE(f->load(kGlobalDnsHost));
  f->advance(900ms);
  addKeys({"DNS mode", "Nameserver", "Listen"});
  tapNamed("setting_enhanced-mode");
  pick("fake-ip");
  batchAdd("nameserver", "https://doh.corp.example/dns-query\ntls://dot.corp.example:853");
  EXPECT_FALSE(enter("listen", "::1:53")) << "an unbracketed IPv6 address is refused";
  QQuickItem* problem = f->find("errorText");
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->property("text").toString(), "Enter an address and port such as 0.0.0.0:1053");
  QQuickItem* field = f->find("inputField");
  ASSERT_TRUE(field);
  field->setProperty("text", "[::1]:1053");
  f->click(f->find("submitAction"));
  f->advance(700ms);
  f->screenshot("e2e-global-dns");
  const PatchClashConfig& p = f->container().read(patchClashConfigProvider);
  EXPECT_EQ(p.dnsOverrideKeys,
            (DnsOverrideKeys{DnsOverrideKey::listen, DnsOverrideKey::enhancedMode,
                             DnsOverrideKey::nameserver}));
  EXPECT_EQ(p.dns.enhancedMode, DnsMode::fakeIp);
  EXPECT_EQ(p.dns.listen, "[::1]:1053");
  ASSERT_GE(p.dns.nameserver.size(), 2u);
  EXPECT_EQ(p.dns.nameserver.back(), "tls://dot.corp.example:853");
  EXPECT_FALSE(
      shownPage()->property("page").value<QObject*>()->property("quickEditOffered").toBool())
      << "the global page has no quick edit";
  // Applied (the core manager does so after the set-up patch changed; the bench has none), the
  // entries replace the file profile's own DNS in the running core.
  waitFor(f->container().notifier(setupActionProvider).applyProfile(apply));
  until(
      [&] {
        const Json dns = runningSection("dns");
        return dns.value("enhanced-mode", "") == "fake-ip" &&
               dns.value("nameserver", Json::array()).size() >= 2;
      },
      "the patch's DNS in the running core", std::chrono::seconds(40));
  const Json dns = runningSection("dns");
  EXPECT_EQ(dns.value("listen", ""), "[::1]:1053");
  EXPECT_EQ(dns["nameserver"].back(), "tls://dot.corp.example:853");
  EXPECT_EQ(dns["nameserver"], Json(f->container().read(patchClashConfigProvider).dns.nameserver))
      << "the profile's own are replaced";

  // On the patch an emptied list stays chosen, empty.
  tapNamed("setting_nameserver");
  ASSERT_TRUE(f->find("listEditView"));
  auto* editor = f->find("listEditView")->property("editor").value<QObject*>();
  QMetaObject::invokeMethod(editor, "toggle", Q_ARG(int, 0));
  QMetaObject::invokeMethod(editor, "selectAll");
  f->advance(300ms);
  QMetaObject::invokeMethod(editor, "deleteSelected");
  f->advance(500ms);
  tapNamed("portQuestionConfirm");
  tap(f->button("Save"));
  const PatchClashConfig& emptied = f->container().read(patchClashConfigProvider);
  EXPECT_TRUE(emptied.dnsOverrideKeys.contains(DnsOverrideKey::nameserver));
  EXPECT_TRUE(emptied.dns.nameserver.empty());
}

}  // namespace
}  // namespace tw::test
