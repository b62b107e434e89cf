// The core's settings end to end over the stand-in core and a loopback origin the walk starts and
// stops: change the mixed port (a conflict refused first), open the external controller (its
// secret made and kept masked) and authentication, set the system proxy's bypass list, add a rule
// provider from the origin and a User-Agent, exclude an SSID and update the geo files. Each change
// reaches the core as an update or a set-up through the core manager's own reactions, and every
// one is there again after a restart: a new container over the same stored files.
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../core_standin_methods/http_origin.h"
#include "../views_profiles/profiles_core_walk.h"
#include "actions/action_base.h"
#include "actions/geo_resource_action.h"
#include "actions/rule_set_services.h"
#include "actions/setup_action.h"
#include "base/common_print.h"
#include "manager/app_core_actions.h"
#include "manager/app_watches.h"
#include "manager/core_manager.h"
#include "providers/state/proxies/selection_providers.h"
#include "providers/database/library_providers.h"
#include "providers/database/profiles_provider.h"
#include "support/recording_dialogs.h"
#include "ui/form/list_entry_form.h"
#include "ui/form/named_url_form.h"
#include "viewkit/list_editor.h"
#include "views/core_settings/general_settings.h"
#include "views/core_settings/network_settings.h"
#include "views/core_settings/port_form.h"
#include "views/resources/on_demand_view_model.h"
#include "views/resources/resources_view_model.h"
#include "views/resources/rule_providers_view_model.h"
#include "views/resources/user_agents_view_model.h"
#include "views/shared/view_requests.h"

#include "views/view_plugins.h"
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;

constexpr int64_t kProfile = 1;
constexpr char kProfileYaml[] =
    "mode: rule\n"
    "proxies: []\n"
    "rules:\n"
    "  - MATCH,DIRECT\n";
constexpr char kRuleSet[] = "payload:\n  - DOMAIN-SUFFIX,ads.example\n";

// The General page as the settings hub opens it.
constexpr char kGeneralHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CoreSettings\n"
    "import Tarnwick.Views.Shared\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  SettingsPagesHost { from: navigator }\n"
    "  Navigator { id: navigator; anchors.fill: parent\n"
    "    initialPage: Component { GeneralSettingsView {} } }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

// A free port within the form's range: the core listens on it once it is the mixed port.
int freePortInRange() {
  for (int candidate = 20000 + (::getpid() * 7) % 20000, tries = 0; tries < 200;
       ++tries, candidate = 20000 + (candidate - 20000 + 97) % 20000) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(candidate));
    const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    if (free) return candidate;
  }
  return 0;
}

bool accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return ok;
}

// Answers the name-and-URL form with `fill`; every other page only closes.
class FormHost : public views::ViewHost {
 public:
  std::function<bool(ui::NamedUrlForm&)> fill;
  bool shows(views::PageId) const override { return true; }
  void take(views::ViewRequest* request) override {
    auto* form = qobject_cast<ui::NamedUrlForm*>(request->subject());
    if (form && fill) fill(*form);
    request->finish();
  }
};

// Notices go to the messenger; frames are run at once.
class QuietShell : public CoreManagerShell {
 public:
  std::vector<std::string> notices;
  void runAfterFrame(std::function<void()> task) override { task(); }
  void showNotifier(const std::string& text, MessageLevel) override { notices.push_back(text); }
  void showContextNotifier(const std::string& text, MessageLevel) override {
    notices.push_back(text);
  }
  bool isForeground() const override { return true; }
};

class CoreSettingsRestartE2e : public ProfilesCoreWalk {
 protected:
  void beforeStart() override {
    ::setenv("TARNWICK_CORE_TRACE", trace().c_str(), 1);
    commonPrint().setSink([this](const std::string& line, LogLevel) { logs.push_back(line); });
    origin = std::make_unique<HttpOrigin>();
    for (const auto& [path, body] : geoFiles()) origin->route(path, HttpOrigin::answer(200, body));
    origin->route("/rules/ads.yaml", HttpOrigin::answer(200, kRuleSet));
    prepare(f->container());
  }
  void TearDown() override {
    held.clear();
    manager.reset();
    stopCore();
    f.reset();
    origin.reset();
    commonPrint().setSink(nullptr);
    ::unsetenv("TARNWICK_CORE_TRACE");
  }
  std::vector<state::Override> walkOverrides() override {
    std::vector<state::Override> out{
        RecordingDialogs::in(dialogs),
        geoDataUpdaterProvider.overrideWithValue(GeoDataUpdater(
            [c = controller.get()](std::string name) { return c->updateGeoData(name); }))};
    // A restart reads the settings file the last run left, and opens the database again on the
    // new run's scheduler.
    if (std::filesystem::exists(settingsFile())) {
      bench.database = std::make_unique<db::Database>(
          [p = (bench.home / "database.sqlite").string()] { return p; });
      std::ifstream in(settingsFile());
      std::stringstream text;
      text << in.rdbuf();
      for (state::Override& o : buildConfigOverrides(fromJson<Config>(Json::parse(text.str()))))
        out.push_back(std::move(o));
    }
    out.push_back(ruleSetServicesProvider.overrideWithValue(
        makeRuleSetServices(*controller, *bench.database)));
    return out;
  }

  std::string trace() const { return (bench.home / "trace.jsonl").string(); }
  std::filesystem::path settingsFile() const { return bench.home / "settings.json"; }
  std::map<std::string, std::string> geoFiles() const {
    return {{"/geo/GEOIP.metadb", "mmdb bytes"},
            {"/geo/ASN.mmdb", "asn bytes"},
            {"/geo/GEOIP.dat", "geoip bytes"},
            {"/geo/GEOSITE.dat", "geosite bytes"}};
  }

  // The first run's profile and geo addresses; a restart finds them stored.
  void prepare(state::Container& c) {
    bench.writeFile(kProfile, kProfileYaml);
    Profile p;
    p.id = kProfile;
    p.type = ProfileType::file;
    p.label = "Walk";
    p.autoUpdate = false;
    bench.putProfile(c, p);
    c.notifier(currentProfileIdProvider).setValue(kProfile);
    c.notifier(patchClashConfigProvider).update([this](PatchClashConfig patch) {
      patch.geoXUrl = GeoXUrl({{GeoResource::MMDB, origin->url("/geo/GEOIP.metadb")},
                               {GeoResource::ASN, origin->url("/geo/ASN.mmdb")},
                               {GeoResource::GEOIP, origin->url("/geo/GEOIP.dat")},
                               {GeoResource::GEOSITE, origin->url("/geo/GEOSITE.dat")}});
      return patch;
    });
  }

  // The core manager as the application runs it: its watches start the updates and set-ups.
  void startManager() {
    state::Container& c = f->container();
    c.read(views::viewRequestsProvider)->addHost(&host);
    CoreManager::Deps deps;
    deps.container = &c;
    deps.events = &core::coreEventManager();
    deps.core = std::make_shared<ControllerCore>(*controller);
    deps.actions = std::make_shared<AppCoreActions>(c);
    deps.shell = shell;
    throttler = std::make_unique<TagThrottler>();
    deps.throttler = throttler.get();
    deps.debouncer = c.read(appDebouncerProvider).get();
    deps.watches = appCoreManagerWatches(c);
    manager = std::make_unique<CoreManager>(std::move(deps));
    manager->start();
  }

  // A new container over the same database, data folder and settings file, with a new core.
  void restart() {
    std::ofstream(settingsFile()) << f->container().read(configProvider).toJson().dump();
    f->container().read(views::viewRequestsProvider)->removeHost(&host);
    held.clear();
    manager.reset();
    stopCore();
    // The database is a file too: closed here, opened again by a new one, as a new run would.
    waitFor(bench.database->close());
    f.reset();
    traceMark = frames().size();
    f = std::make_unique<ViewFixture>(QSize(1000, 700), [this] { return makeCore(); });
    keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
    // Held as the running application's pages and managers hold them.
    held.push_back(f->container().listen(profilesProvider, [](const auto*, const auto&) {}));
    held.push_back(f->container().listen(clashProvidersProvider, [](const auto*, const auto&) {}));
    globalState().appliedConfigMd5.reset();
    waitFor(f->container().notifier(coreActionProvider).startCore());
    ASSERT_EQ(f->container().read(coreStatusProvider), CoreStatus::connected);
    startManager();
  }

  void settle(std::chrono::milliseconds span = 1500ms) { f->advance(span); }
  // The General page on screen: the open controller's and the login's secrets show masked.
  void showGeneral(const std::string& secret, const std::string& password, const QString& shot) {
    f->resize({640, 1500});  // down to the inbound rows
    ASSERT_TRUE(f->load(QByteArray(kGeneralHost)));
    f->advance(900ms);
    ASSERT_TRUE(f->find("setting_externalControllerSecret"));
    EXPECT_FALSE(f->findWhere([&](QQuickItem* i) {
      for (const char* property : {"text", "subtitle", "title"}) {
        const QString shown = i->property(property).toString();
        if (shown.contains(QString::fromStdString(secret)) ||
            shown.contains(QString::fromStdString(password)))
          return true;
      }
      return false;
    })) << "a secret shows in clear";
    f->screenshot(shot);
    f->unload();
    f->resize({1000, 700});
    f->advance(300ms);
  }
  bool apply() {
    auto done = f->container().notifier(setupActionProvider).applyProfile(ApplyOptions{});
    waitFor(done);
    return done.value();
  }

  // The frames the core received since the last restart's mark.
  std::vector<Json> frames() const {
    std::ifstream in(trace());
    std::vector<Json> out;
    for (std::string line; std::getline(in, line);) {
      Json frame = Json::parse(line, nullptr, false);
      if (frame.is_object() && frame.contains("method")) out.push_back(std::move(frame));
    }
    return out;
  }
  std::vector<Json> received(const std::string& method) const {
    std::vector<Json> all = frames(), out;
    for (size_t i = traceMark; i < all.size(); ++i)
      if (all[i]["method"] == method) out.push_back(all[i]);
    return out;
  }
  // The newest update's value of `key`; null when no update carried it.
  Json updated(const std::string& key) const {
    Json value;
    for (const Json& frame : received("updateConfig")) {
      const Json& params = frame.value("arguments", Json::object());
      if (params.is_object() && params.contains(key) && !params[key].is_null()) value = params[key];
    }
    return value;
  }
  bool anySetUpCarries(const std::string& text) const {
    for (const Json& frame : received("setupConfig"))
      if (frame.dump().find(text) != std::string::npos) return true;
    std::ifstream in(bench.home / "config.yaml");
    std::stringstream written;
    written << in.rdbuf();
    return written.str().find(text) != std::string::npos;
  }
  std::string fileText(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::shared_ptr<RecordingDialogs> dialogs = RecordingDialogs::make();
  std::shared_ptr<QuietShell> shell = std::make_shared<QuietShell>();
  std::unique_ptr<HttpOrigin> origin;
  FormHost host;
  // Made on the fixture's scheduler, with the manager.
  std::unique_ptr<TagThrottler> throttler;
  std::unique_ptr<CoreManager> manager;
  std::vector<std::string> logs;
  size_t traceMark = 0;
  std::vector<state::Subscription> held;
};

TEST_F(CoreSettingsRestartE2e, EveryChangeReachesTheCoreAndComesBackAfterARestart) {
  state::Container* c = &f->container();
  startManager();
  ASSERT_TRUE(apply());
  const int port = freePortInRange();
  ASSERT_GT(port, 0);
  const QString portText = QString::number(port);

  // The mixed port: a conflict with the SOCKS port is refused and stores nothing.
  {
    views::PortForm form(c);
    settle(100ms);
    form.setText(0, portText);
    form.setText(2, portText);
    EXPECT_EQ(form.banner(), "Please enter a different port");
    EXPECT_FALSE(form.save());
    settle(100ms);
    EXPECT_EQ(c->read(patchClashConfigProvider).mixedPort, 0);
    form.setText(2, "0");
    EXPECT_TRUE(form.save());
  }
  until([&] { return updated("mixed-port") == port; }, "the mixed port in an update");
  until([&] { return accepts(port); }, "the core listening on the new mixed port");

  // The controller and authentication, on the General page: made secrets, shown masked.
  std::string secret, password;
  {
    views::GeneralSettings page(*c);
    settle(100ms);
    page.toggle(page.rowModel().rowOf("externalController"), true);
    page.toggle(page.rowModel().rowOf("authentication"), true);
    settle(100ms);
    secret = c->read(patchClashConfigProvider).secret;
    password = c->read(networkSettingProvider).authentication.password;
    ASSERT_EQ(secret.size(), 32u);
    ASSERT_EQ(password.size(), 16u);
    for (const char* key : {"externalControllerSecret", "password"}) {
      const int row = page.rowModel().rowOf(key);
      ASSERT_GE(row, 0) << key;
      const QString shown = page.rowModel().all()[static_cast<size_t>(row)].valueText;
      EXPECT_FALSE(shown.contains(QString::fromStdString(secret)) ||
                   shown.contains(QString::fromStdString(password)))
          << key;
      EXPECT_EQ(page.entryText(row), "") << "a masked secret's dialog starts empty";
    }
  }
  until([&] { return updated("secret") == secret; }, "the secret in an update");
  EXPECT_FALSE(updated("external-controller").get<std::string>().empty());
  showGeneral(secret, password, "walk-general");
  const std::string account = c->read(networkSettingProvider).authentication.username;
  until([&] { return updated("authentication") == Json::array({account + ":" + password}); },
        "the proxy's login in an update");

  // The bypass list, through the Network page's list editor.
  std::vector<std::string> bypass = NetworkProps{}.bypassDomain;
  bypass.push_back("*.walk.example");
  {
    views::NetworkSettings page(*c);
    settle(100ms);
    ui::ListEditor* editor = page.listEditor(page.rowModel().rowOf("bypassDomain"));
    ASSERT_TRUE(editor);
    editor->setEntryAsk([](const ui::ListEntryForm::Config&) {
      return async::makeReadyFuture(
          std::optional<std::vector<std::string>>(std::vector<std::string>{"*.walk.example"}));
    });
    editor->add();
    settle(100ms);
    editor->save();
    settle(100ms);
  }
  EXPECT_EQ(c->read(networkSettingProvider).bypassDomain, bypass);
  EXPECT_EQ(c->read(proxyStateProvider).bassDomain, bypass) << "the system proxy's list";

  // A rule provider from the origin: the core downloads it into its file.
  {
    resources::RuleProvidersViewModel vm(c);
    host.fill = [this](ui::NamedUrlForm& form) {
      form.setUrl(QString::fromStdString(origin->url("/rules/ads.yaml")));
      return form.submit();
    };
    vm.importFromUrl();
    until(
        [&] {
          const auto* list = c->read(clashProvidersProvider).valueOrNull();
          return list && list->size() == 1;
        },
        "the stored provider");
  }
  const ClashProvider provider = c->read(clashProvidersProvider).valueOrNull()->front();
  EXPECT_EQ(provider.label, "ads");
  EXPECT_EQ(provider.url, origin->url("/rules/ads.yaml"));
  until([&] { return fileText(provider.path(*bench.paths)) == kRuleSet; }, "the downloaded set");
  ASSERT_FALSE(received("compileRuleSet").empty());
  EXPECT_EQ(received("compileRuleSet").back()["arguments"]["url"], provider.url);

  // A User-Agent, added and chosen; control characters never reach the header.
  {
    resources::UserAgentsViewModel vm(c);
    vm.add();
    settle(100ms);
    dialogs->answer(QStringLiteral("Walk/1.0\r\nX-Injected: 1"));
    settle(100ms);
    vm.tap(QStringLiteral("ua:Walk/1.0X-Injected: 1"));
  }
  EXPECT_EQ(c->read(patchClashConfigProvider).globalUa,
            std::optional<std::string>("Walk/1.0X-Injected: 1"));
  until([&] { return anySetUpCarries("Walk/1.0X-Injected: 1"); }, "the User-Agent in a set-up");

  // An excluded SSID.
  {
    resources::OnDemandViewModel vm(c);
    vm.add();
    settle(100ms);
    dialogs->answer(QStringLiteral("Home Wi-Fi"));
    settle(100ms);
  }
  EXPECT_EQ(c->read(excludeSSIDsProvider), std::vector<std::string>{"Home Wi-Fi"});

  // The geo files: updated from the origin by the core.
  {
    resources::ResourcesViewModel vm(c);
    settle(300ms);
    vm.updateAll();
    for (const auto& [path, body] : geoFiles()) {
      const auto file = bench.home / std::filesystem::path(path).filename();
      until([&] { return fileText(file) == body; }, path.c_str());
    }
  }
  EXPECT_FALSE(received("updateGeoData").empty());

  // Neither secret is in a log line, a notice or an alert.
  auto leaks = [&](const std::vector<std::string>& lines) {
    for (const std::string& l : lines)
      if (l.find(secret) != std::string::npos || l.find(password) != std::string::npos) return l;
    return std::string();
  };
  EXPECT_EQ(leaks(logs), "");
  EXPECT_EQ(leaks(shell->notices), "");
  EXPECT_EQ(leaks(bench.messenger.notifiers), "");
  EXPECT_EQ(leaks(bench.messenger.infos), "");

  restart();
  c = &f->container();
  const PatchClashConfig& patch = c->read(patchClashConfigProvider);
  EXPECT_EQ(patch.mixedPort, port);
  EXPECT_EQ(patch.externalController, ExternalControllerStatus::open);
  EXPECT_EQ(patch.secret, secret);
  EXPECT_EQ(patch.globalUa, std::optional<std::string>("Walk/1.0X-Injected: 1"));
  EXPECT_EQ(c->read(networkSettingProvider).authentication,
            (AuthenticationProps{true, account, password}));
  EXPECT_EQ(c->read(networkSettingProvider).bypassDomain, bypass);
  EXPECT_EQ(c->read(excludeSSIDsProvider), std::vector<std::string>{"Home Wi-Fi"});
  until(
      [&] {
        const auto* list = c->read(clashProvidersProvider).valueOrNull();
        return list && list->size() == 1 && list->front().url == provider.url;
      },
      "the provider after the restart");
  // The new core is set up with what was stored.
  ASSERT_TRUE(apply());
  const std::vector<Json> setUps = received("setupConfig");
  ASSERT_FALSE(setUps.empty());
  const std::string overlay = setUps.back()["arguments"]["base"].value("overlay", std::string());
  for (const std::string& line :
       {"mixed-port: " + std::to_string(port), "secret: " + secret, "- " + account + ":" + password,
        std::string("global-ua: 'Walk/1.0X-Injected: 1'"),
        "geosite: " + origin->url("/geo/GEOSITE.dat")})
    EXPECT_NE(overlay.find(line), std::string::npos) << line;
  until([&] { return accepts(port); }, "the new core listening on the stored mixed port");
  showGeneral(secret, password, "walk-general-restarted");
  for (const auto& [path, body] : geoFiles())
    EXPECT_EQ(fileText(bench.home / std::filesystem::path(path).filename()), body);
}

}  // namespace
}  // namespace tw::test
