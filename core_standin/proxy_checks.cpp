#include "proxy_checks.h"

#include <algorithm>
#include <set>

#include "loose_scalars.h"
#include "proxy_types.h"
#include "text_util.h"

namespace standin {
namespace {

using Json = nlohmann::ordered_json;

const std::set<std::string> kShadowsocksCiphers = {"aes-128-gcm",
                                                   "aes-192-gcm",
                                                   "aes-256-gcm",
                                                   "aes-128-cfb",
                                                   "aes-192-cfb",
                                                   "aes-256-cfb",
                                                   "aes-128-ctr",
                                                   "aes-192-ctr",
                                                   "aes-256-ctr",
                                                   "rc4-md5",
                                                   "chacha20-ietf",
                                                   "xchacha20",
                                                   "chacha20-ietf-poly1305",
                                                   "xchacha20-ietf-poly1305",
                                                   "2022-blake3-aes-128-gcm",
                                                   "2022-blake3-aes-256-gcm",
                                                   "2022-blake3-chacha20-poly1305",
                                                   "none"};

std::string textAt(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

int portOf(const Json& definition) {
  const auto it = definition.find("port");
  if (it == definition.end()) return 0;
  const auto port = looseInt(*it);
  return port && *port > 0 && *port <= 65535 ? static_cast<int>(*port) : 0;
}

std::string proxyProblem(const Json& definition) {
  if (!definition.is_object()) return "a proxy definition must be a map";
  const std::string name = textAt(definition, "name");
  if (name.empty()) return "the proxy has no name";
  const std::string written = textAt(definition, "type");
  const std::string type = lowerAscii(written);
  if (!isKnownProxyType(type)) return name + ": unsupported proxy type \"" + written + "\"";
  // Every key the type needs must be there; the outbound need not be reachable.
  for (const std::string& key : keysTheDecoderNeeds(type)) {
    const auto it = definition.find(key);
    if (it == definition.end() || it->is_null() ||
        (it->is_string() && it->get_ref<const std::string&>().empty()))
      return name + ": missing " + key;
    if (key == "port" && portOf(definition) == 0) return name + ": missing or invalid port";
    if (!it->is_primitive()) return name + ": " + key + " must be a single value";
  }
  if (type == "ss" && !kShadowsocksCiphers.count(lowerAscii(textAt(definition, "cipher"))))
    return name + ": unsupported cipher \"" + textAt(definition, "cipher") + "\"";
  // Numbers and switches may be written as texts, as the core's decoder reads them.
  for (const char* key : {"alterId", "port", "up-speed", "down-speed"}) {
    const auto it = definition.find(key);
    if (it != definition.end() && !it->is_null() && !looseInt(*it))
      return name + ": " + key + " must be a number, not " + it->dump();
  }
  for (const char* key : {"udp", "tfo", "mptcp", "skip-cert-verify", "tls"}) {
    const auto it = definition.find(key);
    if (it != definition.end() && !it->is_null() && !looseBool(*it))
      return name + ": " + key + " must be a boolean, not " + it->dump();
  }
  return {};
}

std::optional<NamePattern> compileFilter(const std::string& filter) {
  return NamePattern::compile(filter);
}

std::string filterProblem(const std::string& filter) {
  std::string error;
  if (NamePattern::compile(filter, &error)) return {};
  return "invalid regular expression: " + error;
}

}  // namespace standin
