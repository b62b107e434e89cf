// Runtime state holders: core status, run time, traffic totals, groups, shell flags and the view
// mode.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "enum/enum.h"
#include "models/app/app_state.h"
#include "models/app/group.h"
#include "models/app/traffic.h"
#include "models/app/vpn_options.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"
#include "providers/app/value_holder.h"

namespace tw {

TW_VALUE_HOLDER(CoreStatusHolder, CoreStatus, CoreStatus::disconnected);
TW_VALUE_HOLDER(RunTime, std::optional<int64_t>, std::nullopt);
TW_VALUE_HOLDER(TotalTraffic, Traffic, Traffic{});
TW_VALUE_HOLDER(RequestCount, int64_t, 0);
TW_VALUE_HOLDER(DnsQueryCount, int64_t, 0);
TW_VALUE_HOLDER(Groups, std::vector<Group>, {});
TW_VALUE_HOLDER(Packages, std::vector<Package>, {});
TW_VALUE_HOLDER(ViewSizeHolder, ViewSize, ViewSize{});
TW_VALUE_HOLDER(SideWidth, double, 0.0);
TW_VALUE_HOLDER(SystemBrightness, Brightness, Brightness::dark);
TW_VALUE_HOLDER(WindowBlur, std::optional<double>, std::nullopt);
TW_VALUE_HOLDER(AppVisible, bool, true);
TW_VALUE_HOLDER(Init, bool, false);
TW_VALUE_HOLDER(Version, int64_t, 0);
TW_VALUE_HOLDER(CurrentPageLabel, PageLabel, PageLabel::dashboard);
TW_VALUE_HOLDER(LoadedLocale, std::optional<std::string>, std::nullopt);
TW_VALUE_HOLDER(CurrentSSID, std::optional<std::string>, std::nullopt);
TW_VALUE_HOLDER(LocalIp, std::optional<std::string>, std::nullopt);
// The actions whose hot-key registration failed, with the reason.
using HotKeyFailureMap = std::map<HotAction, std::string>;
TW_VALUE_HOLDER(HotKeyFailures, HotKeyFailureMap, {});
TW_VALUE_HOLDER(HotKeyRecording, bool, false);
// Why no global hot key can work on this desktop (none while they can), for the hot-key page.
TW_VALUE_HOLDER(HotKeyUnavailable, std::optional<std::string>, std::nullopt);
// A panel shows the tray item right now: only then can a hidden window be brought back.
TW_VALUE_HOLDER(TrayItemShown, bool, false);
TW_VALUE_HOLDER(AuthorizedTunEnable, TunAuthorizationState, TunAuthorizationState::none);
TW_VALUE_HOLDER(TunFallback, bool, false);
TW_VALUE_HOLDER(RunningVpnOptions, std::optional<VpnOptions>, std::nullopt);
// The UI toolkit's system-bar overlay style by identifier; empty is the toolkit's default.
TW_VALUE_HOLDER(SystemUiOverlayStyleState, std::string, std::string());

extern const state::NotifierProvider<CoreStatusHolder> coreStatusProvider;
extern const state::NotifierProvider<RunTime> runTimeProvider;
extern const state::NotifierProvider<TotalTraffic> totalTrafficProvider;
extern const state::NotifierProvider<RequestCount> requestCountProvider;
extern const state::NotifierProvider<DnsQueryCount> dnsQueryCountProvider;
extern const state::NotifierProvider<Groups> groupsProvider;
extern const state::NotifierProvider<Packages> packagesProvider;
extern const state::NotifierProvider<ViewSizeHolder> viewSizeProvider;
extern const state::NotifierProvider<SideWidth> sideWidthProvider;
extern const state::NotifierProvider<SystemBrightness> systemBrightnessProvider;
extern const state::NotifierProvider<WindowBlur> windowBlurProvider;
extern const state::NotifierProvider<AppVisible> appVisibleProvider;
extern const state::NotifierProvider<Init> initProvider;
extern const state::NotifierProvider<Version> versionProvider;
extern const state::NotifierProvider<CurrentPageLabel> currentPageLabelProvider;
extern const state::NotifierProvider<LoadedLocale> loadedLocaleProvider;
extern const state::NotifierProvider<CurrentSSID> currentSSIDProvider;
extern const state::NotifierProvider<LocalIp> localIpProvider;
extern const state::NotifierProvider<HotKeyFailures> hotKeyFailuresProvider;
extern const state::NotifierProvider<HotKeyRecording> hotKeyRecordingProvider;
extern const state::NotifierProvider<HotKeyUnavailable> hotKeyUnavailableProvider;
extern const state::NotifierProvider<TrayItemShown> trayItemShownProvider;
extern const state::NotifierProvider<AuthorizedTunEnable> authorizedTunEnableProvider;
extern const state::NotifierProvider<TunFallback> tunFallbackProvider;
extern const state::NotifierProvider<RunningVpnOptions> runningVpnOptionsProvider;
extern const state::NotifierProvider<SystemUiOverlayStyleState> systemUiOverlayStyleStateProvider;

extern const state::Provider<double> viewWidthProvider;
extern const state::Provider<ViewMode> viewModeProvider;
extern const state::Provider<bool> isMobileViewProvider;
// Safe mode: set by the bootstrap through an override; false at an ordinary start.
extern const state::Provider<bool> safeModeProvider;

}  // namespace tw
