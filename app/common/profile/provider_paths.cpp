/*
 * Rewrites the provider definitions of a parsed profile so that their files stay under the home
 * folder. confineProviderPaths walks both provider sections, skips the entries the client injected
 * and treats the others by type: they get a computed cache path, lose their path or are replaced
 * by an empty provider. The config is changed in place, and the returned lists tell the caller
 * which entries differ.
 */
#include "common/profile/provider_paths.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/md5.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

std::string textAt(const YamlMap& definition, std::string_view key) {
  const YamlValue* v = definition.find(key);
  const YamlTextPtr text = v ? v->asString() : YamlTextPtr();
  return text ? std::string(*text) : std::string();
}

std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Symlinks of the part that exists are followed, so a link inside the folder that points out
// counts as outside.
fs::path resolved(const fs::path& path) {
  std::error_code ec;
  fs::path out = fs::weakly_canonical(path, ec);
  return ec ? path.lexically_normal() : out;
}

bool insideFolder(const std::string& homePath, const std::string& path) {
  if (homePath.empty() || path.empty()) return false;
  // C file functions end a path at a NUL byte, so the path checked here and the one opened could
  // differ.
  if (path.find('\0') != std::string::npos) return false;
  const fs::path home = resolved(fs::path(homePath));
  fs::path target(path);
  if (target.is_relative()) target = fs::path(homePath) / target;
  // With home "/data", the path "../x" resolves to "/x", which is "../x" seen from home and so
  // outside, while "/data/a/b" gives "a/b" and is inside. Whole components are compared, so
  // "/data2/x" stays out although its text begins with "/data". The home folder itself gives "."
  // and is refused.
  const fs::path relative = resolved(target).lexically_relative(home);
  if (relative.empty() || relative == ".") return false;
  return *relative.begin() != "..";
}

// An empty provider of the same name: groups using it get no proxies, rules using it match
// nothing, and the configuration still loads.
YamlMap emptyInline(const YamlMap& definition, bool rules) {
  YamlMap out;
  out.set("type", "inline");
  if (rules) {
    const std::string behavior = textAt(definition, "behavior");
    out.set("behavior", behavior.empty() ? std::string("classical") : behavior);
  }
  out.set("payload", YamlList{});
  return out;
}

}  // namespace

std::string providerCacheFile(const ProviderPlaces& places, const std::string& section,
                              const std::string& name, const std::string& url) {
  return (fs::path(places.providersPath) / toMd5(section + "/" + name + "@" + url)).string();
}

ConfinedProviders confineProviderPaths(YamlMap& config, const ProviderPlaces& places,
                                       const Json& injectedProxies, const Json& injectedRules) {
  ConfinedProviders out;
  const std::pair<const char*, const Json*> sections[] = {{"proxy-providers", &injectedProxies},
                                                          {"rule-providers", &injectedRules}};
  for (const auto& [section, injected] : sections) {
    YamlMap* providers = config.find(section) ? config.find(section)->asMap() : nullptr;
    if (!providers) continue;
    // The names are copied first so that set() below does not replace entries under a running
    // iteration.
    std::vector<std::string> names;
    names.reserve(providers->size());
    for (const YamlEntry& entry : *providers) names.push_back(entry.key);
    for (const std::string& name : names) {
      // The client's own entries point into its own folders already.
      if (injected->is_object() && injected->contains(name)) continue;
      YamlMap* definition = providers->find(name)->asMap();
      if (!definition) continue;
      const std::string type = lowered(textAt(*definition, "type"));
      const YamlValue* pathValue = definition->find("path");
      if (type == "http") {
        const std::string place =
            providerCacheFile(places, section, name, textAt(*definition, "url"));
        if (textAt(*definition, "path") == place) continue;
        definition->set("path", place);
        out.changed.emplace_back(section, name);
      } else if (type == "inline") {
        if (definition->erase("path")) out.changed.emplace_back(section, name);
      } else if (pathValue && !insideFolder(places.homePath, textAt(*definition, "path"))) {
        // Reached for any other type, or none, when the path leaves the folder or is not text. The
        // replacement is built from definition before set() overwrites that entry, so definition
        // must not be used afterwards. The first letter tells the two sections apart.
        providers->set(name, emptyInline(*definition, section[0] == 'r'));
        out.changed.emplace_back(section, name);
        out.dropped.push_back(std::string(section) + "/" + name);
      }
    }
  }
  return out;
}

}  // namespace tw
