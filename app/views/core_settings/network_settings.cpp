/*
 * Lays out the rows of the network page in display order, drawing on several sources: two config
 * providers, one shared patch source for the rows a plain field cannot express, and a section over
 * the TUN overrides of the global patch. Both constructors end in build(), which adds the sections
 * from top to bottom and closes with finish().
 */
#include "views/core_settings/network_settings.h"

#include <memory>
#include <vector>

#include "models/clash/profile_tun.h"
#include "providers/config/settings_providers.h"
#include "viewkit/settings_section.h"
#include "views/core_settings/network_patch_settings.h"

namespace tw::views {

NetworkSettings::NetworkSettings(QObject* parent) : SettingsPage(nullptr, parent) { build(); }

NetworkSettings::NetworkSettings(state::Container& container) : SettingsPage(&container) {
  build();
}

void NetworkSettings::build() {
  // The container is fetched at each call instead of being captured, because the QObject
  // constructor hands the base a null container and still builds at once.
  auto containerOf = [this]() -> state::Container& { return container(); };
  // One instance serves three separate fields() calls, so its rows can stand between those of the
  // providers.
  std::shared_ptr<viewkit::SettingsSource> patch =
      std::make_shared<NetworkPatchSettings>(containerOf);
  section("system", {"bypassDomainDesc"});
  fields(networkSettingProvider, {"systemProxy", "bypassDomain"});
  section("options", {"tunDesc"});
  fields(patch, std::vector<std::string>{"tun"});
  fields(networkSettingProvider, {"autoSetSystemDns"});
  fields(patch, std::vector<std::string>{"stackMode"});
  fields(patchClashConfigProvider, {"interface-name-mode"});
  fields(patch, std::vector<std::string>{"interface-name"});
  section("tun", {"bypassPrivateRouteDesc"});
  fields(networkSettingProvider, {"bypassPrivateRoute"});
  fields(std::make_shared<viewkit::SectionSettings<ProfileTun, TunOverrideKey>>(
      containerOf, viewkit::patchSection(&PatchClashConfig::tunOverride,
                                         &PatchClashConfig::tunOverrideKeys, "tunOverrideDesc")));
  addRow();
  section("outbound");
  fields(patchClashConfigProvider,
         {"disable-keep-alive", "keep-alive-idle", "keep-alive-interval"});
  finish();
}

}  // namespace tw::views

#include "moc_network_settings.cpp"
