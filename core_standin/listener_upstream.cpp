#include "listener_upstream.h"

#include <arpa/inet.h>

#include <cstring>

#include "proxy_checks.h"
#include "running_config.h"
#include "text_util.h"

namespace standin {

namespace {

using Json = nlohmann::ordered_json;

std::string textOf(const Json& definition, const char* key) {
  const auto it = definition.find(key);
  if (it == definition.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

bool switchedOn(const Json& definition, const char* key) {
  const auto it = definition.find(key);
  if (it == definition.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  return it->is_string() && lowerAscii(it->get<std::string>()) == "true";
}

// Reads exactly `size` bytes; false when the stream ended first.
bool receiveExact(const TunnelIo& io, char* buffer, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const std::size_t n = io.receive(buffer + got, size - got);
    if (n == 0) return false;
    got += n;
  }
  return true;
}

std::string socksReplyText(unsigned char code) {
  static const char* const kTexts[] = {
      "succeeded",           "general failure",       "connection not allowed by ruleset",
      "network unreachable", "host unreachable",      "connection refused",
      "TTL expired",         "command not supported", "address type not supported"};
  return code < std::size(kTexts) ? kTexts[code] : "reply " + std::to_string(code);
}

std::string socksTunnel(const Upstream& upstream, const std::string& host, std::uint16_t port,
                        const TunnelIo& io) {
  const bool login = !upstream.user.empty();
  if (!io.send(login ? std::string("\x05\x02\x00\x02", 4) : std::string("\x05\x01\x00", 3)))
    return "the SOCKS5 server closed the connection";
  char choice[2];
  if (!receiveExact(io, choice, 2) || choice[0] != 0x05)
    return "the upstream does not speak SOCKS5";
  if (choice[1] == 0x02 && login) {
    if (upstream.user.size() > 255 || upstream.password.size() > 255)
      return "the SOCKS5 login is too long";
    std::string request("\x01", 1);
    request += static_cast<char>(upstream.user.size());
    request += upstream.user;
    request += static_cast<char>(upstream.password.size());
    request += upstream.password;
    char status[2];
    if (!io.send(request) || !receiveExact(io, status, 2))
      return "the SOCKS5 login went unanswered";
    if (status[1] != 0x00) return "the SOCKS5 server refused the login";
  } else if (choice[1] != 0x00) {
    return "the SOCKS5 server accepts none of the offered logins";
  }

  std::string request("\x05\x01\x00", 3);
  in_addr v4{};
  in6_addr v6{};
  if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) {
    request += '\x01';
    request.append(reinterpret_cast<const char*>(&v4), 4);
  } else if (::inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
    request += '\x04';
    request.append(reinterpret_cast<const char*>(&v6), 16);
  } else {
    if (host.size() > 255) return "the host name is too long for SOCKS5";
    request += '\x03';
    request += static_cast<char>(host.size());
    request += host;
  }
  request += static_cast<char>(port >> 8);
  request += static_cast<char>(port & 0xff);
  char head[4];
  if (!io.send(request) || !receiveExact(io, head, 4))
    return "the SOCKS5 server did not answer the CONNECT";
  if (head[1] != 0x00)
    return "the SOCKS5 server refused: " + socksReplyText(static_cast<unsigned char>(head[1]));
  // The bound address follows; its length depends on its type.
  std::size_t rest = 0;
  if (head[3] == 0x01) {
    rest = 4 + 2;
  } else if (head[3] == 0x04) {
    rest = 16 + 2;
  } else if (head[3] == 0x03) {
    char length = 0;
    if (!receiveExact(io, &length, 1)) return "the SOCKS5 answer was cut short";
    rest = static_cast<unsigned char>(length) + 2u;
  } else {
    return "the SOCKS5 answer has an unknown address type";
  }
  char bound[258];
  if (!receiveExact(io, bound, rest)) return "the SOCKS5 answer was cut short";
  return {};
}

std::string httpTunnel(const Upstream& upstream, const std::string& host, std::uint16_t port,
                       const TunnelIo& io) {
  const bool v6 = host.find(':') != std::string::npos;
  const std::string authority = (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
  std::string request = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n";
  if (!upstream.user.empty())
    request += "Proxy-Authorization: Basic " +
               base64Encode(upstream.user + ":" + upstream.password) + "\r\n";
  request += "\r\n";
  if (!io.send(request)) return "the HTTP proxy closed the connection";
  // One byte at a time, so nothing of the tunnel's own stream is taken.
  std::string head;
  char c = 0;
  while (head.size() < 16 * 1024) {
    if (io.receive(&c, 1) == 0) return "the HTTP proxy did not answer the CONNECT";
    head += c;
    if (head.size() >= 4 && head.compare(head.size() - 4, 4, "\r\n\r\n") == 0) break;
  }
  // "HTTP/1.1 200 ..."
  const std::size_t space = head.find(' ');
  const int status = space == std::string::npos ? 0 : std::atoi(head.c_str() + space + 1);
  if (status < 200 || status > 299) {
    const std::string line = head.substr(0, head.find("\r\n"));
    return "the HTTP proxy refused the CONNECT: " + line;
  }
  return {};
}

}  // namespace

std::optional<Upstream> upstreamOf(const Json& definition) {
  if (!definition.is_object()) return std::nullopt;
  const std::string type = lowerAscii(textOf(definition, "type"));
  if (type != "socks5" && type != "http") return std::nullopt;
  // TLS to the proxy itself is not spoken here.
  if (switchedOn(definition, "tls")) return std::nullopt;
  Upstream out;
  out.kind = type == "socks5" ? Upstream::Kind::socks5 : Upstream::Kind::http;
  out.server = textOf(definition, "server");
  const int port = portOf(definition);
  if (out.server.empty() || port == 0) return std::nullopt;
  out.port = static_cast<std::uint16_t>(port);
  out.user = textOf(definition, "username");
  out.password = textOf(definition, "password");
  return out;
}

Egress egressOf(const RunningConfig& config, const Route& route, bool dialDirect) {
  Egress out;
  if (route.exit == "DIRECT") return out;
  if (route.exit == "REJECT") {
    out.kind = Egress::Kind::refused;
    out.refusal = "rejected by " + (route.chain.empty() ? route.exit : route.chain.back());
    return out;
  }
  // The exit's own provider: another provider's proxy of the same name may dial elsewhere.
  if (const ProxyEntry* exit = config.proxyOf(route.exitProvider, route.exit)) {
    if (auto upstream = upstreamOf(exit->definition)) {
      out.kind = Egress::Kind::upstream;
      out.upstream = std::move(upstream);
      return out;
    }
  }
  if (dialDirect) return out;
  out.kind = Egress::Kind::refused;
  out.refusal = "cannot dial through " + route.exit + " (" + route.exitType +
                "): TarnwickCore speaks only DIRECT, socks5 and plain http outbounds";
  return out;
}

std::string openTunnel(const Upstream& upstream, const std::string& host, std::uint16_t port,
                       const TunnelIo& io) {
  return upstream.kind == Upstream::Kind::socks5 ? socksTunnel(upstream, host, port, io)
                                                 : httpTunnel(upstream, host, port, io);
}

}  // namespace standin
