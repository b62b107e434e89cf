/*
 * Keeps each settings section in its own holder and converts between those holders and one Config.
 * Going out, configProvider watches the holders and builds a new document when one changes, which
 * is what PreferencesSaver listens to and writes. Coming in, buildConfigOverrides turns a loaded
 * document into seeds for a container, while writeConfig pushes a document into the holders of a
 * running one. The three lists cover the same eleven sections, so a section added to one must be
 * added to the others, or it is lost on save, start or restore.
 */
#include "providers/config/settings_providers.h"

namespace tw {

namespace {
// Shared by configProvider and the section holders except the window's, so they stay alive
// together through one watcher of configProvider.
constexpr auto kSettingLifetime = state::Lifetime::autoDispose;
}

const state::NotifierProvider<AppSetting> appSettingProvider("appSettingProvider",
                                                             kSettingLifetime);
const state::NotifierProvider<WindowSetting> windowSettingProvider("windowSettingProvider",
                                                                   state::Lifetime::keepAlive);
const state::NotifierProvider<VpnSetting> vpnSettingProvider("vpnSettingProvider",
                                                             kSettingLifetime);
const state::NotifierProvider<NetworkSetting> networkSettingProvider("networkSettingProvider",
                                                                     kSettingLifetime);
const state::NotifierProvider<ThemeSetting> themeSettingProvider("themeSettingProvider",
                                                                 kSettingLifetime);
const state::NotifierProvider<CurrentProfileId> currentProfileIdProvider("currentProfileIdProvider",
                                                                         kSettingLifetime);
const state::NotifierProvider<DavSetting> davSettingProvider("davSettingProvider",
                                                             kSettingLifetime);
const state::NotifierProvider<HotKeyActions> hotKeyActionsProvider("hotKeyActionsProvider",
                                                                   kSettingLifetime);
const state::NotifierProvider<ProxiesStyleSetting> proxiesStyleSettingProvider(
    "proxiesStyleSettingProvider", kSettingLifetime);
const state::NotifierProvider<PatchClashConfigHolder> patchClashConfigProvider(
    "patchClashConfigProvider", kSettingLifetime);
const state::NotifierProvider<ExcludeSSIDs> excludeSSIDsProvider("excludeSSIDsProvider",
                                                                 kSettingLifetime);
// Not a section of Config, so neither a seed nor a restore sets it. keepAlive matters because
// configProvider watches it only while WebDAV settings exist: a released flag would come back as
// false and the password would return to the document.
const state::NotifierProvider<DavPasswordInStore> davPasswordInStoreProvider(
    "davPasswordInStoreProvider", state::Lifetime::keepAlive);

// Every watch below is also a dependency, so a change in one section rebuilds the whole document
// from the current values of all of them.
const state::Provider<Config> configProvider(
    "configProvider", kSettingLifetime, [](state::Ref& ref) {
      Config c;
      c.currentProfileId = ref.watch(currentProfileIdProvider);
      c.hotKeyActions = ref.watch(hotKeyActionsProvider);
      c.appSettingProps = ref.watch(appSettingProvider);
      c.davProps = ref.watch(davSettingProvider);
      // Clears the password in this copy only; the holder keeps it for use while the program runs.
      // With no WebDAV settings the flag is not watched, which loses nothing: once settings
      // appear, the watch above reruns this build and the flag is read then.
      if (c.davProps && ref.watch(davPasswordInStoreProvider)) c.davProps->password.clear();
      c.networkProps = ref.watch(networkSettingProvider);
      c.vpnProps = ref.watch(vpnSettingProvider);
      c.themeProps = ref.watch(themeSettingProvider);
      c.proxiesStyleProps = ref.watch(proxiesStyleSettingProvider);
      c.windowProps = ref.watch(windowSettingProvider);
      c.patchClashConfig = ref.watch(patchClashConfigProvider);
      c.excludeSSIDs = ref.watch(excludeSSIDsProvider);
      return c;
    });

// Takes the values unchanged, unlike writeConfig, which passes the patch through
// ensureControllerSecret. A section left out here would start with the default given in its
// TW_VALUE_HOLDER line.
std::vector<state::Override> buildConfigOverrides(const Config& c) {
  return {
      appSettingProvider.overrideWithValue(c.appSettingProps),
      windowSettingProvider.overrideWithValue(c.windowProps),
      vpnSettingProvider.overrideWithValue(c.vpnProps),
      networkSettingProvider.overrideWithValue(c.networkProps),
      themeSettingProvider.overrideWithValue(c.themeProps),
      currentProfileIdProvider.overrideWithValue(c.currentProfileId),
      davSettingProvider.overrideWithValue(c.davProps),
      hotKeyActionsProvider.overrideWithValue(c.hotKeyActions),
      proxiesStyleSettingProvider.overrideWithValue(c.proxiesStyleProps),
      patchClashConfigProvider.overrideWithValue(c.patchClashConfig),
      excludeSSIDsProvider.overrideWithValue(c.excludeSSIDs),
  };
}

// Sets the sections one after another, so the document changes in steps. PreferencesSaver's window
// gathers such a burst into one write, made from the document as it stands at the end.
void writeConfig(state::Container& container, const Config& c) {
  container.notifier(appSettingProvider).setValue(c.appSettingProps);
  container.notifier(windowSettingProvider).setValue(c.windowProps);
  container.notifier(vpnSettingProvider).setValue(c.vpnProps);
  container.notifier(networkSettingProvider).setValue(c.networkProps);
  container.notifier(themeSettingProvider).setValue(c.themeProps);
  container.notifier(currentProfileIdProvider).setValue(c.currentProfileId);
  container.notifier(davSettingProvider).setValue(c.davProps);
  container.notifier(hotKeyActionsProvider).setValue(c.hotKeyActions);
  container.notifier(proxiesStyleSettingProvider).setValue(c.proxiesStyleProps);
  // A restored document never runs an open controller without a secret.
  container.notifier(patchClashConfigProvider)
      .setValue(c.patchClashConfig.ensureControllerSecret());
  container.notifier(excludeSSIDsProvider).setValue(c.excludeSSIDs);
}

}  // namespace tw
