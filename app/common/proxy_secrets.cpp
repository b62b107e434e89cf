/*
 * Gathers the secret values of a configuration into one flat list. proxySecrets picks the places
 * to look, collect walks them to any depth, and credentialKey decides by key name what is taken;
 * provider addresses go through urlSecrets instead. Repeated values are kept, so the list is not a
 * set.
 */
#include "common/proxy_secrets.h"

#include <array>

#include "base/secret_mask.h"
#include "yaml/yaml_json.h"
#include "yaml/yaml_reader.h"

namespace tw {

namespace {

// The keys whose values let someone use the proxy: its password and the fields that stand for
// one (a user id, a key, a token), also inside transport, obfuscation and plug-in options and
// a WireGuard proxy's peers.
bool credentialKey(const std::string& key) {
  // Keys are compared whole, so "obfs-password" needs its own entry beside "password". The array
  // size has to grow with each key added.
  static constexpr std::array<std::string_view, 14> kKeys = {"password",
                                                             "uuid",
                                                             "psk",
                                                             "key",
                                                             "private-key",
                                                             "pre-shared-key",
                                                             "auth-str",
                                                             "auth",
                                                             "token",
                                                             "obfs-password",
                                                             "seed",
                                                             "secret",
                                                             "private-key-passphrase",
                                                             "passphrase"};
  for (std::string_view k : kKeys)
    if (key == k) return true;
  return false;
}

// For {"name": "a", "plugin-opts": {"password": "x"}} this adds only "x": the name is passed over,
// and the walk goes down into plugin-opts.
void collect(const Json& value, std::vector<std::string>& out) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (credentialKey(it.key())) {
        if (it.value().is_string()) {
          out.push_back(it.value().get<std::string>());
        } else if (it.value().is_number()) {
          // A password made of digits, such as 12345, can arrive as a number; dump() turns it into
          // the text "12345".
          out.push_back(it.value().dump());
        }
        continue;
      }
      collect(it.value(), out);
    }
  } else if (value.is_array()) {
    for (const Json& item : value) collect(item, out);
  }
}

}  // namespace

std::vector<std::string> proxySecrets(const Json& config) {
  std::vector<std::string> out;
  if (!config.is_object()) return out;
  if (const auto proxies = config.find("proxies"); proxies != config.end()) collect(*proxies, out);
  if (const auto providers = config.find("proxy-providers");
      providers != config.end() && providers->is_object()) {
    for (const Json& provider : *providers) {
      if (!provider.is_object()) continue;
      if (const auto url = provider.find("url"); url != provider.end() && url->is_string())
        for (auto& part : urlSecrets(url->get<std::string>())) out.push_back(std::move(part));
      if (const auto inline_ = provider.find("payload"); inline_ != provider.end())
        collect(*inline_, out);
    }
  }
  // An empty string occurs at every position of a text, so it cannot serve as something to mask.
  std::erase_if(out, [](const std::string& s) { return s.empty(); });
  return out;
}

std::vector<std::string> proxySecretsOfYaml(std::string_view text) {
  try {
    return proxySecrets(yamlToJson(loadYaml(text)));
  } catch (const std::exception&) {
    // An empty result therefore means either that no secrets were found or that the text could not
    // be read.
    return {};
  }
}

}  // namespace tw
