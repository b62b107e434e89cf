// The profile pages end to end over the stand-in core and a loopback subscription server: add a
// subscription and a file, see the usage, edit the name, extend with a script and apply it (its
// group appears), preview the result and delete the profile.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>

#include <fstream>

#include "../core/core_e2e_fixture.h"
#include "../core/core_handler_over.h"
#include "base/installed.h"
#include "desktop/request.h"
#include "core/core_controller.h"
#include "core/desktop/direct_core_launcher.h"
#include "l10n/app_localizations.h"
#include "profiles_core_walk.h"
#include "actions/core_action.h"
#include "actions/profile_downloader.h"
#include "actions/proxies_action.h"
#include "actions/proxies_core.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/database/library_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/setup/core_seams.h"
#include "shell/neighbour_bindings.h"
#include "support/view_fixture.h"

#include "views/view_plugins.h"
// The plugin is linked statically, and without this reference nothing would register it and the
// import of Tarnwick.Ui would fail. It stands outside the namespaces because the plugin's function
// is a global one.
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// The only group is Proxy, so a group named Scripted can come from nowhere but the script the test
// adds. With mixed-port 0 the configuration claims no fixed port.
constexpr char kSubscription[] =
    "mixed-port: 0\n"
    "mode: rule\n"
    "proxies:\n"
    "  - {name: node, type: ss, server: 127.0.0.1, port: 9, cipher: aes-128-gcm, password: x}\n"
    "proxy-groups:\n"
    "  - {name: Proxy, type: select, proxies: [DIRECT, node]}\n"
    "rules:\n"
    "  - MATCH,Proxy\n";

// Serves one subscription with its usage headers on a loopback port; every answer closes.
class SubscriptionServer : public QObject {
 public:
  SubscriptionServer() {
    // Port 0 lets the system choose a free port, which url() then asks the socket for.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      // One signal can stand for several waiting connections, so the queue is emptied each time.
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          // A request may arrive in pieces, so they are collected per socket and answered only
          // once the blank line that ends the headers is there.
          buffer_[socket] += socket->readAll();
          if (!buffer_[socket].contains("\r\n\r\n")) return;
          ++requests;
          const QByteArray body(kSubscription);
          // The usage adds up upload and download: 1073741824 + 2147483648 bytes are 3 GB, and the
          // total of 10737418240 is 10 GB, which the card shows as "3GB / 10GB".
          socket->write(
              "HTTP/1.1 200 OK\r\n"
              "Content-Type: text/yaml\r\n"
              "Subscription-Userinfo: upload=1073741824; download=2147483648; "
              "total=10737418240; expire=1893456000\r\n"
              "Content-Length: " +
              QByteArray::number(body.size()) +
              "\r\n"
              "Connection: close\r\n\r\n" +
              body);
          // Closes only after the pending bytes are written, so the body isn't cut off.
          socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
          // The key is the socket's address, which a later socket may get again; a leftover entry
          // would put old bytes before its request. Deletion is deferred because the socket is
          // still emitting this signal.
          buffer_.erase(socket);
          socket->deleteLater();
        });
      }
    });
  }
  std::string url() const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/sub.yaml";
  }
  int requests = 0;

 private:
  QTcpServer server_;
  std::map<QTcpSocket*, QByteArray> buffer_;
};

class ProfilesE2e : public ProfilesCoreWalk {
 protected:
  // Made after the fixture: its socket notifier needs the application's event dispatcher.
  void beforeStart() override { server = std::make_unique<SubscriptionServer>(); }
  // Replaces the bench's canned downloads with the real client, so the subscription travels over
  // HTTP and bench.served plays no part. It runs before the overrides are made.
  void extendBench() override { bench.download = requestProfileDownloader(desktop::request()); }
  void bindPorts(ActionPorts& ports, state::Container& c) override {
    bindProxiesPorts(ports, c);
    bindScriptPorts(ports, *bench.paths);
  }
  // The core stops while the fixture's scheduler still runs. The server goes next, before the
  // fixture, as its socket notifiers depend on the application's event dispatcher.
  void TearDown() override {
    stopCore();
    server.reset();
    f.reset();
  }

  QQuickItem* card(const QString& label) {
    return f->findWhere([&](QQuickItem* i) {
      return i->objectName().startsWith("profileCard_") && i->isVisible() &&
             i->property("label").toString() == label;
    });
  }
  // Returns an empty map when no such card is visible, which the waits below use as "not there
  // yet".
  QVariantMap cardData(const QString& label) {
    QQuickItem* item = card(label);
    // The card's roles, as its model gives them to it.
    QVariantMap data;
    if (item)
      for (const char* role : {"key", "label", "subtitle", "type", "selected", "updating"})
        data.insert(role, item->property(role));
    return data;
  }
  void openMenu(QQuickItem* region) {
    ASSERT_TRUE(region);
    QMetaObject::invokeMethod(region, "openAt", Q_ARG(QPointF, QPointF(20, 20)),
                              Q_ARG(bool, false));
    f->advance(500ms);
  }
  std::unique_ptr<SubscriptionServer> server;
  InstalledService<desktop::Request> downloads;  // the run's download client, installed
};

TEST_F(ProfilesE2e, AddExtendApplyPreviewAndDelete) {
  ASSERT_TRUE(f->load(kProfilesWalkHost));
  f->advance(600ms);

  // A subscription from the loopback server, through the add menu and the URL dialog.
  ASSERT_TRUE(f->find("profilesAdd"));
  f->click(f->find("profilesAdd"));
  f->advance(500ms);
  pick("Import from URL");
  QQuickItem* field = f->find("inputField");
  ASSERT_TRUE(field);
  field->setProperty("text", QString::fromStdString(server->url()));
  f->click(f->find("submitAction"));
  // The new profile may be labelled after the host or after the file name, so either card ends the
  // wait and the label found is used from here on.
  until([&] { return !cardData("127.0.0.1").isEmpty() || !cardData("sub.yaml").isEmpty(); },
        "the subscription's card");
  const QString subLabel = cardData("127.0.0.1").isEmpty() ? "sub.yaml" : "127.0.0.1";
  until([&] { return cardData(subLabel).value("subtitle").toString() == "3GB / 10GB"; },
        "the usage of the subscription");
  EXPECT_EQ(server->requests, 1);

  // A local file, through the file chooser.
  const auto local = bench.home / "office.yaml";
  std::ofstream(local) << kSubscription;
  bench.chosenFiles.push_back(local.string());
  f->click(f->find("profilesAdd"));
  f->advance(500ms);
  pick("Import from file");
  until([&] { return !cardData("office").isEmpty(); }, "the file's card");
  EXPECT_EQ(cardData("office").value("subtitle").toString(), "Local");
  f->screenshot("e2e-library");

  // Edit: a new name, stored without a download.
  openMenu(card(subLabel));
  pick("Edit");
  QQuickItem* edit = f->find("profileEditView");
  ASSERT_TRUE(edit);
  edit->property("model").value<QObject*>()->setProperty("label", QString("Loopback"));
  f->click(f->button("Save"));
  until([&] { return !cardData("Loopback").isEmpty(); }, "the renamed card");
  f->advance(800ms);
  // The count is still the one from the import, which proves that saving the new name fetched
  // nothing.
  EXPECT_EQ(server->requests, 1);

  // Extend with a script and apply it while the profile is current: its group appears.
  f->click(card("Loopback"));
  f->advance(300ms);
  until([&] { return cardData("Loopback").value("selected").toBool(); }, "the current mark");
  openMenu(card("Loopback"));
  pick("Extend");
  ASSERT_TRUE(f->find("profileExtendView"));
  // The script's file is written before its record is put in the store, so whoever reacts to the
  // record finds the code in place.
  Script script = Script::create("Add a group");
  std::filesystem::create_directories(script.path(*bench.paths).parent_path());
  std::ofstream(script.path(*bench.paths))
      << "const main = (config) => {\n"
         "  config['proxy-groups'].push({name: 'Scripted', type: 'select', proxies: ['DIRECT']});\n"
         "  return config;\n"
         "}\n";
  f->container().notifier(scriptsProvider).put(script);
  f->click(f->find("profileMode_script"));
  until([&] { return f->find("profileScript_Add a group") != nullptr; }, "the script row");
  f->click(f->find("profileScript_Add a group"));
  // The row's click takes effect over later frames, so the button must be both visible and enabled
  // before it is clicked.
  until(
      [&] {
        QQuickItem* apply = f->find("profileApplyNow");
        return apply && apply->isVisible() && apply->isEnabled();
      },
      "Apply now");
  f->screenshot("e2e-extend");
  f->click(f->find("profileApplyNow"));
  // Looks in the provider for the running core's groups, not in the page, so the script must have
  // run and its result must have been loaded.
  until(
      [&] {
        for (const auto& g : f->container().read(groupsProvider))
          if (g.name == "Scripted") return true;
        return false;
      },
      "the script's group in the running core");
  // The new group alone doesn't show that the page has caught up, so the button is awaited as
  // well; removed and merely hidden both count.
  until(
      [&] {
        QQuickItem* apply = f->find("profileApplyNow");
        return !apply || !apply->isVisible();
      },
      "Apply now hidden again");
  back();

  // The preview shows the configuration with the script's change.
  openMenu(card("Loopback"));
  pick("More");
  f->advance(500ms);
  pick("Runtime config");
  QQuickItem* preview = f->find("profilePreviewText");
  ASSERT_TRUE(preview);
  // The page opens before its text is ready, so the text is polled for the script's group name.
  until([&] { return preview->property("text").toString().contains("Scripted"); },
        "the previewed configuration");
  f->screenshot("e2e-preview");
  back();

  // Delete, confirmed.
  openMenu(card("Loopback"));
  pick("Delete");
  ASSERT_TRUE(f->find("portQuestionConfirm"));
  f->click(f->find("portQuestionConfirm"));
  until([&] { return card("Loopback") == nullptr; }, "the card gone");
  // Two profiles were added and one deleted, so the one from the local file must be left.
  EXPECT_EQ(f->container().read(profilesProvider).size(), 1u);
}

}  // namespace
}  // namespace tw::test
