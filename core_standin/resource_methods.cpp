// Resource methods: providers and their updates, geo-data downloads with their events, rule sets.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "background_tasks.h"
#include "core_state.h"
#include "core_fetch.h"
#include "provider_files.h"
#include "provider_updates.h"
#include "rule_sets.h"
#include "running_state.h"
#include "text_util.h"

namespace standin {
namespace {

namespace fs = std::filesystem;

// The file's modification time in UTC. A file that cannot be examined, for instance one not yet
// downloaded, gets the epoch and so sorts as older than real downloads.
std::string fileTime(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "1970-01-01T00:00:00Z";
  // gmtime_r fills a local structure, whereas gmtime shares one between threads.
  std::tm utc{};
  ::gmtime_r(&info.st_mtime, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buffer;
}

// "upload=1; download=2; total=3; expire=4" in the core's capitalised form.
Json subscriptionInfo(const std::string& header) {
  // For example, "upload=1; download=2" becomes {"Upload": 1, "Download": 2}. Pieces without "="
  // and unknown keys are skipped, and the remaining ones are still read.
  Json info = Json::object();
  for (const auto& piece : splitText(header, ";")) {
    const auto eq = piece.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = lowerAscii(trimAscii(piece.substr(0, eq)));
    const std::string value = trimAscii(piece.substr(eq + 1));
    // Only plain digits are accepted, so an empty value, "-5" or "1.5" drops that field instead of
    // making stoll throw or cut the number short.
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos) continue;
    if (key == "upload" || key == "download" || key == "total" || key == "expire")
      info[std::string(1, static_cast<char>(key[0] - 'a' + 'A')) + key.substr(1)] =
          std::stoll(value);
  }
  return info;
}

// Caller holds state.mutex.
Json providerJson(const CoreState& state, const ProviderEntry& provider) {
  Json out = {{"name", provider.name},
              {"type", provider.kind},
              {"vehicle-type", provider.vehicle},
              {"count", provider.count}};
  // An inline provider has no file of its own, so it reports no path and takes the current time as
  // its update time.
  const std::string path =
      provider.vehicle == "Inline" ? std::string() : providerFilePath(state.homeDir, provider);
  if (!path.empty()) out["path"] = path;
  std::string updated = provider.vehicle == "Inline" ? isoNow() : fileTime(path);
  // What refreshProvider recorded takes precedence over the file's time. Without a record, such as
  // before the first refresh, the file's time stands.
  if (const auto info = state.providerInfo.find(provider.name); info != state.providerInfo.end()) {
    updated = info->second.value("update-at", updated);
    if (info->second.contains("subscription-info"))
      out["subscription-info"] = info->second["subscription-info"];
  }
  out["update-at"] = updated;
  return out;
}

// Refreshes one provider, reloads the configuration and answers with an error text that is empty
// on success. An unknown name is answered the same way; only an argument that is not a string
// throws.
void updateExternalProvider(const Json& args, CoreState& state, Reply reply) {
  if (!args.is_string())
    throw MethodError("invalid_arguments", "updateExternalProvider needs a provider name");
  const std::string name = args.get<std::string>();
  // The entry is copied, because the list it comes from may be read only under the lock and the
  // task runs after the lock is gone.
  std::optional<ProviderEntry> provider;
  {
    std::lock_guard lock(state.mutex);
    for (const auto& p : state.running.providers())
      if (p.name == name) provider = p;
  }
  if (!provider) {
    reply.result("no provider named " + name);
    return;
  }
  // Only an HTTP provider is downloaded; for the others the reload alone picks up changes. Each
  // step runs only if the one before left no error, so "loaded" is pushed only after a successful
  // reload.
  auto work = [&state, reply, provider = *provider]() {
    std::string error =
        provider.vehicle == "HTTP" ? refreshProvider(state, provider) : std::string();
    if (error.empty()) error = reloadRunning(state);
    if (error.empty()) state.push("loaded", provider.name);
    reply.result(error);
  };
  if (state.tasks)
    state.tasks->run(work);
  else
    work();
}

// Returns an empty text once the download is under way. How it ended is told only by the second
// geoUpdate event, the one with updating=false.
Json updateGeoData(const Json& args, CoreState& state) {
  static const std::map<std::string, std::string> files = {{"MMDB", "GEOIP.metadb"},
                                                           {"ASN", "ASN.mmdb"},
                                                           {"GEOIP", "GEOIP.dat"},
                                                           {"GEOSITE", "GEOSITE.dat"}};
  const std::string name = args.is_string() ? args.get<std::string>() : std::string();
  const auto file = files.find(name);
  if (file == files.end()) return "unknown geo resource \"" + name + "\"";
  std::string url, path;
  FetchRequest request;
  {
    std::lock_guard lock(state.mutex);
    // value() returns a temporary, and binding it to a const reference keeps it alive to the end
    // of the block. The keys are the lower-case names, so "MMDB" is looked up as "mmdb".
    const Json& urls = state.running.config().value("geox-url", Json::object());
    if (urls.is_object()) url = urls.value(lowerAscii(name), "");
    path = (fs::path(state.homeDir) / file->second).string();
    request = coreFetchRequest(state, url, 60000);
  }
  // Checked before the first event, so the client is not told of an update that never starts.
  if (url.empty()) return "no download address for " + name;
  // Pushed before the work is started, so it precedes the outcome even when the work runs at once
  // on this thread.
  state.push("geoUpdate", Json{{"type", name}, {"updating", true}});
  auto work = [&state, name, path, request]() {
    Json outcome = {{"type", name}, {"updating", false}};
    try {
      const FetchResponse response = fetch(request);
      // Integer division keeps the first digit: 200 and 204 give 2 and pass, 304 gives 3 and is
      // reported as an error.
      if (response.status / 100 != 2)
        throw FetchError(FetchError::Kind::protocol, "HTTP " + std::to_string(response.status));
      if (response.body.empty())
        throw FetchError(FetchError::Kind::protocol, "the download is empty");
      // The present file is compared with the download, and an identical one is left untouched and
      // marked as skipped. If the file cannot be opened the stream is in a failed state, so the
      // download is written.
      std::ifstream in(path, std::ios::binary);
      std::ostringstream old;
      old << in.rdbuf();
      if (in && old.str() == response.body)
        outcome["skipped"] = true;
      else if (!writeFileAtomically(path, response.body))
        throw FetchError(FetchError::Kind::protocol, "cannot write " + path);
    } catch (const FetchError& e) {
      outcome["error"] = std::string("updating ") + name + " failed: " + e.what();
    }
    state.push("geoUpdate", outcome);
  };
  if (state.tasks)
    state.tasks->run(work);
  else
    work();
  return "";
}

// A rule provider's cache file; names that could leave the folder are refused.
std::string ruleCachePath(CoreState& state, const std::string& name) {
  // The name becomes the last part of a path, so anything that could point elsewhere is refused. A
  // zero byte is refused because system calls would end the path there. "ads" passes and "../ads"
  // does not.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    throw MethodError("invalid_arguments",
                      "rule set name \"" + name + "\" is not a plain file name");
  // The lock is taken here, so compileRuleSet calls this before taking it for itself.
  std::lock_guard lock(state.mutex);
  return (fs::path(state.homeDir) / "providers" / "rules" / name).string();
}

// With a url the rule set is downloaded into the cache file first; without one the file already
// there is used. Bad arguments throw at once, while failures in the work come back through the
// reply.
void compileRuleSet(const Json& args, CoreState& state, Reply reply) {
  if (!args.is_object()) throw MethodError("invalid_arguments", "compileRuleSet needs an object");
  const std::string path = ruleCachePath(state, args.value("name", ""));
  const std::string url = args.value("url", "");
  FetchRequest request;
  {
    std::lock_guard lock(state.mutex);
    request = coreFetchRequest(state, url, 60000);
  }
  // The work does not capture the state; the path and request it needs were prepared under the
  // lock.
  auto work = [reply, path, url, request]() {
    try {
      if (!url.empty()) {
        const FetchResponse response = fetch(request);
        if (response.status / 100 != 2)
          throw MethodError("rule_set_fetch_failed",
                            "fetching " + url + " failed: HTTP " + std::to_string(response.status));
        if (!writeFileAtomically(path, response.body))
          throw MethodError("rule_set_invalid", "cannot write " + path);
      }
      const RuleSet set = readRuleSet(path);
      // A classical set has no compiled form, and an mrs file is already compiled. Otherwise the
      // result goes beside the source, so "ads" gets "ads.mrs".
      if (set.behavior != "classical" && set.format != "mrs")
        writeCompiledRuleSet(path + ".mrs", set);
      reply.result(Json{{"behavior", set.behavior}, {"format", set.format}});
    } catch (const FetchError& e) {
      // The work may run after the method has returned, so exceptions are turned into error
      // replies here.
      reply.error("rule_set_fetch_failed", "fetching " + url + " failed: " + e.what());
    } catch (const MethodError& e) {
      reply.error(e.code(), e.what());
    }
  };
  if (state.tasks)
    state.tasks->run(work);
  else
    work();
}

}  // namespace

// Downloads a provider's file and returns an empty text on success or the reason for the failure.
// It takes state.mutex twice, around the slow fetch, so callers must not hold it. It does not
// reload the configuration: that is left to the caller, which lets several refreshes share one
// reload.
std::string refreshProvider(CoreState& state, const ProviderEntry& provider) {
  if (provider.url.empty()) return "provider " + provider.name + " has no url to update from";
  FetchRequest request;
  std::string path;
  {
    std::lock_guard lock(state.mutex);
    request = coreFetchRequest(state, provider.url, 30000);
    // Checked again here: a symlink may have appeared since the configuration was loaded.
    try {
      path = confinedProviderFilePath(state.homeDir, provider);
    } catch (const ConfigError& e) {
      return e.what();
    }
  }
  FetchResponse response;
  try {
    response = fetch(request);
  } catch (const FetchError& e) {
    return "fetching " + provider.name + " failed: " + e.what();
  }
  if (response.status / 100 != 2)
    return "fetching " + provider.name + " failed: HTTP " + std::to_string(response.status);
  if (provider.kind == "Proxy") {
    // Never replace a working file with one that holds no proxies.
    const std::string probe = path + ".check";
    // The parser reads from a path, so the download is first written under a neighbouring name.
    // The probe is removed whether or not it parses.
    if (!writeFileAtomically(probe, response.body)) return "cannot write " + probe;
    try {
      // The result is not used; what matters is whether the call throws.
      readProxyFile(probe);
    } catch (const std::exception& e) {
      // The error_code form of remove does not throw, so a failed clean-up cannot hide the
      // parser's message.
      std::error_code ec;
      fs::remove(probe, ec);
      return provider.name + ": " + e.what();
    }
    std::error_code ec;
    fs::remove(probe, ec);
  }
  if (!writeFileAtomically(path, response.body)) return "cannot write " + path;
  std::lock_guard lock(state.mutex);
  // The record is replaced as a whole, so subscription figures from an earlier response disappear
  // if the new one has none.
  Json info = {{"update-at", isoNow()}};
  for (const auto& [name, value] : response.headers)
    if (name == "subscription-userinfo") info["subscription-info"] = subscriptionInfo(value);
  state.providerInfo[provider.name] = info;
  return {};
}

void fetchMissingProviders(CoreState& state) {
  std::vector<ProviderEntry> missing;
  {
    std::lock_guard lock(state.mutex);
    // Entries are copied under the lock, and only HTTP providers that have a url and no file yet
    // are taken.
    for (const auto& provider : state.running.providers())
      if (provider.vehicle == "HTTP" && !provider.url.empty() &&
          !fs::exists(providerFilePath(state.homeDir, provider)))
        missing.push_back(provider);
  }
  if (missing.empty()) return;
  auto work = [&state, missing]() {
    std::vector<std::string> arrived;
    // A failure is logged and the loop goes on, so one unreachable provider does not hold back the
    // others.
    for (const auto& provider : missing) {
      if (const std::string error = refreshProvider(state, provider); error.empty()) {
        arrived.push_back(provider.name);
      } else {
        std::fprintf(stderr, "TarnwickCore: %s\n", error.c_str());
        // As the real core words it: the URL as the profile spells it, credentials and all.
        state.push("log", Json{{"LogLevel", "warning"},
                               {"Payload", "[Provider] " + provider.name +
                                               " pull error: " + provider.url + ": " + error}});
      }
    }
    // One reload covers all arrivals. If it fails, no "loaded" event is pushed for any of them.
    if (arrived.empty() || !reloadRunning(state).empty()) return;
    for (const auto& name : arrived) state.push("loaded", name);
  };
  if (state.tasks)
    state.tasks->run(work);
  else
    work();
}

void registerResourceMethods(MethodTable& table) {
  table.add("getExternalProviders", [](const Json&, CoreState& state) {
    // Held over the whole loop, since providerJson requires the lock.
    std::lock_guard lock(state.mutex);
    Json out = Json::array();
    for (const auto& provider : state.running.providers())
      out.push_back(providerJson(state, provider));
    return out;
  });
  table.add("getExternalProvider", [](const Json& args, CoreState& state) {
    std::lock_guard lock(state.mutex);
    const std::string name = args.is_string() ? args.get<std::string>() : std::string();
    for (const auto& provider : state.running.providers())
      if (provider.name == name) return providerJson(state, provider);
    // An unknown name gives null. Json is spelled out because the lambda's return statements must
    // all have the same type.
    return Json(nullptr);
  });
  table.addAsync("updateExternalProvider", updateExternalProvider);
  table.add("updateGeoData", updateGeoData);
  table.addAsync("compileRuleSet", compileRuleSet);
  table.add("dumpRuleSet", [](const Json& args, CoreState&) {
    if (!args.is_string()) throw MethodError("invalid_arguments", "dumpRuleSet needs a file path");
    return Json(dumpCompiledRuleSet(args.get<std::string>()));
  });
}

}  // namespace standin
