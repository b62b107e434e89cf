#include "shell/run_overrides.h"

#include <QClipboard>
#include <QGuiApplication>

#include <stdexcept>

#include "actions/action_ports.h"
#include "actions/clash_providers_action.h"
#include "actions/core_facade.h"
#include "actions/geo_resource_action.h"
#include "actions/holder_ports.h"
#include "actions/monitoring_core.h"
#include "actions/profile_downloader.h"
#include "actions/profiles_action.h"
#include "actions/proxies_action.h"
#include "actions/proxies_core.h"
#include "actions/resources_action.h"
#include "actions/rule_set_services.h"
#include "actions/stored_ids_ports.h"
#include "common/boot_guard.h"
#include "core/core_controller.h"
#include "database/app_database.h"
#include "desktop/local_network.h"
#include "desktop/request.h"
#include "desktop/system_dns.h"
#include "desktop/system_privileges.h"
#include "desktop/system_proxy_queue.h"
#include "desktop/window/window.h"
#include "platform/prefs/preferences.h"
#include "providers/core_handler.h"
#include "providers/database/database_provider.h"
#include "providers/gateway/gateway_providers.h"
#include "providers/setup/core_seams.h"
#include "providers/state/location/location_permissions.h"
#include "providers/state/route/route_core.h"
#include "providers/state/theme/theme_providers.h"
#include "providers/state/update/app_updater.h"
#include "shell/controller_core_handler.h"
#include "shell/desktop_host.h"
#include "shell/desktop_palette.h"
#include "shell/main_window_port.h"
#include "shell/neighbour_bindings.h"
#include "shell/process_end.h"
#include "shell/tray_port.h"
#include "shell/wifi_permission_source.h"
#include "viewkit/seeded_scheme_generator.h"

namespace tw {

namespace {

AuthorizeCode fromDesktop(desktop::AuthorizeCode code) {
  return code == desktop::AuthorizeCode::success ? AuthorizeCode::success
         : code == desktop::AuthorizeCode::none  ? AuthorizeCode::none
                                                 : AuthorizeCode::error;
}

// The desktop side of the actions on this host.
void bindDesktopPorts(ActionPorts& ports, const RunServices& s, state::Container& container) {
  DesktopHost& desktop = *s.desktop;
  ports.desktop.preferences = s.preferences;
  ports.desktop.saveConfig = [preferences = s.preferences,
                              written = s.settingsWritten](const Config& config) {
    auto save = [preferences, config] {
      if (!preferences->saveConfig(config))
        throw std::runtime_error("The settings could not be saved");
    };
    auto first = written ? written() : async::makeReadyFuture();
    // Saved at once when nothing is in front of it: the exit on a lost display saves this way.
    if (first.isReady()) {
      try {
        save();
        return async::makeReadyFuture();
      } catch (...) {
        return async::makeFailedFuture<void>(std::current_exception());
      }
    }
    // A failed fresh write goes to the error screen; this save still goes after it.
    return first.catchError([](std::exception_ptr) {}).then(save);
  };
  ports.desktop.closeDatabase = [database = s.database] { return database->close(); };
  ports.desktop.endProcess = [](int status) { endProcess(status); };
  ports.desktop.bootGuardExit = [guard = s.bootGuard] { return guard->exit(); };
  if (desktop.window()) ports.desktop.window = mainWindowPort();
  ports.desktop.systemDnsShutdown = [dns = &desktop.systemDns()] { return dns->shutdown(); };
  ports.desktop.systemProxyClose = [proxy = &desktop.systemProxy()] { return proxy->close(); };
  ports.desktop.localIpAddress = [] { return desktop::getLocalIpAddress(); };
  ports.desktop.authorizeCore = [system = &desktop.system()] {
    return system->authorizeCore().then(fromDesktop);
  };
  ports.desktop.setClipboard = [](const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  };
  ports.desktop.platformIsDark = [] { return desktopIsDark(); };
  ports.desktop.autoCheckUpdate = [updater = s.updater, c = &container] {
    return updater(*c).autoCheck();
  };
  ports.desktop.checkUpdateByUser = [updater = s.updater, c = &container] {
    return updater(*c).checkByUser();
  };
  bindScriptPorts(ports, *s.paths);
  ports.desktop.tray = makeTrayPort(container, desktop.tray());
}

// Neighbours whose code is not built yet keep their failing defaults, and the start log names
// them.
std::shared_ptr<const ActionPorts> makeActionPorts(const RunServices& s,
                                                   state::Container& container) {
  ActionPorts ports = holderPorts(container);
  bindStoredIdPorts(ports, *container.read(databaseProvider));
  bindGatewayProfilePort(ports, container);
  bindProxiesPorts(ports, container);
  bindProfilesPorts(ports, container);
  bindProvidersPorts(ports, container);
  bindResourcesPorts(ports, container);
  ports.data.downloadProfile = requestProfileDownloader(*s.request);
  ports.data.downloadText = [request = s.request](const std::string& url) {
    return request->getTextResponseForUrl(url).then(
        [](const desktop::DownloadResponse& response) -> std::optional<std::string> {
          return response.body.toStdString();
        });
  };
  bindDesktopPorts(ports, s, container);
  return std::make_shared<const ActionPorts>(std::move(ports));
}

}  // namespace

std::vector<state::Override> runOverrides(const RunServices& services) {
  core::CoreController& controller = *services.controller;
  std::vector<state::Override> overrides = coreSeamOverrides(controller);
  overrides.push_back(coreFacadeProvider.overrideWithValue(makeControllerFacade(controller)));
  overrides.push_back(routeCoreProvider.overrideWithValue(makeControllerRouteCore(controller)));
  overrides.push_back(proxiesCoreProvider.overrideWithValue(makeControllerProxiesCore(controller)));
  overrides.push_back(
      monitoringCoreProvider.overrideWithValue(makeControllerMonitoringCore(controller)));
  overrides.push_back(ruleSetServicesProvider.overrideWithValue(
      makeRuleSetServices(controller, *services.database)));
  overrides.push_back(geoDataUpdaterProvider.overrideWithValue(
      GeoDataUpdater([&controller](std::string name) { return controller.updateGeoData(name); })));
  overrides.push_back(coreHandlerProvider.overrideWithValue(
      std::shared_ptr<CoreHandler>(std::make_shared<ControllerCoreHandler>(controller))));
  overrides.push_back(
      locationPermissionSourceProvider.overrideWithValue(std::shared_ptr<LocationPermissionSource>(
          std::make_shared<WifiPermissionSource>(services.desktop->wifi()))));
  overrides.push_back(colorSchemeGeneratorProvider.overrideWithValue(
      std::shared_ptr<ColorSchemeGenerator>(std::make_shared<ui::SeededColorSchemeGenerator>())));
  overrides.push_back(actionPortsProvider.overrideWith(
      [services](state::Ref& ref) { return makeActionPorts(services, ref.container()); }));
  for (state::Override& o : gatewayOverrides(services.preferences))
    overrides.push_back(std::move(o));
  // Like the downloads, the gateway's requests go out once the core's roots are trusted.
  overrides.push_back(
      gatewayClientProvider.overrideWith([trustReady = services.trustReady](state::Ref&) {
        GatewayClientSetup setup = defaultGatewayClientSetup();
        setup.trustReady = trustReady();
        return makeGatewayClient(setup);
      }));
  return overrides;
}

}  // namespace tw
