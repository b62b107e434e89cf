// Configuration methods: checking, reading and merging profiles, and loading the running config.

#include <filesystem>

#include "config_loader.h"
#include "core_state.h"
#include "mixed_port.h"
#include "provider_files.h"
#include "provider_updates.h"
#include "running_state.h"
#include "yaml_write.h"

namespace standin {
namespace {

// Throws rather than returning an empty path, so handlers can use the result unchecked; `method`
// only names the call in the message.
std::string pathArgument(const Json& args, const char* method) {
  if (!args.is_string() || args.get<std::string>().empty())
    throw MethodError("invalid_arguments", std::string(method) + " needs a file path");
  return args.get<std::string>();
}

// Copies the path under the lock, so the file reading and building that follow run without holding
// state.mutex.
std::string homeOf(CoreState& state) {
  std::lock_guard lock(state.mutex);
  return state.homeDir;
}

// For handlers whose result is data: a bad file becomes a failed call, where validateConfig and
// setupConfig return the ConfigError's text as their result.
Json readOrFail(const std::string& path) {
  try {
    return readConfigFile(path);
  } catch (const ConfigError& e) {
    throw MethodError("config_invalid", e.what());
  }
}

// An empty string means the profile loads; a ConfigError from reading or building is the answer
// itself, while a missing path argument still fails the call. The built configuration is dropped,
// so the running one stays as it was.
Json validateConfig(const Json& args, CoreState& state) {
  const std::string path = pathArgument(args, "validateConfig");
  try {
    buildWithProviders(readConfigFile(path), homeOf(state));
  } catch (const ConfigError& e) {
    return e.what();
  }
  return "";
}

// With a "base" object it reads that profile and lays the overlay over it, otherwise it loads
// config.yaml from the home directory. Reading, merging and building all come before the first
// write to state, so a ConfigError there leaves the previous configuration in place and comes back
// as text.
Json setupConfig(const Json& args, CoreState& state) {
  if (!args.is_object()) throw MethodError("invalid_arguments", "setupConfig needs an object");
  const std::string home = homeOf(state);
  Json config;
  try {
    if (const auto base = args.find("base"); base != args.end() && base->is_object()) {
      const std::string path = base->value("path", "");
      if (path.empty()) return "the set-up names no profile file";
      config = readConfigFile(path);
      const std::string overlay = base->value("overlay", "");
      if (!overlay.empty() && overlay.find_first_not_of(" \t\r\n") != std::string::npos)
        config = mergeOverlay(std::move(config), parseConfigText(overlay, "the overlay"));
    } else {
      config = readRunningConfigFile((std::filesystem::path(home) / "config.yaml").string());
    }
    RunningConfig running = buildWithProviders(std::move(config), home);
    {
      // The lock ends with this block, before installRunning is handed the same state; an absent
      // or empty test-url keeps the current one.
      std::lock_guard lock(state.mutex);
      const std::string url = args.value("test-url", "");
      if (!url.empty()) state.defaultTestUrl = url;
    }
    const std::string error =
        installRunning(state, std::move(running), args.value("selected-map", Json::object()));
    fetchMissingProviders(state);
    return error;
  } catch (const ConfigError& e) {
    return e.what();
  }
}

// The live settings: they change the running configuration in place.
Json updateConfig(const Json& args, CoreState& state) {
  if (!args.is_object()) throw MethodError("invalid_arguments", "updateConfig needs an object");
  // Checked before anything is written, so a refused mode changes no other setting either. The
  // match is exact: "Rule" is refused, while a null mode is skipped.
  if (const auto mode = args.find("mode"); mode != args.end() && !mode->is_null()) {
    const std::string m = mode->is_string() ? mode->get<std::string>() : std::string();
    if (m != "rule" && m != "global" && m != "direct") return "unsupported mode \"" + m + "\"";
  }
  bool watching;
  Json stamp;
  {
    std::lock_guard lock(state.mutex);
    Json& config = state.running.config();
    const std::string before = state.running.mode();
    for (const auto& [key, value] : args.items()) {
      if (value.is_null()) continue;
      // An empty login list leaves the profile's own in place, as the overlay does.
      if (key == "authentication" && value.is_array() && value.empty()) continue;
      config[key] = value;
    }
    // Only a real change of mode moves the version: rule to global takes 1 to 2, setting rule
    // again leaves it.
    if (state.running.mode() != before) ++state.routeVersion;
    watching = state.watchingRoutes && state.running.mode() != before;
    // Taken under the lock after the version moved, so the event pushed later describes the state
    // as this call left it.
    stamp = routeStamp(state);
  }
  writeRunningFile(state);
  const std::string error = syncListener(state);
  if (watching) state.push("routeChanged", stamp);
  return error;
}

Json getConfig(const Json& args, CoreState&) {
  return reportedConfig(readOrFail(pathArgument(args, "getConfig")));
}

Json getProfileBase(const Json& args, CoreState&) {
  const std::string path = pathArgument(args, "getProfileBase");
  const Json config = readOrFail(path);
  try {
    // The digest covers the file's bytes, not the parsed map, so an edited comment changes it;
    // fileDigest throws ConfigError itself, hence the second conversion.
    return profileBaseOf(config, fileDigest(path));
  } catch (const ConfigError& e) {
    throw MethodError("config_invalid", e.what());
  }
}

Json getProfileOutbounds(const Json& args, CoreState&) {
  const Json config = readOrFail(pathArgument(args, "getProfileOutbounds"));
  Json out = Json::object();
  // Keys the profile lacks are left out of the answer instead of appearing empty.
  for (const char* key : {"proxies", "proxy-groups", "proxy-providers", "rule-providers"})
    if (const auto it = config.find(key); it != config.end()) out[key] = *it;
  return out;
}

Json buildProfile(const Json& args, CoreState& state) {
  if (!args.is_object() || !args.contains("path") || !args["path"].is_string())
    throw MethodError("invalid_arguments", "buildProfile needs a \"path\"");
  Json config = readOrFail(args["path"].get<std::string>());
  const std::string overlay = args.value("overlay", "");
  try {
    if (!overlay.empty() && overlay.find_first_not_of(" \t\r\n") != std::string::npos)
      config = mergeOverlay(std::move(config), parseConfigText(overlay, "the overlay"));
  } catch (const ConfigError& e) {
    throw MethodError("config_invalid", e.what());
  }
  const std::string spill =
      state.writeSpill ? state.writeSpill("profile", writeYaml(config)) : std::string();
  // Empty covers both an unset writeSpill and a failed write. The answer is the file's path, not
  // the configuration.
  if (spill.empty())
    throw MethodError("spill_error", "TarnwickCore could not write the built profile");
  return spill;
}

// A ConfigError from reading yields an empty list, while a missing path still fails the call.
Json convertProxies(const Json& args, CoreState&) {
  const std::string path = pathArgument(args, "convertProxies");
  try {
    return Json(readProxyFile(path));
  } catch (const ConfigError&) {
    return Json::array();
  }
}

}  // namespace

void registerConfigMethods(MethodTable& table) {
  table.add("validateConfig", validateConfig);
  table.add("setupConfig", setupConfig);
  table.add("updateConfig", updateConfig);
  table.add("getConfig", getConfig);
  table.add("getProfileBase", getProfileBase);
  table.add("getProfileOutbounds", getProfileOutbounds);
  table.add("buildProfile", buildProfile);
  table.add("convertProxies", convertProxies);
  table.add("decryptConfig", [](const Json&, CoreState&) -> Json {
    throw MethodError("decrypt_failed", "TarnwickCore cannot decrypt age-encrypted profiles");
  });
  // Nothing is cached per profile, so there is nothing to drop.
  table.add("clearEffect", [](const Json&, CoreState&) { return Json(""); });
}

}  // namespace standin
