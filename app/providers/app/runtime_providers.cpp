/*
 * Defines the providers that give access to the runtime holders, plus a few values derived from
 * them. The holders begin with the fixed values given in the header, and nothing here fills them
 * afterwards. The view values form a chain: the size gives the width, the width picks the mode and
 * the mode decides the mobile flag, so a new size is set in one place only.
 */
#include "providers/app/runtime_providers.h"

namespace tw {

namespace {
// A holder's build yields only its fixed initial value, so one that was disposed and built again
// would have lost whatever had been set on it.
constexpr auto kKeep = state::Lifetime::keepAlive;
}

const state::NotifierProvider<CoreStatusHolder> coreStatusProvider("coreStatusProvider", kKeep);
// Starts as nullopt, which keeps having no run time distinct from a run time of 0.
const state::NotifierProvider<RunTime> runTimeProvider("runTimeProvider", kKeep);
const state::NotifierProvider<TotalTraffic> totalTrafficProvider("totalTrafficProvider", kKeep);
const state::NotifierProvider<RequestCount> requestCountProvider("requestCountProvider", kKeep);
const state::NotifierProvider<DnsQueryCount> dnsQueryCountProvider("dnsQueryCountProvider", kKeep);
const state::NotifierProvider<Groups> groupsProvider("groupsProvider", kKeep);
const state::NotifierProvider<Packages> packagesProvider("packagesProvider", kKeep);
const state::NotifierProvider<ViewSizeHolder> viewSizeProvider("viewSizeProvider", kKeep);
const state::NotifierProvider<SideWidth> sideWidthProvider("sideWidthProvider", kKeep);
const state::NotifierProvider<SystemBrightness> systemBrightnessProvider("systemBrightnessProvider",
                                                                         kKeep);
const state::NotifierProvider<WindowBlur> windowBlurProvider("windowBlurProvider", kKeep);
const state::NotifierProvider<AppVisible> appVisibleProvider("appVisibleProvider", kKeep);
const state::NotifierProvider<Init> initProvider("initProvider", kKeep);
const state::NotifierProvider<Version> versionProvider("versionProvider", kKeep);
const state::NotifierProvider<CurrentPageLabel> currentPageLabelProvider("currentPageLabelProvider",
                                                                         kKeep);
const state::NotifierProvider<LoadedLocale> loadedLocaleProvider("loadedLocaleProvider", kKeep);
const state::NotifierProvider<CurrentSSID> currentSSIDProvider("currentSSIDProvider", kKeep);
const state::NotifierProvider<LocalIp> localIpProvider("localIpProvider", kKeep);
const state::NotifierProvider<HotKeyFailures> hotKeyFailuresProvider("hotKeyFailuresProvider",
                                                                     kKeep);
const state::NotifierProvider<HotKeyRecording> hotKeyRecordingProvider("hotKeyRecordingProvider",
                                                                       kKeep);
const state::NotifierProvider<HotKeyUnavailable> hotKeyUnavailableProvider(
    "hotKeyUnavailableProvider", kKeep);
const state::NotifierProvider<TrayItemShown> trayItemShownProvider("trayItemShownProvider", kKeep);
const state::NotifierProvider<AuthorizedTunEnable> authorizedTunEnableProvider(
    "authorizedTunEnableProvider", kKeep);
const state::NotifierProvider<TunFallback> tunFallbackProvider("tunFallbackProvider", kKeep);
const state::NotifierProvider<RunningVpnOptions> runningVpnOptionsProvider(
    "runningVpnOptionsProvider", kKeep);
const state::NotifierProvider<SystemUiOverlayStyleState> systemUiOverlayStyleStateProvider(
    "systemUiOverlayStyleStateProvider", kKeep);

// The function names another provider but needs a Ref to run, so it plays no part while these
// globals are constructed. Taking the width alone means a change of height yields the same number.
const state::Provider<double> viewWidthProvider("viewWidthProvider", kKeep, [](state::Ref& ref) {
  return ref.watch(viewSizeProvider).width;
});
// Until a size is set, the width is that of a default ViewSize, and the mode is chosen from it.
const state::Provider<ViewMode> viewModeProvider("viewModeProvider", kKeep, [](state::Ref& ref) {
  return viewModeForWidth(ref.watch(viewWidthProvider));
});
// True for ViewMode::mobile alone, so a mode added later counts as not mobile here.
const state::Provider<bool> isMobileViewProvider("isMobileViewProvider", kKeep,
                                                 [](state::Ref& ref) {
                                                   return ref.watch(viewModeProvider) ==
                                                          ViewMode::mobile;
                                                 });
// Watches nothing, so no change of state can turn it on while the program runs.
const state::Provider<bool> safeModeProvider("safeModeProvider", kKeep,
                                             [](state::Ref&) { return false; });

}  // namespace tw
