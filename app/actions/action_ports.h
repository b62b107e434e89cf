// ActionPorts: the neighbours of the actions that are not state holders yet, as replaceable
// functions.
#pragma once

// A port whose neighbour is not in this build fails loudly when called (`unbound`), never does
// nothing; the start log names the unbound ones (unboundPorts). The default actionPortsProvider
// answers the data ports from the holders that exist (holderPorts); the application overrides it
// with the desktop adapters, the database and the remaining neighbours.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/profile/script_config.h"
#include "enum/profile_enums.h"
#include "models/app/clash_provider.h"
#include "models/app/config.h"
#include "models/app/group.h"
#include "models/app/profile.h"
#include "models/app/profile_update.h"
#include "models/app/script.h"
#include "models/app/setup_state.h"
#include "models/app/traffic.h"
#include "models/app/vpn_options.h"
#include "models/app/window_props.h"
#include "platform/async/future.h"
#include "platform/prefs/preferences.h"
#include "platform/state/provider.h"
#include "actions/unbound_port.h"

namespace tw {

class AppPath;

using VoidTask = std::function<async::Future<void>()>;

struct WindowPort {
  VoidTask hide, close, toggle;
  // The normal geometry of the window; none while it is maximized, full-screen or minimized.
  std::function<async::Future<std::optional<WindowProps>>(const WindowProps& current)>
      captureNormalGeometry;
};

// Evaluates a profile script over a configuration map: what the script returned.
using AsyncScriptEvaluator =
    std::function<async::Future<Json>(const std::string& script, const Json& config)>;

struct TrayPort {
  VoidTask shutdown;
  std::function<async::Future<void>(const Traffic& latest)> update;
};

// The desktop around the application (window, tray, system DNS and proxy, stores, process).
struct DesktopPorts {
  std::optional<WindowPort> window;
  std::optional<TrayPort> tray;
  VoidTask systemDnsShutdown;  // empty: no coordinator
  VoidTask systemProxyClose;   // empty: no queue
  VoidTask bootGuardExit = unbound<async::Future<void>()>("The crash guard");
  std::function<async::Future<void>(const Config&)> saveConfig =
      unbound<async::Future<void>(const Config&)>("Saving the settings");
  // The preferences store cleared when all data goes; none: the store in the data directory.
  std::shared_ptr<Preferences> preferences;
  VoidTask closeDatabase = unbound<async::Future<void>()>("Closing the database");
  // Ends the process at once; safe from any thread (the exit watchdog calls it from its own).
  std::function<void(int status)> endProcess;
  std::function<void(const std::string&)> setClipboard =
      unbound<void(const std::string&)>("The clipboard");
  std::function<async::Future<std::string>()> localIpAddress =
      unbound<async::Future<std::string>()>("Reading the local address");
  std::function<async::Future<AuthorizeCode>()> authorizeCore =
      unbound<async::Future<AuthorizeCode>()>("Authorising the core");
  VoidTask autoCheckUpdate = unbound<async::Future<void>()>("The update check");
  // The check the user starts from About: its alert or prompt, under the checkUpdate flag.
  VoidTask checkUpdateByUser = unbound<async::Future<void>()>("Checking for updates");
  // The platform brightness as the shell reads it.
  std::function<bool()> platformIsDark = unbound<bool()>("The desktop's brightness");
  // Runs after the next frame (a zero-delay timer when no frames are produced).
  std::function<void(std::function<void()>)> runAfterFrame;
};

// Inputs held by holders of other modules (profiles, set-up inputs, selections, listeners).
struct DataPorts {
  std::function<std::vector<Profile>()> profiles = [] { return std::vector<Profile>(); };
  std::function<async::Future<void>(Profile)> putProfile = [](Profile) {
    return async::makeReadyFuture();
  };
  // Empty: the profile of currentProfileIdProvider among profiles().
  std::function<std::optional<Profile>()> currentProfile;
  std::function<async::Future<SetupState>(std::optional<int64_t> profileId)> setupState =
      [](std::optional<int64_t> id) {
        SetupState s;
        s.profileId = id;
        return async::makeReadyFuture(std::move(s));
      };
  std::function<OrderedMap<std::string>()> selectedMap = [] { return OrderedMap<std::string>(); };
  std::function<async::Future<VpnOptions>()> vpnOptions = [] {
    return async::makeReadyFuture(VpnOptions{});
  };
  std::function<bool()> suspended = [] { return false; };
  // Whether the gateway session holds a sign-in, once the stored one has been read (the connect
  // gate asks it before every start). Unbound it fails, so no road connects unchecked.
  std::function<async::Future<bool>()> signedIn =
      unbound<async::Future<bool>()>("The gateway session");
  // Empty: the proxy counts as on while runTimeProvider holds a value.
  std::function<bool()> isStart;
  // The "proxies" payload of a profile built in the client.
  std::function<Json(const SetupState&)> appProxiesPayload = [](const SetupState&) {
    return Json::array();
  };
  // A script's text (none: its file is missing) and the engine that runs it.
  std::function<async::Future<std::optional<std::string>>(const Script&)> scriptContent =
      unbound<async::Future<std::optional<std::string>>(const Script&)>("Reading scripts");
  AsyncScriptEvaluator evaluateScript =
      unbound<async::Future<Json>(const std::string&, const Json&)>("Running scripts");
  ProfileDownloader downloadProfile;  // empty: profiles are not downloaded in this build
  // Icon sets and scripts: a URL's text through the download client.
  TextDownloader downloadText =
      unbound<async::Future<std::optional<std::string>>(const std::string&)>("Downloading");
  // The gateway's fetcher for its own profile; an empty fetch for every other profile.
  std::function<ProfileFetch(const Profile&)> gatewayFetchFor =
      unbound<ProfileFetch(const Profile&)>("The gateway profile");
  // Ids stored in the database, and the rule-provider cache file names (orphan search). Unbound
  // they fail, so a clean-up never takes every file for an orphan.
  std::function<async::Future<std::vector<int64_t>>()> storedProfileIds =
      unbound<async::Future<std::vector<int64_t>>()>("Reading the stored profiles");
  std::function<async::Future<std::vector<int64_t>>()> scriptIds =
      unbound<async::Future<std::vector<int64_t>>()>("Reading the stored scripts");
  std::function<async::Future<std::vector<std::string>>()> ruleProviderFileNames =
      unbound<async::Future<std::vector<std::string>>()>("Reading the stored rule providers");
};

// Operations of actions other modules own (proxies, rule providers, profile and resource updates).
struct NeighbourPorts {
  VoidTask updateGroups = unbound<async::Future<void>()>("Loading the proxy groups");
  // The periodic passes: URL profiles whose interval has passed; due geo files, icon sets,
  // scripts and rule providers.
  VoidTask autoUpdateProfiles = unbound<async::Future<void>()>("Updating profiles");
  VoidTask autoUpdateResources = unbound<async::Future<void>()>("Updating resources");
  // Every subscription profile now; the delays of every proxy of the given groups.
  VoidTask updateProfiles = unbound<async::Future<void>()>("Updating profiles");
  std::function<void(const std::vector<Group>&)> delayTestGroups =
      unbound<void(const std::vector<Group>&)>("Testing delays");
  std::function<void()> cancelDelayTests = unbound<void()>("Cancelling delay tests");
  std::function<void(const std::string&)> updateCurrentGroupName =
      unbound<void(const std::string&)>("Choosing the current group");
  std::function<async::Future<ClashProvider>(ClashProvider)> prepareRuleProvider =
      unbound<async::Future<ClashProvider>(ClashProvider)>("Preparing rule providers");
};

struct ActionPorts {
  DesktopPorts desktop;
  DataPorts data;
  NeighbourPorts neighbours;
  const AppPath* paths = nullptr;  // none: AppPath::instance()
  std::function<std::chrono::system_clock::time_point()> wallClock = [] {
    return std::chrono::system_clock::now();
  };

  const AppPath& appPaths() const;
};

// The names of the ports still unbound, for the start log.
std::vector<std::string> unboundPorts(const ActionPorts& ports);

// Flushes the standard streams and ends the process without running destructors.
void endProcessNow(int status);

extern const state::Provider<std::shared_ptr<const ActionPorts>> actionPortsProvider;

}  // namespace tw
