#include "models/clash/clash_config.h"

namespace tw {

namespace {
std::vector<std::string> namesOf(const Json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return {};
  if (!it->is_object()) detail::throwTypeError(*it, "a map");
  std::vector<std::string> out;
  for (auto e = it->begin(); e != it->end(); ++e) out.push_back(e.key());
  return out;
}
}  // namespace

ClashConfig ClashConfig::fromJson(const Json& json) {
  if (!json.is_object()) detail::throwTypeError(json, "a map");
  ClashConfig c;
  if (auto it = json.find("proxy-groups"); it != json.end() && !it->is_null())
    c.proxyGroups = readValue<std::vector<ProxyGroup>>(*it);
  if (auto it = json.find("rules"); it != json.end() && !it->is_null()) {
    for (const auto& line : readValue<std::vector<std::string>>(*it))
      c.rules.push_back(Rule::parse(line));
  }
  if (auto it = json.find("proxies"); it != json.end() && !it->is_null())
    c.proxies = readValue<std::vector<Proxy>>(*it);
  c.proxyProviders = namesOf(json, "proxy-providers");
  c.ruleProviders = namesOf(json, "rule-providers");
  c.subRules = namesOf(json, "sub-rules");
  return c;
}

}  // namespace tw
