// The eleven persisted settings holders, configProvider that joins them, and their seeding and
// restore.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/app/config.h"
#include "platform/state/container.h"
#include "platform/state/provider.h"
#include "providers/app/value_holder.h"

namespace tw {

TW_VALUE_HOLDER(AppSetting, AppSettingProps, AppSettingProps{});
TW_VALUE_HOLDER(WindowSetting, WindowProps, WindowProps{});
TW_VALUE_HOLDER(VpnSetting, VpnProps, VpnProps{});
TW_VALUE_HOLDER(NetworkSetting, NetworkProps, NetworkProps{});
TW_VALUE_HOLDER(ThemeSetting, ThemeProps, ThemeProps{});
TW_VALUE_HOLDER(CurrentProfileId, std::optional<int64_t>, std::nullopt);
TW_VALUE_HOLDER(DavSetting, std::optional<DAVProps>, std::nullopt);
// Empty on its own: the default hot-key table arrives through the seed.
TW_VALUE_HOLDER(HotKeyActions, std::vector<HotKeyAction>, {});
TW_VALUE_HOLDER(ProxiesStyleSetting, ProxiesStyleProps, ProxiesStyleProps{});
TW_VALUE_HOLDER(PatchClashConfigHolder, PatchClashConfig, PatchClashConfig{});
TW_VALUE_HOLDER(ExcludeSSIDs, std::vector<std::string>, {});
// Whether the secure store holds the WebDAV password (providers/config/dav_password_sync.h), so
// the settings file leaves it out; false keeps it in the file, scrambled, and loses nothing.
TW_VALUE_HOLDER(DavPasswordInStore, bool, false);

// Released when unwatched (except the window's): configProvider keeps them watched, and the
// application state manager keeps configProvider (it saves every change), so none comes back
// with its start-up seed.
extern const state::NotifierProvider<AppSetting> appSettingProvider;
extern const state::NotifierProvider<WindowSetting> windowSettingProvider;
extern const state::NotifierProvider<VpnSetting> vpnSettingProvider;
extern const state::NotifierProvider<NetworkSetting> networkSettingProvider;
extern const state::NotifierProvider<ThemeSetting> themeSettingProvider;
extern const state::NotifierProvider<CurrentProfileId> currentProfileIdProvider;
extern const state::NotifierProvider<DavSetting> davSettingProvider;
extern const state::NotifierProvider<HotKeyActions> hotKeyActionsProvider;
extern const state::NotifierProvider<ProxiesStyleSetting> proxiesStyleSettingProvider;
extern const state::NotifierProvider<PatchClashConfigHolder> patchClashConfigProvider;
extern const state::NotifierProvider<ExcludeSSIDs> excludeSSIDsProvider;
extern const state::NotifierProvider<DavPasswordInStore> davPasswordInStoreProvider;

extern const state::Provider<Config> configProvider;

// Application, window, VPN, network, theme, current profile id, WebDAV, hot keys, proxies
// style, patch, excluded SSIDs. The patch is handed over as stored.
std::vector<state::Override> buildConfigOverrides(const Config& config);

// A restore: every section into its holder, the patch through ensureControllerSecret.
void writeConfig(state::Container& container, const Config& config);

}  // namespace tw
