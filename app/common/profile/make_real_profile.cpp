/*
 * Builds the YAML the core runs from a profile tree and the client's settings. The settings
 * sections are written into the tree first, then the injected providers, and then provider paths
 * are confined, so that last step sees the final provider maps. From there two roads part: with a
 * base, only the client's own sections are moved into a small overlay; otherwise the whole tree is
 * completed with groups and rules and written out. Both work by moving nodes out of the one state
 * they own, so a tree is spent once its text is made. The md5 is taken from the finished text.
 */
#include "common/profile/make_real_profile.h"

#include "base/md5.h"
#include "base/message_exception.h"
#include "common/profile/profile_rules.h"
#include "common/profile/profile_sections.h"
#include "common/profile/provider_paths.h"
#include "yaml/yaml_json.h"
#include "yaml/yaml_writer.h"
#include "platform/async/worker_pool.h"

namespace tw {
namespace {

// A section that must be a list when present; absent or null reads as empty.
YamlList takeList(YamlMap& config, std::string_view key) {
  // The list is moved out and its key stays behind with a moved-from value, so the caller has to
  // set the key again.
  YamlValue* v = config.find(key);
  if (!v || v->isNull()) return {};
  if (!v->isList())
    throw MessageException("Profile section \"" + std::string(key) + "\" must be a list");
  return std::move(*v->asList());
}

// Only counts: anything that is not a list is 0 here, and the type errors are raised elsewhere.
int64_t listSize(const YamlMap& config, std::string_view key) {
  const YamlValue* v = config.find(key);
  return v && v->isList() ? static_cast<int64_t>(v->asList()->size()) : 0;
}

void injectProviders(YamlMap& config, const std::string& key, const Json& injected) {
  // Nothing to inject returns before the type check, so a malformed section is not reported from
  // here.
  if (!injected.is_object() || injected.empty()) return;
  YamlValue* existing = config.find(key);
  if (existing && !existing->isNull() && !existing->isMap())
    throw MessageException("Profile section \"" + key + "\" must be a map");
  // The profile's providers are kept and the injected ones set over them: a profile with a and b
  // and an injected b ends with its own a and the injected b.
  YamlMap providers = existing && existing->isMap() ? std::move(*existing->asMap()) : YamlMap{};
  for (auto it = injected.begin(); it != injected.end(); ++it)
    providers.set(it.key(), jsonToYaml(it.value()));
  config.set(key, std::move(providers));
}

bool changedIn(const ConfinedProviders& confined, std::string_view section) {
  for (const auto& [key, name] : confined.changed)
    if (key == section) return true;
  return false;
}

// Moves the sections out of `config` instead of copying them, which leaves the tree unfit for
// writing afterwards.
YamlMap overlayOf(YamlMap& config, const MakeRealProfileState& state,
                  const ConfinedProviders& confined) {
  YamlMap overlay;
  // Room for the section keys plus the two provider maps and the rules that the caller adds.
  overlay.reserve(profileSectionKeys().size() + 3);
  // In follow mode applyGeneral writes no interface name, so a value found in the tree is the
  // profile's own and the base already has it.
  const bool writesInterface = state.realPatchConfig.interfaceNameMode != InterfaceNameMode::follow;
  for (const std::string& key : profileSectionKeys()) {
    if (key == "interface-name" && !writesInterface) continue;
    YamlValue* v = config.find(key);
    if (!v) continue;
    // Keys the base already had and the client leaves alone stay out of the overlay.
    if (key == "authentication" && state.authentication.empty()) continue;
    if ((key == "sniffer" && state.overrides.snifferOverrideKeys.empty()) ||
        (key == "ntp" && state.overrides.ntpOverrideKeys.empty()))
      continue;
    overlay.set(key, std::move(*v));
  }
  const std::pair<const char*, const Json*> injected[] = {
      {"proxy-providers", &state.injectedProxyProviders},
      {"rule-providers", &state.injectedRuleProviders}};
  // A provider section goes in whole, the profile's entries included, when something was injected
  // or a path in it was changed. Otherwise the base's copy is already right.
  for (const auto& [key, definitions] : injected)
    if (YamlValue* v = config.find(key); v && (!definitions->empty() || changedIn(confined, key)))
      overlay.set(key, std::move(*v));
  return overlay;
}

}  // namespace

MakeRealProfileResult makeRealProfile(MakeRealProfileState state) {
  YamlMap* config = state.rawConfig.asMap();
  // A null document counts as an empty profile and is replaced by an empty map; a scalar or a list
  // is refused.
  if (!config) {
    if (!state.rawConfig.isNull()) throw MessageException("Profile configuration is not a map");
    state.rawConfig = YamlMap{};
    config = state.rawConfig.asMap();
  }
  applyProfileSections(*config, state);
  injectProviders(*config, "proxy-providers", state.injectedProxyProviders);
  injectProviders(*config, "rule-providers", state.injectedRuleProviders);
  // On every road: a profile from outside must not choose where the core keeps its files.
  const ConfinedProviders confined =
      confineProviderPaths(*config, {state.homePath, state.providersPath},
                           state.injectedProxyProviders, state.injectedRuleProviders);

  MakeRealProfileResult result;
  result.droppedProviders = confined.dropped;
  if (state.withBase) {
    YamlMap overlay = overlayOf(*config, state, confined);
    // The profile's own rules are not repeated here, so the count covers only the client's lines,
    // and groups and proxies stay 0. Two added rules with the target " DIRECT " give three lines,
    // the last one "MATCH,DIRECT".
    YamlList rules = buildRuleList(state.addedRules, {}, state.matchTarget);
    result.counts.rules = static_cast<int64_t>(rules.size());
    // An empty list would be a "rules" key of its own in the overlay; leaving it out keeps the
    // base's rules.
    if (!rules.empty()) overlay.set("rules", std::move(rules));
    result.yaml = writeYamlReleasing(YamlValue(std::move(overlay)));
  } else {
    // For a built-in profile the records replace whatever groups and rules the tree held; the
    // proxies still come from the tree.
    if (state.builtInClient) {
      YamlList groups;
      groups.reserve(state.proxyGroups.size());
      for (const ProxyGroup& g : state.proxyGroups) groups.push_back(jsonToYaml(g.definition()));
      config->set("proxy-groups", std::move(groups));
      YamlList lines;
      lines.reserve(state.rules.size());
      for (const Rule& r : state.rules) lines.emplace_back(r.rawValue());
      config->set("rules", buildRuleList(state.addedRules, std::move(lines), state.matchTarget));
    } else {
      YamlList lines = takeList(*config, "rules");
      // With two added rules, three profile lines of which one is MATCH, and a target set, the
      // result has 2 + 2 + 1 = 5 lines.
      config->set("rules", buildRuleList(state.addedRules, std::move(lines), state.matchTarget));
    }
    // "rules" needs no check, as both branches above have just set it to a list.
    for (const char* key : {"proxies", "proxy-groups"}) {
      const YamlValue* v = config->find(key);
      if (v && !v->isNull() && !v->isList())
        throw MessageException("Profile section \"" + std::string(key) + "\" must be a list");
    }
    // Counted before the write below, which moves away the tree `config` points into.
    result.counts = {listSize(*config, "proxy-groups"), listSize(*config, "proxies"),
                     listSize(*config, "rules")};
    result.yaml = writeYamlReleasing(std::move(state.rawConfig));
  }
  result.md5 = toMd5(result.yaml);
  return result;
}

async::Future<MakeRealProfileResult> makeRealProfileTask(MakeRealProfileState state) {
  // The pool holds the state and passes it by reference; the job moves it on, so a large tree is
  // not copied on its way to the worker.
  return async::WorkerPool::shared().run(
      [](MakeRealProfileState& s) { return makeRealProfile(std::move(s)); }, std::move(state));
}

}  // namespace tw
