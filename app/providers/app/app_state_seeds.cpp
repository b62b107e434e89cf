/*
 * Builds the list of start-up overrides for the runtime holders. Some values come from the boot
 * record, such as packages, groups, logs and traffics; the others are fixed starting values, such
 * as the dashboard page and a zero side width.
 */
#include "providers/app/app_state_seeds.h"

#include "providers/app/external_providers.h"
#include "providers/app/list_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/state/proxies/delay_holders.h"

namespace tw {

std::vector<state::Override> buildAppStateOverrides(const AppState& s) {
  // An override stands in for what the holder's build would return: providersProvider starts with
  // s.providers, although Providers::build gives an empty list. runTimeProvider starts without a
  // value, which counts as the proxy being off wherever DataPorts::isStart is left empty.
  return {
      initProvider.overrideWithValue(false),
      currentPageLabelProvider.overrideWithValue(PageLabel::dashboard),
      packagesProvider.overrideWithValue(s.packages),
      sortNumProvider.overrideWithValue(0),
      viewSizeProvider.overrideWithValue(ViewSize{}),
      sideWidthProvider.overrideWithValue(0.0),
      delayDataSourceProvider.overrideWithValue(s.delayMap),
      groupsProvider.overrideWithValue(s.groups),
      systemBrightnessProvider.overrideWithValue(s.brightness),
      runTimeProvider.overrideWithValue(std::nullopt),
      providersProvider.overrideWithValue(s.providers),
      localIpProvider.overrideWithValue(std::nullopt),
      requestsProvider.overrideWithValue(s.requests),
      versionProvider.overrideWithValue(s.version),
      logsProvider.overrideWithValue(s.logs),
      trafficsProvider.overrideWithValue(s.traffics),
      totalTrafficProvider.overrideWithValue(Traffic{}),
      authorizedTunEnableProvider.overrideWithValue(TunAuthorizationState::none),
      systemUiOverlayStyleStateProvider.overrideWithValue(std::string()),
      // Connecting until the core action has started the core (the build value is disconnected).
      coreStatusProvider.overrideWithValue(CoreStatus::connecting),
  };
}

}  // namespace tw
