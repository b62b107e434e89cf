/*
 * Supplies the closures that join the actions, the gateway session and the updater to one another.
 * Most of them capture a container pointer and look up their provider when called, so they see the
 * current client and settings, and the container must outlive them. The bind functions fill in
 * ports the caller owns, gatewayOverrides returns overrides for the caller to apply, and
 * makeAppUpdater hands its finished ports to the updater it returns.
 */
#include "shell/neighbour_bindings.h"

#include <QDesktopServices>
#include <QUrl>

#include "base/app_path.h"
#include "desktop/link/web_link_check.h"
#include "models/app/script.h"
#include "platform/prefs/preferences.h"
#include "actions/action_ports.h"
#include "actions/gateway_profile_library.h"
#include "actions/system_action.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/gateway/gateway_providers.h"
#include "providers/gateway/gateway_session.h"
#include "providers/state/route/outbound_ip_probe.h"
#include "providers/state/route/service_status.h"
#include "providers/state/update/app_updater.h"
#include "quor_api/binding/script_eval.h"

namespace tw {

void bindScriptPorts(ActionPorts& ports, const AppPath& paths) {
  // Captures a copy of paths, so the port does not depend on the caller's object staying alive.
  ports.data.scriptContent = [paths](const Script& script) { return script.content(paths); };
  // The engine speaks JSON text; an answer that is not JSON fails like any script error.
  ports.data.evaluateScript = [](const std::string& script, const Json& config) {
    // The config goes in as text and the answer is parsed in the continuation, so a parse error
    // surfaces through the returned future and not at the call.
    return quor::evaluateScript(script, config.dump()).then([](const std::string& answer) {
      return Json::parse(answer);
    });
  };
}

void bindGatewayProfilePort(ActionPorts& ports, state::Container& container) {
  state::Container* c = &container;
  ports.data.gatewayFetchFor = [c](const Profile& profile) -> ProfileFetch {
    // An empty ProfileFetch marks a profile the gateway does not handle, so a caller has to test
    // the result before calling it.
    if (!profile.isGateway()) return ProfileFetch();
    return c->notifier(gatewaySessionProvider).profileFetch(profile);
  };
}

std::vector<state::Override> gatewayOverrides(std::shared_ptr<Preferences> preferences) {
  std::vector<state::Override> overrides;
  overrides.push_back(gatewayProfileLibraryProvider.overrideWith(
      [](state::Ref& ref) { return actionsProfileLibrary(ref.container()); }));
  // The closures share ownership of the preferences, so the store can load and save for as long as
  // it exists.
  overrides.push_back(dismissedNoticesStoreProvider.overrideWith([preferences](state::Ref&) {
    auto store = std::make_shared<DismissedNoticesStore>();
    // An unopened store reads empty and keeps nothing; the set still changes for this run.
    store->load = [preferences] { return preferences->getDismissedNotices(); };
    store->save = [preferences](const std::vector<std::string>& ids) {
      return preferences->saveDismissedNotices(ids);
    };
    // Handed out as const, so holders can call load and save but cannot replace them.
    return std::shared_ptr<const DismissedNoticesStore>(std::move(store));
  }));
  overrides.push_back(externalLauncherProvider.overrideWith([](state::Ref&) -> ExternalLauncher {
    // Every caller's link passes the one check: https with a host, logged without its query.
    return [](const std::string& uri) {
      // The link is checked and opened during the call itself; the future only wraps a result that
      // is already known.
      return async::makeReadyFuture(
          launchWebLink(uri, [](const QUrl& url) { return QDesktopServices::openUrl(url); }));
    };
  }));
  overrides.push_back(serviceCheckListProvider.overrideWith(
      [](state::Ref& ref) -> std::optional<gateway::ServiceCheckList> {
        // Watched, not read, so the list is worked out again whenever the service checks change.
        const auto& checks = ref.watch(gatewayServiceChecksProvider);
        const auto* value = checks.valueOrNull();
        // Two kinds of absence become one: a null pointer means the checks have no value yet, and
        // an empty optional means they loaded without a list. Both give nullopt.
        return value ? *value : std::nullopt;
      }));
  // Reads the client once without watching it, so a change of the client provider does not by
  // itself rebuild this gateway.
  overrides.push_back(exitIpGatewayProvider.overrideWith(
      [](state::Ref& ref) { return makeClientExitIpGateway(*ref.read(gatewayClientProvider)); }));
  return overrides;
}

std::unique_ptr<AppUpdater> makeAppUpdater(state::Container& container, UpdaterShell shell) {
  state::Container* c = &container;
  AppUpdatePorts ports;
  ports.bootstrap = [c] { return c->read(gatewayClientProvider)->bootstrap(); };
  ports.fetchRelease = [c](std::string platform) {
    return c->read(gatewayClientProvider)->fetchRelease(std::nullopt, std::move(platform));
  };
  // Without tokens there is no device id, and the updater gets nullopt, not an empty string.
  ports.deviceId = [c]() -> std::optional<std::string> {
    const auto& tokens = c->read(gatewayClientProvider)->tokens();
    if (!tokens) return std::nullopt;
    return tokens->deviceId;
  };
  ports.devicePublicKey = [c] {
    // The key arrives asynchronously; only its public half, as base64 text, is passed on to the
    // updater.
    return c->read(gatewayClientProvider)->deviceKey().then([](const gateway::DeviceKey& key) {
      return key.publicKeyBase64();
    });
  };
  ports.installedVersion = [] { return globalState().packageInfo.version; };
  ports.autoCheckUpdate = [c] { return c->read(appSettingProvider).autoCheckUpdate; };
  // shell was taken by value, so its dialog functions can be moved out; showAlert follows the same
  // way below.
  ports.showPrompt = std::move(shell.showPrompt);
  // Runs a check the user asked for under the checkUpdate loading tag; the offer, or none, comes
  // back through the same future.
  ports.runUserCheck = [](std::function<async::Future<std::optional<UpdateOffer>>()> check) {
    return globalState().loadingRun<std::optional<UpdateOffer>>(std::move(check),
                                                                LoadingTag::checkUpdate);
  };
  ports.showAlert = std::move(shell.showAlert);
  // Goes through the launcher provider, so update links meet the same web-link check as other
  // callers' links.
  ports.openUrl = [c](std::string url) { return c->read(externalLauncherProvider)(url); };
  ports.handleExit = [c] { return c->notifier(systemActionProvider).handleExit(true); };
  return std::make_unique<AppUpdater>(std::move(ports));
}

}  // namespace tw
