#include "proxy_checks.h"

#include <algorithm>
#include <set>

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

// Type -> the text fields it cannot do without.
const std::map<std::string, std::vector<const char*>> kRequired = {
    {"ss", {"cipher", "password"}},
    {"ssr", {"cipher", "password", "obfs", "protocol"}},
    {"vmess", {"uuid"}},
    {"vless", {"uuid"}},
    {"trojan", {"password"}},
    {"hysteria2", {"password"}},
    {"hysteria", {}},
    {"tuic", {}},
    {"socks5", {}},
    {"http", {}},
    {"snell", {"psk"}},
    {"wireguard", {"private-key"}},
    {"ssh", {"username"}},
    {"anytls", {"password"}},
    {"direct", {}},
    {"reject", {}},
};

bool isUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!std::isxdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

std::string textAt(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

int portOf(const Json& definition) {
  const auto it = definition.find("port");
  if (it == definition.end()) return 0;
  if (it->is_number_integer())
    return it->get<std::int64_t>() > 0 && it->get<std::int64_t>() <= 65535
               ? static_cast<int>(it->get<std::int64_t>())
               : 0;
  if (it->is_string()) {
    const std::string text = it->get<std::string>();
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), ::isdigit))
      return 0;
    const int port = std::stoi(text);
    return port <= 65535 ? port : 0;
  }
  return 0;
}

std::string proxyProblem(const Json& definition) {
  if (!definition.is_object()) return "a proxy definition must be a map";
  const std::string name = textAt(definition, "name");
  if (name.empty()) return "the proxy has no name";
  const std::string type = lowerAscii(textAt(definition, "type"));
  const auto required = kRequired.find(type);
  if (required == kRequired.end())
    return name + ": unsupported proxy type \"" + textAt(definition, "type") + "\"";
  if (type == "direct" || type == "reject") return {};
  if (textAt(definition, "server").empty()) return name + ": missing server";
  if (portOf(definition) == 0) return name + ": missing or invalid port";
  for (const char* key : required->second)
    if (textAt(definition, key).empty()) return name + ": missing " + key;
  if (type == "ss" && !kShadowsocksCiphers.count(lowerAscii(textAt(definition, "cipher"))))
    return name + ": unsupported cipher \"" + textAt(definition, "cipher") + "\"";
  if ((type == "vmess" || type == "vless") && !isUuid(textAt(definition, "uuid")))
    return name + ": uuid is not a UUID";
  if (type == "vmess") {
    const auto alter = definition.find("alterId");
    if (alter != definition.end() && !alter->is_null() && !alter->is_number_integer())
      return name + ": alterId must be a number";
  }
  return {};
}

std::optional<std::regex> compileFilter(const std::string& filter) {
  std::string pattern = filter;
  auto flags = std::regex::ECMAScript;
  // Inline flags at the start, as profiles write them: "(?i)hk|sg".
  if (pattern.rfind("(?", 0) == 0) {
    const auto close = pattern.find(')');
    const std::string letters =
        close == std::string::npos ? std::string() : pattern.substr(2, close - 2);
    if (!letters.empty() && std::all_of(letters.begin(), letters.end(), [](char c) {
          return c == 'i' || c == 's' || c == 'm' || c == 'U';
        })) {
      if (letters.find('i') != std::string::npos) flags |= std::regex::icase;
      pattern = pattern.substr(close + 1);
    }
  }
  try {
    return std::regex(pattern, flags);
  } catch (const std::regex_error&) {
    return std::nullopt;
  }
}

std::string filterProblem(const std::string& filter) {
  if (compileFilter(filter)) return {};
  try {
    std::regex probe(filter);
  } catch (const std::regex_error& e) {
    return std::string("invalid regular expression: ") + e.what();
  }
  return "invalid regular expression";
}

}  // namespace standin
