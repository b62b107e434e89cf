// Reading profile files with the core's own YAML reader, and laying the client's overlay over them.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "running_config.h"

namespace standin {

// The file's first document as JSON; ConfigError when it cannot be read, does not parse or is no
// map.
nlohmann::ordered_json readConfigFile(const std::string& path);
// The file the client writes when it runs no profile may be empty: every setting at its default.
nlohmann::ordered_json readRunningConfigFile(const std::string& path);
// The same for YAML text already in memory; `origin` names it in errors.
nlohmann::ordered_json parseConfigText(const std::string& text, const std::string& origin);

// The overlay's keys replace the base's (a key the base has keeps its place). Two keys merge
// instead: providers by name, and "rules", where the overlay's lines come first and an overlay
// MATCH line replaces the base's MATCH lines at the end.
nlohmann::ordered_json mergeOverlay(nlohmann::ordered_json base,
                                    const nlohmann::ordered_json& overlay);

// MD5 of the file's bytes as hexadecimal; ConfigError when unreadable.
std::string fileDigest(const std::string& path);

// The answer of getProfileBase: the configuration without its rules, the digest, the MATCH
// lines and the counts.
nlohmann::ordered_json profileBaseOf(const nlohmann::ordered_json& config,
                                     const std::string& digest);

// The configuration as the core reports it: the rule list under "rule".
nlohmann::ordered_json reportedConfig(nlohmann::ordered_json config);

}  // namespace standin
