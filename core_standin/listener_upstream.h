// Upstream outbounds: how a route leaves the core (DIRECT, through a SOCKS5 or HTTP proxy, or not
// at all) and the client side of the tunnel handshake with such a proxy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace standin {

struct Route;
class RunningConfig;

// A proxy this core can speak to: a SOCKS5 server, or an HTTP proxy that takes CONNECT.
struct Upstream {
  enum class Kind { socks5, http };
  Kind kind = Kind::socks5;
  std::string server;
  std::uint16_t port = 0;
  std::string user;  // empty: no login
  std::string password;
  bool operator==(const Upstream&) const = default;
};

// A "socks5" or "http" definition with a server and a port (TLS and other transports are not
// spoken here); none for anything else.
std::optional<Upstream> upstreamOf(const nlohmann::ordered_json& definition);

// How one route leaves the core.
struct Egress {
  enum class Kind { direct, upstream, refused };
  Kind kind = Kind::direct;
  std::optional<Upstream> upstream;
  std::string refusal;  // why not, when refused
};

// `dialDirect` (a test hook) sends every outbound this core cannot speak out DIRECT.
Egress egressOf(const RunningConfig& config, const Route& route, bool dialDirect);

// The stream the handshake runs over: `send` writes all or answers false; `receive` reads at
// most `size` bytes and answers 0 at the end of the stream or on a failure.
struct TunnelIo {
  std::function<bool(const std::string&)> send;
  std::function<std::size_t(char*, std::size_t)> receive;
};

// Asks the upstream, already connected over `io`, for a tunnel to host:port. It reads no byte
// past the upstream's answer. Empty on success, else why it failed.
std::string openTunnel(const Upstream& upstream, const std::string& host, std::uint16_t port,
                       const TunnelIo& io);

}  // namespace standin
