#include "views/core_settings/general_settings.h"

#include "providers/config/settings_providers.h"
#include "views/core_settings/inbound_settings.h"
#include "views/shared/view_requests.h"

namespace tw::views {

GeneralSettings::GeneralSettings(QObject* parent) : SettingsPage(nullptr, parent) { build(); }

GeneralSettings::GeneralSettings(state::Container& container) : SettingsPage(&container) {
  build();
}

void GeneralSettings::build() {
  inbound_ =
      std::make_shared<InboundSettings>([this]() -> state::Container& { return container(); });
  std::shared_ptr<viewkit::SettingsSource> inbound = inbound_;
  section("startupAndBackground", {"silentLaunchDesc", "autoRunDesc"});
  fields(appSettingProvider, {"autoLaunch", "silentLaunch", "autoRun", "minimizeOnExit"});
  section("requestsAndUpdates", {"checkCertificateDesc"});
  fields(appSettingProvider, {"checkCertificate"});
  section("inbound", {"externalControllerDesc", "authenticationDesc"});
  link(
      "ports", "port",
      [this] { return QString::number(container().read(patchClashConfigProvider).mixedPort); },
      [this] { openPorts(); });
  fields(inbound, std::vector<std::string>{"externalController", "externalControllerSecret",
                                           "authentication", "account", "password"});
  section("connection", {"autoCloseConnectionsDesc"});
  fields(appSettingProvider, {"delayTestTimeout"});
  fields(inbound, std::vector<std::string>{"findProcessMode"});
  fields(appSettingProvider, {"closeConnections", "onlyStatisticsProxy"});
  section("core");
  fields(patchClashConfigProvider, {"hosts"});
  fields(networkSettingProvider, {"appendSystemDns"});
  using K = GeneralOverrideKey;
  fields(std::make_shared<viewkit::SectionSettings<PatchClashConfig, GeneralOverrideKey>>(
      [this]() -> state::Container& { return container(); }, viewkit::generalPatchSection(),
      std::vector<K>{K::testUrl, K::unifiedDelay, K::tcpConcurrent, K::ipv6, K::geodataLoader}));
  section("logsAndDiagnostics", {"logcatDesc"});
  fields(patchClashConfigProvider, {"log-level"});
  fields(appSettingProvider, {"openLogs"});
  finish();
}

void GeneralSettings::openPorts() {
  container().read(viewRequestsProvider)->open(PageId::PortForm, ViewArgs{}).ignore();
}

}  // namespace tw::views

#include "moc_general_settings.cpp"
