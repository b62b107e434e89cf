/*
 * Builds the General page once, at construction, as a sequence of sections, rows and links. Rows
 * appear in the order of these calls, which is why one provider is passed to fields several times.
 * Most rows bind straight to a provider's record fields; those that need shared rules go through
 * the inbound source. Links show a current value where they have one and ask viewRequestsProvider
 * to open a page.
 */
#include "views/core_settings/general_settings.h"

#include "providers/config/settings_providers.h"
#include "views/core_settings/inbound_settings.h"
#include "ui/form/form_messages.h"
#include "views/shared/view_requests.h"

namespace tw::views {

GeneralSettings::GeneralSettings(QObject* parent) : SettingsPage(nullptr, parent) { build(); }

GeneralSettings::GeneralSettings(state::Container& container) : SettingsPage(&container) {
  build();
}

void GeneralSettings::build() {
  // The source gets a function that fetches the container, not a reference, because the QObject
  // constructor hands the base a null container.
  inbound_ =
      std::make_shared<InboundSettings>([this]() -> state::Container& { return container(); });
  std::shared_ptr<viewkit::SettingsSource> inbound = inbound_;
  section("startupAndBackground", {"silentLaunchDesc", "autoRunDesc", "onDemandDesc"});
  fields(appSettingProvider, {"autoLaunch", "silentLaunch", "autoRun"});
  // This link splits the start-up fields into two calls so that it stands between autoRun and
  // minimizeOnExit.
  link("onDemand", "onDemand", {}, [this] { openPage(PageId::OnDemand); });
  fields(appSettingProvider, {"minimizeOnExit"});
  section("requestsAndUpdates", {"checkCertificateDesc"});
  link(
      "userAgent", "userAgent",
      [this] {
        // globalUa is optional: without a value the row shows the localized default text instead
        // of an empty one.
        const auto& ua = container().read(patchClashConfigProvider).globalUa;
        return ua ? QString::fromStdString(*ua) : ui::form::text("defaultText");
      },
      [this] { openPage(PageId::UserAgents); });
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
  // Find process sits under connection but still comes from the inbound source, which presents its
  // enum as a switch.
  fields(inbound, std::vector<std::string>{"findProcessMode"});
  fields(appSettingProvider, {"closeConnections", "onlyStatisticsProxy"});
  section("core");
  fields(patchClashConfigProvider, {"hosts"});
  fields(networkSettingProvider, {"appendSystemDns"});
  using K = GeneralOverrideKey;
  // These rows go through a section over the general override keys instead of binding the patch's
  // fields directly as "hosts" does.
  fields(std::make_shared<viewkit::SectionSettings<PatchClashConfig, GeneralOverrideKey>>(
      [this]() -> state::Container& { return container(); }, viewkit::generalPatchSection(),
      std::vector<K>{K::testUrl, K::unifiedDelay, K::tcpConcurrent, K::ipv6, K::geodataLoader}));
  addRow();
  section("logsAndDiagnostics", {"logcatDesc"});
  fields(patchClashConfigProvider, {"log-level"});
  fields(appSettingProvider, {"openLogs"});
  finish();
}

void GeneralSettings::openPorts() { openPage(PageId::PortForm); }

void GeneralSettings::openPage(PageId page) {
  // The result of opening is dropped, as the row has nothing to do with it.
  container().read(viewRequestsProvider)->open(page, ViewArgs{}).ignore();
}

}  // namespace tw::views

#include "moc_general_settings.cpp"
