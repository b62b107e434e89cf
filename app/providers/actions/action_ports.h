// ActionPorts: the neighbours of the actions that are not state holders yet, as replaceable
// functions.
#pragma once

// Each port has a default that does nothing harmful, so a partly wired App still runs. The
// default actionPortsProvider answers the data ports from the holders that exist (holderPorts);
// the bootstrap overrides it with the desktop adapters and the remaining neighbours.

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
#include "models/app/setup_state.h"
#include "models/app/traffic.h"
#include "models/app/vpn_options.h"
#include "models/app/window_props.h"
#include "platform/async/future.h"
#include "platform/prefs/preferences.h"
#include "platform/state/provider.h"

namespace tw {

class AppPath;

using VoidTask = std::function<async::Future<void>()>;

struct WindowPort {
  VoidTask hide, close, toggle;
  // The normal geometry of the window; none while it is maximized, full-screen or minimized.
  std::function<async::Future<std::optional<WindowProps>>(const WindowProps& current)>
      captureNormalGeometry;
};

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
  VoidTask bootGuardExit = [] { return async::makeReadyFuture(); };
  std::function<async::Future<void>(const Config&)> saveConfig = [](const Config&) {
    return async::makeReadyFuture();
  };
  // The preferences store cleared when all data goes; none: the store in the data directory.
  std::shared_ptr<Preferences> preferences;
  VoidTask closeDatabase = [] { return async::makeReadyFuture(); };
  // Ends the process at once; safe from any thread (the exit watchdog calls it from its own).
  std::function<void(int status)> endProcess;
  std::function<void(const std::string&)> setClipboard = [](const std::string&) {};
  std::function<async::Future<std::string>()> localIpAddress = [] {
    return async::makeReadyFuture(std::string());
  };
  std::function<async::Future<AuthorizeCode>()> authorizeCore = [] {
    return async::makeReadyFuture(AuthorizeCode::error);
  };
  VoidTask autoCheckUpdate = [] { return async::makeReadyFuture(); };
  // The platform brightness as the shell reads it.
  std::function<bool()> platformIsDark = [] { return true; };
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
  // Empty: the proxy counts as on while runTimeProvider holds a value.
  std::function<bool()> isStart;
  // The "proxies" payload of a profile built in the client.
  std::function<Json(const SetupState&)> appProxiesPayload = [](const SetupState&) {
    return Json::array();
  };
  std::function<std::optional<std::string>(const Script&)> scriptContent;
  ScriptEvaluator evaluateScript;
  ProfileDownloader downloadProfile;
  // The gateway's fetcher for its own profile; empty for every other profile.
  std::function<ProfileFetch(const Profile&)> gatewayFetchFor = [](const Profile&) {
    return ProfileFetch();
  };
  // Ids stored in the database, and the rule-provider cache file names (orphan search).
  std::function<async::Future<std::vector<int64_t>>()> storedProfileIds = [] {
    return async::makeReadyFuture(std::vector<int64_t>());
  };
  std::function<async::Future<std::vector<int64_t>>()> scriptIds = [] {
    return async::makeReadyFuture(std::vector<int64_t>());
  };
  std::function<async::Future<std::vector<std::string>>()> ruleProviderFileNames = [] {
    return async::makeReadyFuture(std::vector<std::string>());
  };
};

// Operations of actions other modules own (proxies, rule providers, profile and resource updates).
struct NeighbourPorts {
  VoidTask updateGroups = [] { return async::makeReadyFuture(); };
  // The periodic passes: URL profiles whose interval has passed; due geo files, icon sets,
  // scripts and rule providers.
  VoidTask autoUpdateProfiles = [] { return async::makeReadyFuture(); };
  VoidTask autoUpdateResources = [] { return async::makeReadyFuture(); };
  // Every subscription profile now; the delays of every proxy of the given groups.
  VoidTask updateProfiles = [] { return async::makeReadyFuture(); };
  std::function<void(const std::vector<Group>&)> delayTestGroups = [](const std::vector<Group>&) {};
  std::function<void()> cancelDelayTests = [] {};
  std::function<void(const std::string&)> updateCurrentGroupName = [](const std::string&) {};
  std::function<async::Future<ClashProvider>(ClashProvider)> prepareRuleProvider =
      [](ClashProvider p) { return async::makeReadyFuture(std::move(p)); };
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

// Flushes the standard streams and ends the process without running destructors.
void endProcessNow(int status);

extern const state::Provider<std::shared_ptr<const ActionPorts>> actionPortsProvider;

}  // namespace tw
