// Where providers keep their files under the core's home, and reading the proxies they hold.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "running_config.h"

namespace standin {

// A relative path counts from the home dir; an HTTP provider without one gets a file of its own.
std::string providerFilePath(const std::string& homeDir, const ProviderEntry& provider);

// providerFilePath when it lies inside the home dir once ".." and symlinks are resolved, as the
// real core insists; else ConfigError "path is not subpath of home directory: <path>".
std::string confinedProviderFilePath(const std::string& homeDir, const ProviderEntry& provider);

// The proxies of a provider file: a YAML map with "proxies", or share links. Throws ConfigError.
std::vector<nlohmann::ordered_json> readProxyFile(const std::string& path);

// The proxies of every proxy provider of `config` whose file exists (inline ones from "payload").
// Unreadable files are skipped with a line on stderr: the provider then holds nothing.
std::map<std::string, std::vector<nlohmann::ordered_json>> loadProviderProxies(
    const nlohmann::ordered_json& config, const std::string& homeDir);

// Builds the running configuration of `config` with its providers' proxies. A provider whose
// file would lie outside the home dir fails the whole configuration with ConfigError.
RunningConfig buildWithProviders(nlohmann::ordered_json config, const std::string& homeDir);

}  // namespace standin
