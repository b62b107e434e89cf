/*
 * Turns profile files into ordered JSON maps and reshapes them for the methods that call in. Bytes
 * pass through readWhole, then parseConfigText, which admits only a map, so the merge and the
 * summaries can look keys up directly. An unreadable file or bad YAML leaves as a ConfigError that
 * names its origin. No state is kept between calls.
 */
#include "config_loader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "md5_hex.h"
#include "text_util.h"
#include "yaml_read.h"

namespace standin {
namespace {

using Json = nlohmann::ordered_json;

bool isMatchLine(const Json& line) {
  if (!line.is_string()) return false;
  // With no comma, find gives npos and substr keeps the whole line; "match, DIRECT" yields
  // "MATCH".
  const std::string kind =
      upperAscii(trimAscii(line.get<std::string>().substr(0, line.get<std::string>().find(','))));
  return kind == "MATCH" || kind == "FINAL";
}

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ConfigError("cannot read " + path + ": " + std::strerror(errno));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

Json parseConfigText(const std::string& text, const std::string& origin) {
  Json config;
  try {
    config = readYaml(text);
  } catch (const std::exception& e) {
    throw ConfigError(origin + " is not valid YAML: " + e.what());
  }
  if (config.is_null()) throw ConfigError(origin + " is empty");
  if (!config.is_object()) throw ConfigError(origin + " is not a configuration map");
  return config;
}

Json readConfigFile(const std::string& path) { return parseConfigText(readWhole(path), path); }

Json readRunningConfigFile(const std::string& path) {
  const std::string text = readWhole(path);
  // Whitespace alone counts as empty here; the check comes first because parseConfigText refuses a
  // document that parses to null.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return Json::object();
  return parseConfigText(text, path);
}

Json mergeOverlay(Json base, const Json& overlay) {
  if (!overlay.is_object()) return base;
  for (const auto& [key, value] : overlay.items()) {
    // If the base's entry is missing or no map, the provider key falls to the plain replacement
    // below.
    if ((key == "proxy-providers" || key == "rule-providers") && value.is_object() &&
        base.contains(key) && base[key].is_object()) {
      for (const auto& [name, definition] : value.items()) base[key][name] = definition;
    } else if (key == "rules" && value.is_array()) {
      // Overlay [A, "MATCH,X"] over base [B, "MATCH,Y"] gives [A, B, "MATCH,X"]; an overlay of [A]
      // alone gives [A, B, "MATCH,Y"]. Of several overlay MATCH lines the last one wins.
      Json merged = Json::array();
      Json match;
      for (const auto& line : value) {
        if (isMatchLine(line))
          match = line;
        else
          merged.push_back(line);
      }
      if (base.contains("rules") && base["rules"].is_array())
        for (auto& line : base["rules"])
          if (match.is_null() || !isMatchLine(line)) merged.push_back(std::move(line));
      if (!match.is_null()) merged.push_back(match);
      base["rules"] = std::move(merged);
    } else {
      base[key] = value;
    }
  }
  return base;
}

std::string fileDigest(const std::string& path) { return md5Hex(readWhole(path)); }

Json profileBaseOf(const Json& config, const std::string& digest) {
  auto sizeOf = [&](const char* key) -> std::int64_t {
    const auto it = config.find(key);
    // A missing key or a value that is no list counts as 0.
    return it != config.end() && it->is_array() ? static_cast<std::int64_t>(it->size()) : 0;
  };
  Json base = Json::object();
  Json trimmed = Json::object();
  for (const auto& [key, value] : config.items())
    if (key != "rules") trimmed[key] = value;
  Json matchRules = Json::array();
  if (const auto rules = config.find("rules"); rules != config.end() && rules->is_array())
    for (const auto& line : *rules)
      if (isMatchLine(line)) matchRules.push_back(line);
  base["config"] = std::move(trimmed);
  base["digest"] = digest;
  base["match-rules"] = std::move(matchRules);
  base["proxies"] = sizeOf("proxies");
  base["proxy-groups"] = sizeOf("proxy-groups");
  base["rules"] = sizeOf("rules");
  return base;
}

Json reportedConfig(Json config) {
  if (config.contains("rules")) {
    // Moved out before the erase, which would destroy it; an existing "rule" entry is overwritten.
    Json rules = std::move(config["rules"]);
    config.erase("rules");
    config["rule"] = std::move(rules);
  }
  return config;
}

}  // namespace standin
