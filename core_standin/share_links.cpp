/*
 * Converts between proxy definitions and share links. Decoding takes a whole text, plain or in
 * base64, cuts it at white space, sends each piece to the decoder for its scheme and drops what
 * cannot be read or fails the proxy check. Most schemes first pass through one URL splitter; ss
 * and vmess handle their base64 bodies themselves. Encoding goes the other way for one definition
 * and gives an empty string when the definition has a problem or its type has no link form.
 */
#include "share_links.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "proxy_checks.h"
#include "text_util.h"

namespace standin {
namespace {

using Json = nlohmann::ordered_json;

// The parts of a link after splitLink. `user` stays encoded because each scheme reads it in its
// own way: as a percent-encoded secret, or as base64.
struct Link {
  std::string scheme;
  std::string user;  // the part before '@', still encoded
  std::string host;
  int port = 0;
  std::string path;
  std::map<std::string, std::string> query;  // decoded
  std::string name;                          // the fragment, decoded
};

// Five digits at most keep stoi within int; the range test then refuses 0 and values such as
// 70000.
std::optional<int> portNumber(const std::string& text) {
  if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), ::isdigit))
    return std::nullopt;
  const int port = std::stoi(text);
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

// scheme://user@host:port/path?query#fragment; none when the authority has no host and port.
std::optional<Link> splitLink(const std::string& text) {
  Link link;
  const auto schemeEnd = text.find("://");
  if (schemeEnd == std::string::npos) return std::nullopt;
  link.scheme = lowerAscii(text.substr(0, schemeEnd));
  std::string rest = text.substr(schemeEnd + 3);
  // The parts are cut from the end towards the front: fragment, query, path, user. A "?" or "/"
  // inside the fragment, or a "/" inside a query value, is then gone before the search for that
  // character starts.
  if (const auto hash = rest.find('#'); hash != std::string::npos) {
    link.name = percentDecode(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  if (const auto question = rest.find('?'); question != std::string::npos) {
    for (const auto& pair : splitText(rest.substr(question + 1), "&")) {
      // A pair without "=" is stored with an empty value, and a repeated key keeps its last value.
      const auto eq = pair.find('=');
      link.query[percentDecode(pair.substr(0, eq), true)] =
          eq == std::string::npos ? "" : percentDecode(pair.substr(eq + 1), true);
    }
    rest = rest.substr(0, question);
  }
  if (const auto slash = rest.find('/'); slash != std::string::npos) {
    link.path = rest.substr(slash);
    rest = rest.substr(0, slash);
  }
  // The last "@" ends the user part, so an unencoded "@" inside a password stays with the
  // password.
  if (const auto at = rest.rfind('@'); at != std::string::npos) {
    link.user = rest.substr(0, at);
    rest = rest.substr(at + 1);
  }
  std::string portText;
  // An IPv6 host stands in brackets because its own colons would hide the port. In "[::1]:443" the
  // bracket closes at index 4, so the host is the 3 characters from index 1 and the port starts at
  // index 6.
  if (!rest.empty() && rest[0] == '[') {
    const auto close = rest.find(']');
    if (close == std::string::npos || close + 1 >= rest.size() || rest[close + 1] != ':')
      return std::nullopt;
    link.host = rest.substr(1, close - 1);
    portText = rest.substr(close + 2);
  } else {
    const auto colon = rest.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    link.host = rest.substr(0, colon);
    portText = rest.substr(colon + 1);
  }
  // Hysteria 2 may list several ports: "443,8443-8450"; the first one is the port.
  const std::string firstPort = portText.substr(0, portText.find_first_of(",-"));
  // For "443,8443-8450" the port is 443 and the whole text goes into the query as "ports", where
  // decodeHysteria2 picks it up. A single port adds no such entry.
  const auto port = portNumber(firstPort);
  if (link.host.empty() || !port) return std::nullopt;
  if (firstPort != portText) link.query["ports"] = portText;
  link.port = *port;
  return link;
}

// Puts back the brackets that splitLink takes off an IPv6 host, so an encoded link can be split
// again.
std::string hostText(const std::string& host) {
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

// A missing parameter and an empty one look the same to callers.
std::string param(const Link& link, const std::string& key) {
  const auto it = link.query.find(key);
  return it == link.query.end() ? std::string() : it->second;
}

bool truthy(const std::string& value) { return value == "1" || lowerAscii(value) == "true"; }

Json base(const Link& link, const char* type) {
  Json proxy = Json::object();
  proxy["name"] = link.name.empty() ? link.host + ":" + std::to_string(link.port) : link.name;
  proxy["type"] = type;
  proxy["server"] = link.host;
  proxy["port"] = link.port;
  return proxy;
}

// The transport keys shared by vmess, vless and trojan.
void addTransport(Json& proxy, const std::string& network, const std::string& path,
                  const std::string& host, const std::string& service) {
  // Plain TCP is the default transport, so it leaves no key in the definition.
  if (network.empty() || network == "tcp") return;
  proxy["network"] = network;
  if (network == "ws") {
    Json options = Json::object();
    if (!path.empty()) options["path"] = path;
    if (!host.empty()) options["headers"] = {{"Host", host}};
    proxy["ws-opts"] = options;
  } else if (network == "grpc") {
    // The path stands in when no service name is given. vmess links have no field of their own for
    // it, so decodeVmess passes its path as both arguments.
    proxy["grpc-opts"] = {{"grpc-service-name", service.empty() ? path : service}};
  } else if (network == "h2" || network == "http") {
    Json options = Json::object();
    if (!host.empty()) options["host"] = Json::array({host});
    if (!path.empty()) options["path"] = path;
    proxy["h2-opts"] = options;
  }
}

std::optional<Json> decodeShadowsocks(const std::string& text) {
  std::string body = text.substr(5);
  std::string name;
  if (const auto hash = body.find('#'); hash != std::string::npos) {
    name = percentDecode(body.substr(hash + 1));
    body = body.substr(0, hash);
  }
  std::string rebuilt;
  if (body.find('@') == std::string::npos) {
    // The old form: the whole "method:password@host:port" in base64.
    std::string encoded = body.substr(0, body.find('?'));
    // A slash may stand between the base64 and a query; it is taken off so that it is not decoded
    // with the data.
    if (!encoded.empty() && encoded.back() == '/') encoded.pop_back();
    const auto plain = base64Decode(encoded);
    if (!plain) return std::nullopt;
    rebuilt = "ss://" + *plain;
  } else {
    rebuilt = "ss://" + body;
  }
  // The name is encoded again, so a "#" or space in it survives the second split, which decodes it
  // once more.
  auto link = splitLink(rebuilt + (name.empty() ? "" : "#" + percentEncode(name)));
  if (!link) return std::nullopt;
  std::string userinfo = percentDecode(link->user);
  // The user part is either "method:password" in percent-encoding or the same in base64. A colon
  // after percent-decoding means the first; base64 text contains none, so its absence leads to the
  // second.
  if (userinfo.find(':') == std::string::npos) {
    const auto decoded = base64Decode(link->user);
    if (!decoded) return std::nullopt;
    userinfo = *decoded;
  }
  const auto colon = userinfo.find(':');
  if (colon == std::string::npos) return std::nullopt;
  Json proxy = base(*link, "ss");
  // Split at the first colon, so the password may contain colons itself.
  proxy["cipher"] = userinfo.substr(0, colon);
  proxy["password"] = userinfo.substr(colon + 1);
  proxy["udp"] = true;
  const std::string plugin = param(*link, "plugin");
  // The plugin text is a list such as "obfs-local;obfs=http;obfs-host=example.com". Its first
  // piece has no "=" and is skipped; the others become mode "http" and host "example.com".
  if (plugin.rfind("obfs-local", 0) == 0 || plugin.rfind("simple-obfs", 0) == 0) {
    Json options = Json::object();
    for (const auto& piece : splitText(plugin, ";")) {
      const auto eq = piece.find('=');
      if (eq == std::string::npos) continue;
      if (piece.substr(0, eq) == "obfs")
        options["mode"] = piece.substr(eq + 1);
      else if (piece.substr(0, eq) == "obfs-host")
        options["host"] = piece.substr(eq + 1);
    }
    proxy["plugin"] = "obfs";
    proxy["plugin-opts"] = options;
  }
  return proxy;
}

std::optional<Json> decodeVmess(const std::string& text) {
  const auto plain = base64Decode(
      text.substr(8, text.find('#') == std::string::npos ? std::string::npos : text.find('#') - 8));
  if (!plain) return std::nullopt;
  // With the last argument false, a parse failure gives a discarded value instead of an exception,
  // and the object test then refuses it.
  Json fields = Json::parse(*plain, nullptr, false);
  if (!fields.is_object()) return std::nullopt;
  // Numbers are turned into text, so "port": 443 and "port": "443" read alike. Missing and null
  // fields give an empty string.
  auto field = [&](const char* key) {
    const auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return std::string();
    return it->is_string() ? it->get<std::string>() : it->dump();
  };
  const auto port = portNumber(field("port"));
  if (field("add").empty() || !port) return std::nullopt;
  Json proxy = Json::object();
  proxy["name"] = field("ps").empty() ? field("add") + ":" + std::to_string(*port) : field("ps");
  proxy["type"] = "vmess";
  proxy["server"] = field("add");
  proxy["port"] = *port;
  proxy["uuid"] = field("id");
  const std::string alter = field("aid");
  // Text that is not all digits counts as 0. A digit string too long for int makes stoi throw, and
  // decodeShareLinks then skips the link.
  proxy["alterId"] =
      alter.empty() || !std::all_of(alter.begin(), alter.end(), ::isdigit) ? 0 : std::stoi(alter);
  proxy["cipher"] = field("scy").empty() ? "auto" : field("scy");
  proxy["udp"] = true;
  if (field("tls") == "tls") {
    proxy["tls"] = true;
    if (!field("sni").empty()) proxy["servername"] = field("sni");
  }
  addTransport(proxy, field("net"), field("path"), field("host"), field("path"));
  return proxy;
}

// The two schemes differ in the key for the secret and in where the server name goes: "servername"
// for vless, "sni" for trojan. The security parameter is read for vless only.
std::optional<Json> decodeVlessOrTrojan(const Link& link, bool vless) {
  Json proxy = base(link, vless ? "vless" : "trojan");
  // The user part is the uuid or password, and without one the link is refused.
  if (link.user.empty()) return std::nullopt;
  proxy[vless ? "uuid" : "password"] = percentDecode(link.user);
  proxy["udp"] = true;
  const std::string security = param(link, "security");
  // "peer" is read as another spelling of "sni" and counts only when "sni" is empty.
  const std::string sni = param(link, "sni").empty() ? param(link, "peer") : param(link, "sni");
  if (vless) {
    // Reality also sets "tls"; its keys go into a map of their own below.
    if (security == "tls" || security == "reality") proxy["tls"] = true;
    if (!sni.empty()) proxy["servername"] = sni;
    if (!param(link, "flow").empty()) proxy["flow"] = param(link, "flow");
    if (security == "reality")
      proxy["reality-opts"] = {{"public-key", param(link, "pbk")},
                               {"short-id", param(link, "sid")}};
  } else if (!sni.empty()) {
    proxy["sni"] = sni;
  }
  if (!param(link, "fp").empty()) proxy["client-fingerprint"] = param(link, "fp");
  if (truthy(param(link, "allowInsecure")) || truthy(param(link, "insecure")))
    proxy["skip-cert-verify"] = true;
  addTransport(proxy, param(link, "type"), param(link, "path"), param(link, "host"),
               param(link, "serviceName"));
  return proxy;
}

std::optional<Json> decodeHysteria2(const Link& link) {
  Json proxy = base(link, "hysteria2");
  // The whole user part is the password, including any colon in it.
  proxy["password"] = percentDecode(link.user);
  if (!param(link, "ports").empty()) proxy["ports"] = param(link, "ports");
  if (!param(link, "sni").empty()) proxy["sni"] = param(link, "sni");
  if (truthy(param(link, "insecure"))) proxy["skip-cert-verify"] = true;
  if (!param(link, "obfs").empty()) {
    proxy["obfs"] = param(link, "obfs");
    proxy["obfs-password"] = param(link, "obfs-password");
  }
  return proxy;
}

std::optional<Json> decodeSocksOrHttp(const Link& link) {
  const bool socks = link.scheme == "socks5" || link.scheme == "socks";
  if (!socks && !link.path.empty() && link.path != "/")
    return std::nullopt;  // a web address, not a proxy
  Json proxy = base(link, socks ? "socks5" : "http");
  if (!link.user.empty()) {
    std::string userinfo = percentDecode(link.user);
    // A user part without a colon may be base64 of "user:password". The decoded text is used only
    // if it has a colon; otherwise the part is a plain user name, so a name that happens to be
    // valid base64 is usually kept as it is.
    if (userinfo.find(':') == std::string::npos)
      if (const auto decoded = base64Decode(link.user);
          decoded && decoded->find(':') != std::string::npos)
        userinfo = *decoded;
    const auto colon = userinfo.find(':');
    proxy["username"] = userinfo.substr(0, colon);
    // Without a colon the password is stored as empty text, not left out.
    proxy["password"] = colon == std::string::npos ? std::string() : userinfo.substr(colon + 1);
  }
  if (socks) proxy["udp"] = true;
  // An https link becomes type "http" with "tls" set; encodeShareLink turns that pair back into
  // https.
  if (link.scheme == "https") proxy["tls"] = true;
  return proxy;
}

std::optional<Json> decodeOne(const std::string& text) {
  const std::string scheme = lowerAscii(text.substr(0, text.find("://")));
  // These two are handled before splitLink because their body may be a single base64 text, in
  // which no host and port can be found.
  if (scheme == "ss") return decodeShadowsocks(text);
  if (scheme == "vmess") return decodeVmess(text);
  const auto link = splitLink(text);
  if (!link) return std::nullopt;
  if (scheme == "vless" || scheme == "trojan") return decodeVlessOrTrojan(*link, scheme == "vless");
  if (scheme == "hysteria2" || scheme == "hy2") return decodeHysteria2(*link);
  if (scheme == "socks5" || scheme == "socks" || scheme == "http" || scheme == "https")
    return decodeSocksOrHttp(*link);
  return std::nullopt;
}

// Numbers and other values come back as their JSON text, so a password written as 12345 in a
// profile still ends up in the link. Missing and null give an empty string.
std::string fieldText(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// Pairs with an empty value are left out, so callers can add optional fields without testing them.
// sni "a", an empty flow and fp "chrome" give "?sni=a&fp=chrome".
std::string query(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out;
  for (const auto& [key, value] : pairs)
    if (!value.empty()) out += (out.empty() ? "?" : "&") + key + "=" + percentEncode(value);
  return out;
}

// network, path, host and gRPC service of a definition.
std::vector<std::pair<std::string, std::string>> transportQuery(const Json& proxy) {
  const std::string network = fieldText(proxy, "network");
  std::vector<std::pair<std::string, std::string>> out;
  if (network.empty() || network == "tcp") return out;
  out.emplace_back("type", network);
  // contains() must come first, since operator[] on a const JSON object requires the key to exist.
  if (network == "ws" && proxy.contains("ws-opts") && proxy["ws-opts"].is_object()) {
    out.emplace_back("path", fieldText(proxy["ws-opts"], "path"));
    if (proxy["ws-opts"].contains("headers") && proxy["ws-opts"]["headers"].is_object())
      out.emplace_back("host", fieldText(proxy["ws-opts"]["headers"], "Host"));
  } else if (network == "grpc" && proxy.contains("grpc-opts") && proxy["grpc-opts"].is_object()) {
    out.emplace_back("serviceName", fieldText(proxy["grpc-opts"], "grpc-service-name"));
  }
  return out;
}

}  // namespace

std::string encodeShareLink(const Json& proxy) {
  // Past this point the definition has passed the same check that decoded links must pass.
  if (!proxyProblem(proxy).empty()) return {};
  const std::string type = lowerAscii(fieldText(proxy, "type"));
  const std::string name = fieldText(proxy, "name");
  const std::string address =
      hostText(fieldText(proxy, "server")) + ":" + std::to_string(portOf(proxy));
  const std::string fragment = "#" + percentEncode(name);
  const bool tls = proxy.value("tls", false);
  const bool insecure = proxy.value("skip-cert-verify", false);
  if (type == "ss")
    return "ss://" +
           base64Encode(fieldText(proxy, "cipher") + ":" + fieldText(proxy, "password"), true) +
           "@" + address + fragment;
  if (type == "vmess") {
    // Numbers are written as text, and host and path start empty so that the keys are present even
    // without a transport.
    Json fields = {
        {"v", "2"},
        {"ps", name},
        {"add", fieldText(proxy, "server")},
        {"port", std::to_string(portOf(proxy))},
        {"id", fieldText(proxy, "uuid")},
        {"aid", fieldText(proxy, "alterId").empty() ? "0" : fieldText(proxy, "alterId")},
        {"scy", fieldText(proxy, "cipher").empty() ? "auto" : fieldText(proxy, "cipher")},
        {"net", fieldText(proxy, "network").empty() ? "tcp" : fieldText(proxy, "network")},
        {"type", "none"},
        {"host", ""},
        {"path", ""},
        {"tls", tls ? "tls" : ""},
        {"sni", fieldText(proxy, "servername")}};
    // "type" is skipped, because the network is already in "net" and the field called "type" here
    // means something else. A gRPC service name goes into "path", where decodeVmess looks for it.
    for (const auto& [key, value] : transportQuery(proxy))
      if (key == "path" || key == "host")
        fields[key] = value;
      else if (key == "serviceName")
        fields["path"] = value;
    return "vmess://" + base64Encode(fields.dump());
  }
  if (type == "vless" || type == "trojan") {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (type == "vless") {
      pairs.emplace_back("encryption", "none");
      const bool reality = proxy.contains("reality-opts") && proxy["reality-opts"].is_object();
      // A reality-opts map decides over the tls flag, so such a proxy is marked "reality" whatever
      // the flag says.
      pairs.emplace_back("security", reality ? "reality" : tls ? "tls" : "none");
      pairs.emplace_back("sni", fieldText(proxy, "servername"));
      pairs.emplace_back("flow", fieldText(proxy, "flow"));
      if (reality) {
        pairs.emplace_back("pbk", fieldText(proxy["reality-opts"], "public-key"));
        pairs.emplace_back("sid", fieldText(proxy["reality-opts"], "short-id"));
      }
    } else {
      pairs.emplace_back("sni", fieldText(proxy, "sni"));
    }
    pairs.emplace_back("fp", fieldText(proxy, "client-fingerprint"));
    if (insecure) pairs.emplace_back("allowInsecure", "1");
    for (auto& pair : transportQuery(proxy)) pairs.push_back(std::move(pair));
    const std::string secret = fieldText(proxy, type == "vless" ? "uuid" : "password");
    return type + "://" + percentEncode(secret) + "@" + address + query(pairs) + fragment;
  }
  if (type == "hysteria2") {
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"sni", fieldText(proxy, "sni")},
        {"obfs", fieldText(proxy, "obfs")},
        {"obfs-password", fieldText(proxy, "obfs-password")}};
    if (insecure) pairs.emplace_back("insecure", "1");
    return "hysteria2://" + percentEncode(fieldText(proxy, "password")) + "@" + address +
           query(pairs) + fragment;
  }
  if (type == "socks5" || type == "http") {
    // Without a user name the login part is left out whole, and a password on its own is not
    // written.
    const std::string user = fieldText(proxy, "username");
    const std::string login = user.empty() ? ""
                                           : percentEncode(user) + ":" +
                                                 percentEncode(fieldText(proxy, "password")) + "@";
    const std::string scheme = type == "socks5" ? "socks5" : tls ? "https" : "http";
    return scheme + "://" + login + address + fragment;
  }
  return {};
}

// Never fails as a whole: pieces that cannot be used are skipped, and the result may be empty. The
// order of the links is kept.
std::vector<Json> decodeShareLinks(const std::string& text) {
  std::string source = trimAscii(text);
  // A text without "://" may be a whole list in base64. The decoded form replaces it only if it
  // has "://" in it; otherwise the text is searched as it stands.
  if (source.find("://") == std::string::npos)
    if (const auto plain = base64Decode(source); plain && plain->find("://") != std::string::npos)
      source = *plain;
  std::vector<Json> out;
  std::map<std::string, int> seen;
  for (const auto& piece : splitText(source, " \t\r\n")) {
    std::optional<Json> proxy;
    // Decoders may throw on odd input, and one bad piece must not lose the others. The bare word
    // "ss" is such a piece: it passes as a scheme, and substr(5) on two characters throws
    // out_of_range.
    try {
      proxy = decodeOne(piece);
    } catch (const std::exception&) {
      proxy.reset();
    }
    // Done before the counting below, so a dropped link does not use up a number.
    if (!proxy || !proxyProblem(*proxy).empty()) continue;
    const std::string name = (*proxy)["name"].get<std::string>();
    // Links that share a name are numbered from the second on: three called "HK" become "HK", "HK
    // 2" and "HK 3". buildChecked refuses a configuration that uses a proxy name twice.
    if (const int count = ++seen[name]; count > 1)
      (*proxy)["name"] = name + " " + std::to_string(count);
    out.push_back(std::move(*proxy));
  }
  return out;
}

}  // namespace standin
