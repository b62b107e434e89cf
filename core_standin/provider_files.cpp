#include "provider_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config_loader.h"
#include "share_links.h"
#include "text_util.h"

namespace standin {

using Json = nlohmann::ordered_json;

std::string providerFilePath(const std::string& homeDir, const ProviderEntry& provider) {
  namespace fs = std::filesystem;
  if (provider.path.empty())
    return (fs::path(homeDir) / (provider.kind == "Proxy" ? "proxies" : "rules") /
            (provider.name + ".yaml"))
        .string();
  const fs::path path(provider.path);
  return path.is_absolute() ? path.string()
                            : (fs::path(homeDir) / path).lexically_normal().string();
}

std::string confinedProviderFilePath(const std::string& homeDir, const ProviderEntry& provider) {
  namespace fs = std::filesystem;
  const std::string path = providerFilePath(homeDir, provider);
  auto resolved = [](const fs::path& p) {
    std::error_code ec;
    fs::path out = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : out;
  };
  const fs::path relative = resolved(path).lexically_relative(resolved(homeDir));
  if (homeDir.empty() || path.find('\0') != std::string::npos || relative.empty() ||
      relative == "." || *relative.begin() == "..")
    throw ConfigError("provider " + provider.name +
                      ": path is not subpath of home directory: " + provider.path);
  return path;
}

std::vector<Json> readProxyFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ConfigError("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  try {
    const Json config = parseConfigText(text, path);
    if (const auto proxies = config.find("proxies"); proxies != config.end() && proxies->is_array())
      return std::vector<Json>(proxies->begin(), proxies->end());
  } catch (const ConfigError&) {
    // Not YAML with proxies: maybe a list of links.
  }
  auto links = decodeShareLinks(text);
  if (links.empty()) throw ConfigError(path + " holds no proxies");
  return links;
}

std::map<std::string, std::vector<Json>> loadProviderProxies(const Json& config,
                                                             const std::string& homeDir) {
  std::map<std::string, std::vector<Json>> out;
  const auto providers = config.find("proxy-providers");
  if (providers == config.end() || !providers->is_object()) return out;
  for (const auto& [name, definition] : providers->items()) {
    if (!definition.is_object()) continue;
    const auto typeAt = definition.find("type");
    const std::string type =
        typeAt != definition.end() && typeAt->is_string() ? typeAt->get<std::string>() : "";
    if (type == "inline") {
      if (const auto payload = definition.find("payload");
          payload != definition.end() && payload->is_array())
        out[name] = std::vector<Json>(payload->begin(), payload->end());
      continue;
    }
    ProviderEntry entry;
    entry.name = name;
    entry.kind = "Proxy";
    if (const auto path = definition.find("path"); path != definition.end() && path->is_string())
      entry.path = path->get<std::string>();
    const std::string path = confinedProviderFilePath(homeDir, entry);
    if (!std::filesystem::exists(path)) continue;
    try {
      out[name] = readProxyFile(path);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "TarnwickCore: provider %s skipped: %s\n", name.c_str(), e.what());
    }
  }
  return out;
}

RunningConfig buildWithProviders(Json config, const std::string& homeDir) {
  auto held = loadProviderProxies(config, homeDir);
  RunningConfig running = RunningConfig::build(std::move(config), held);
  // Before anything is fetched: a download lands where the path points.
  for (const auto& provider : running.providers())
    if (provider.vehicle != "Inline") confinedProviderFilePath(homeDir, provider);
  for (auto& provider : running.providers())
    if (provider.kind == "Proxy" && held.count(provider.name)) provider.updatedAt = isoNow();
  return running;
}

}  // namespace standin
