// Profile building of SetupAction: the three roads, injected providers, the effective patch, the
// preview.
#include <set>

#include "base/app_path.h"
#include "base/common_print.h"
#include "base/md5.h"
#include "base/message_exception.h"
#include "common/profile/make_real_profile.h"
#include "common/profile/profile_rules.h"
#include "common/profile/script_config.h"
#include "base/text_ext.h"
#include "yaml/yaml_json.h"
#include "l10n/app_localizations.h"
#include "models/clash/references.h"
#include "actions/setup_action.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"

namespace tw {

namespace {

// Where the raw configuration comes from: file lets the core read the profile and adds an overlay,
// script uses what the profile's script returns, and client builds from the app's own proxies,
// groups and rules.
enum class Road { file, script, client };

// The target of a "MATCH,<target>" line; none for a line without one.
std::optional<std::string> matchLineTarget(std::string_view line) {
  if (!isMatchLine(line)) return std::nullopt;
  const auto comma = line.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  // Cuts out the text between the first and second comma: "MATCH, Proxy,x" gives "Proxy". Without
  // a second comma find returns npos and substr keeps the whole rest. "MATCH," leaves an empty
  // target, which counts as none.
  std::string_view rest = line.substr(comma + 1);
  rest = rest.substr(0, rest.find(','));
  std::string target = trimmed(std::string(rest));
  if (target.empty()) return std::nullopt;
  return target;
}

// Scanning from the last rule backwards, the first MATCH rule with a target.
std::optional<std::string> lastMatchTarget(const std::vector<std::string>& matchRules) {
  for (auto it = matchRules.rbegin(); it != matchRules.rend(); ++it) {
    if (auto target = matchLineTarget(*it)) return target;
  }
  return std::nullopt;
}

YamlValue clientRawConfig(const Json& proxies) {
  YamlMap map;
  map.set("proxies", jsonToYaml(proxies));
  return YamlValue(std::move(map));
}

// Base and overlay stay apart, so the digest covers both: a change in either one defeats the skip
// in setupConfig. The counts are added, so 3 base groups and 1 overlay group show as 4. Setting
// base is what tells applyStep and the preview that the YAML is only an overlay.
SetupResult fileRoadResult(const MakeRealProfileResult& overlay, const ProfileBase& base,
                           const std::string& path) {
  SetupResult result;
  SetupBase setupBase;
  setupBase.path = path;
  setupBase.overlay = overlay.yaml;
  result.base = std::move(setupBase);
  result.md5 = toMd5(overlay.md5 + base.digest);
  result.counts.groups = base.proxyGroups + overlay.counts.groups;
  result.counts.proxies = base.proxies + overlay.counts.proxies;
  result.counts.rules = base.rules + overlay.counts.rules;
  result.yaml = overlay.yaml;
  return result;
}

// The profile still loads without them; the user learns which ones it lost and why.
void reportDroppedProviders(const std::vector<std::string>& dropped) {
  std::string names;
  for (const std::string& name : dropped) names += (names.empty() ? "" : ", ") + name;
  commonPrint().log("providers left out, their file lies outside the data folder: " + names,
                    LogLevel::warning);
  if (auto* messenger = globalState().messenger)
    messenger->showNotifier(currentAppLocalizations()
                                ->providerPathRefused(QString::fromStdString(names))
                                .toStdString());
}

// A group of a custom profile that takes proxies from a profile that is gone (a signed-out
// service's, a deleted subscription) would be refused by the core in its own words: say which
// group and provider, and what to do, before the core sees it.
void requireProviderProfiles(const SetupState& state) {
  for (const ProxyGroup& group : state.proxyGroups) {
    if (!group.use) continue;
    for (const std::string& provider : *group.use) {
      if (state.profileProviders.contains(provider)) continue;
      commonPrint().log("proxy group " + group.name + " uses the missing provider " + provider,
                        LogLevel::warning);
      throw MessageException(currentAppLocalizations()
                                 ->profileProviderMissing(QString::fromStdString(group.name),
                                                          QString::fromStdString(provider))
                                 .toStdString());
    }
  }
}

// Leaves base unset, which marks the YAML as complete: applyStep writes it to the configuration
// file and the preview shows it as it is.
SetupResult wholeResult(const MakeRealProfileResult& r) {
  SetupResult result;
  result.counts = r.counts;
  result.md5 = r.md5;
  result.yaml = r.yaml;
  return result;
}

}  // namespace

// Works on a copy, so the stored settings keep the user's choice. Safe mode switches off both TUN
// and the external controller. Otherwise TUN needs the authorized state, and the controller needs
// a secret: one set to open with an empty secret comes out closed.
PatchClashConfig SetupAction::effectivePatchConfig(const PatchClashConfig& patch) const {
  PatchClashConfig p = patch;
  if (safeMode()) {
    p.tun.enable = false;
    p.externalController = ExternalControllerStatus::close;
    return p;
  }
  p.tun.enable =
      patch.tun.enable && read(authorizedTunEnableProvider) == TunAuthorizationState::authorized;
  if (patch.secret.empty()) p.externalController = ExternalControllerStatus::close;
  return p;
}

async::Future<InjectedProviders> SetupAction::resolveInjectedProviders(
    SetupState state, std::vector<ProxyGroup> groups, std::vector<Rule> rules, bool builtInClient) {
  // First collects the names that groups and rules really refer to, as sets, so a provider used by
  // five groups is defined once. Providers that nobody refers to are left out below and, for rule
  // providers, not prepared either.
  std::set<std::string> providerNames;
  for (const auto& g : groups) {
    if (g.use) providerNames.insert(g.use->begin(), g.use->end());
  }
  std::set<std::string> ruleSets;
  for (const auto& r : rules) {
    for (auto& name : ruleRuleSets(r)) ruleSets.insert(std::move(name));
  }
  // Rule sets named in the overrides are looked up only for the client road; on the other roads
  // they do not cause an injection here.
  if (builtInClient) {
    for (auto& name : overridesRuleSets(state.overrides)) ruleSets.insert(std::move(name));
  }
  InjectedProviders injected;
  if (providerNames.empty() && ruleSets.empty()) co_return injected;

  const AppPath& paths = ports().appPaths();
  for (const auto& [name, profileId] : state.profileProviders) {
    if (!providerNames.contains(name)) continue;
    Json definition = Json::object();
    definition["type"] = "file";
    definition["path"] = paths.getProfilePath(std::to_string(profileId)).string();
    // Copied after type and path are set, so an override option with the same key replaces the
    // default.
    if (const auto* options = state.overrides.proxyProviders.find(name)) {
      for (const auto& [key, value] : options->definition().items()) definition[key] = value;
    }
    injected.proxies[name] = std::move(definition);
  }
  // One after another, in list order: preparing may compile a rule set in the core.
  for (const auto& provider : state.clashProviders) {
    if (!ruleSets.contains(provider.label)) continue;
    // The prepared copy is used from here on, for label, definition and path, because preparing
    // may return a provider that differs from the stored one.
    ClashProvider prepared = co_await ports().neighbours.prepareRuleProvider(provider);
    injected.rules[prepared.label] = prepared.definition(prepared.corePath(paths).string());
  }
  co_return injected;
}

async::Future<SetupResult> SetupAction::getProfile(PatchClashConfig patch, SetupState state) {
  // Without a profile the result is empty: no base, no YAML and an empty digest. setupConfig
  // treats it like any other built result.
  if (!state.profileId) co_return SetupResult{};
  const int64_t id = *state.profileId;

  // A custom profile takes the client road even if it also has a script. The script road needs
  // non-empty script text; a missing or empty script falls back to the plain file.
  Road road = Road::file;
  std::optional<std::string> script;
  if (state.profileType == ProfileType::custom) {
    road = Road::client;
  } else if (state.extendType == ExtendType::script && state.script) {
    auto reading = ports().data.scriptContent(*state.script);
    script = co_await reading;
    if (script && !script->empty()) road = Road::script;
  }

  MakeRealProfileState input;
  const AppPath& paths = ports().appPaths();
  input.profilesPath = paths.profilesPath().string();
  input.profileId = id;
  input.homePath = paths.homeDirPath().string();
  input.providersPath = paths.getProvidersDirPath(std::to_string(id)).string();
  ProfileBase base;
  std::string basePath;
  if (road == Road::file) {
    // The core parses the file and returns a base with its path. Only base.config enters the
    // overlay build, and withBase marks the input as partial; the base's digest, counts and MATCH
    // rules are used further down.
    auto answer = co_await core().getProfileBase(id);
    base = std::move(answer.first);
    basePath = std::move(answer.second);
    input.rawConfig = jsonToYaml(base.config);
    input.withBase = true;
  } else if (road == Road::script) {
    const Json parsed = co_await core().getConfig(id);
    // The script gets the core's parse of the profile, not the file's text, and what it returns
    // replaces the raw configuration entirely.
    auto evaluating = ports().data.evaluateScript(*script, scriptInput(parsed));
    const Json returned = co_await evaluating;
    input.rawConfig = scriptOutput(returned);
  } else {
    // Checked before anything is built, so a missing provider ends the build with a message naming
    // the group and the provider.
    requireProviderProfiles(state);
    input.rawConfig = clientRawConfig(ports().data.appProxiesPayload(state));
    input.proxyGroups = state.proxyGroups;
    input.rules = state.rules;
    input.builtInClient = true;
  }

  const NetworkProps network = read(networkSettingProvider);
  input.realPatchConfig = std::move(patch);
  input.overrides = state.overrides;
  input.bypassPrivateRoute = network.bypassPrivateRoute;
  input.appendSystemDns = network.appendSystemDns;
  input.authentication = network.authentication.credentials();
  input.keepEmptyDnsOverrides = road != Road::client;
  input.addedRules = state.addedRules;
  input.defaultUA = globalState().defaultUa;
  // Only the client road has filled groups and rules by now. On the other roads both are empty and
  // the last argument is false, so the call returns without preparing anything.
  auto resolving =
      resolveInjectedProviders(state, input.proxyGroups, input.rules, road == Road::client);
  auto injected = co_await resolving;
  input.injectedProxyProviders = std::move(injected.proxies);
  input.injectedRuleProviders = std::move(injected.rules);
  // On the file road the raw configuration is partial, so the target falls back to the base's own
  // MATCH rules when the state gives none: with "MATCH,A" followed by "MATCH,B" it becomes B. The
  // other roads pass the state's target on unchanged.
  if (road == Road::file) {
    input.matchTarget = effectiveMatchTarget(state.matchTarget);
    if (!input.matchTarget) input.matchTarget = lastMatchTarget(base.matchRules);
  } else {
    input.matchTarget = state.matchTarget;
  }
  input.safeMode = safeMode();

  auto making = makeRealProfileTask(std::move(input));
  const MakeRealProfileResult made = co_await making;
  // Dropped providers are a warning and not an error; the result is returned all the same.
  if (!made.droppedProviders.empty()) reportDroppedProviders(made.droppedProviders);
  if (road == Road::file) co_return fileRoadResult(made, base, basePath);
  co_return wholeResult(made);
}

// Builds without applying: neither the recorded digest nor lastInputs_ changes, so a preview does
// not affect whether the next set-up is skipped.
async::Future<std::string> SetupAction::getProfileWithId(int64_t profileId) {
  std::exception_ptr failure;
  std::string text;
  try {
    SetupState state = co_await ports().data.setupState(profileId);
    // The patch as stored, not the effective one: the preview shows what the user set.
    auto building = getProfile(read(patchClashConfigProvider), std::move(state));
    SetupResult result = co_await building;
    // On the file road the core must join base and overlay to get the full text; on the other
    // roads the YAML is already whole.
    if (result.base) {
      text = co_await core().buildProfile(*result.base);
    } else {
      text = result.yaml;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (auto* messenger = globalState().messenger)
      messenger->showErrorNotifier(userFacingError(failure));
    co_return std::string();
  }
  co_return text;
}

}  // namespace tw
