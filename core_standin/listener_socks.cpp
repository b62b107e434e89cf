#include "listener_socks.h"

#include <arpa/inet.h>
#include <cstring>

namespace standin::detail {

namespace {

constexpr std::uint8_t kVersion = 0x05;
constexpr std::uint8_t kNoAuth = 0x00;
constexpr std::uint8_t kUserPassword = 0x02;
constexpr std::uint8_t kNoAcceptable = 0xff;
constexpr std::uint8_t kConnect = 0x01;

bool readBytes(int fd, int stopFd, void* out, std::size_t size, int timeoutMs) {
  return readExact(fd, stopFd, static_cast<char*>(out), size, timeoutMs) == IoStatus::ok;
}

bool send2(int fd, std::uint8_t a, std::uint8_t b) {
  const char bytes[2] = {static_cast<char>(a), static_cast<char>(b)};
  return sendAll(fd, bytes, 2);
}

// RFC 1929: version 1, then length-prefixed user and password.
bool readLogin(int fd, int stopFd, int timeoutMs, ProxyCredential& out) {
  unsigned char header[2];
  if (!readBytes(fd, stopFd, header, 2, timeoutMs) || header[0] != 0x01) return false;
  out.user.resize(header[1]);
  if (!readBytes(fd, stopFd, out.user.data(), out.user.size(), timeoutMs)) return false;
  unsigned char length = 0;
  if (!readBytes(fd, stopFd, &length, 1, timeoutMs)) return false;
  out.password.resize(length);
  return readBytes(fd, stopFd, out.password.data(), out.password.size(), timeoutMs);
}

}  // namespace

std::optional<SocksRequest> socksHandshake(int fd, int stopFd,
                                           const std::vector<ProxyCredential>& logins,
                                           int timeoutMs, std::string& error) {
  unsigned char greeting[2];
  if (!readBytes(fd, stopFd, greeting, 2, timeoutMs) || greeting[0] != kVersion) {
    error = "malformed SOCKS5 greeting";
    return std::nullopt;
  }
  unsigned char methods[255];
  if (!readBytes(fd, stopFd, methods, greeting[1], timeoutMs)) {
    error = "malformed SOCKS5 greeting";
    return std::nullopt;
  }
  const std::uint8_t wanted = logins.empty() ? kNoAuth : kUserPassword;
  if (std::memchr(methods, wanted, greeting[1]) == nullptr) {
    send2(fd, kVersion, kNoAcceptable);
    error = logins.empty() ? "SOCKS5 client offers no method without login"
                           : "SOCKS5 client offers no login";
    return std::nullopt;
  }
  if (!send2(fd, kVersion, wanted)) {
    error = "SOCKS5 client went away";
    return std::nullopt;
  }
  if (!logins.empty()) {
    ProxyCredential offered;
    if (!readLogin(fd, stopFd, timeoutMs, offered)) {
      send2(fd, 0x01, 0x01);
      error = "malformed SOCKS5 login";
      return std::nullopt;
    }
    if (!credentialAccepted(logins, offered)) {
      send2(fd, 0x01, 0x01);
      error = "SOCKS5 login refused";
      return std::nullopt;
    }
    if (!send2(fd, 0x01, 0x00)) {
      error = "SOCKS5 client went away";
      return std::nullopt;
    }
  }

  unsigned char request[4];
  if (!readBytes(fd, stopFd, request, 4, timeoutMs) || request[0] != kVersion) {
    error = "malformed SOCKS5 request";
    return std::nullopt;
  }
  SocksRequest out;
  char text[INET6_ADDRSTRLEN] = {};
  switch (request[3]) {
    case 0x01: {
      unsigned char address[4];
      if (!readBytes(fd, stopFd, address, 4, timeoutMs)) break;
      ::inet_ntop(AF_INET, address, text, sizeof text);
      out.target.host = text;
      break;
    }
    case 0x04: {
      unsigned char address[16];
      if (!readBytes(fd, stopFd, address, 16, timeoutMs)) break;
      ::inet_ntop(AF_INET6, address, text, sizeof text);
      out.target.host = text;
      break;
    }
    case 0x03: {
      unsigned char length = 0;
      if (!readBytes(fd, stopFd, &length, 1, timeoutMs) || length == 0) break;
      std::string name(length, '\0');
      if (!readBytes(fd, stopFd, name.data(), length, timeoutMs)) break;
      // The name must be one a resolver would take; an address in text form stays one.
      const bool literal = isIpLiteral(name);
      const auto parsed = literal ? std::optional<Authority>(Authority{name, 1})
                          : name.find(':') == std::string::npos ? parseAuthority(name, 1)
                                                                : std::nullopt;
      if (!parsed) {
        sendAll(fd, socksReply(SocksReply::hostUnreachable));
        error = "SOCKS5 request names no valid host";
        return std::nullopt;
      }
      out.target.host = parsed->host;
      out.byName = !isIpLiteral(parsed->host);
      break;
    }
    default:
      sendAll(fd, socksReply(SocksReply::addressNotSupported));
      error = "SOCKS5 address type " + std::to_string(request[3]) + " is not supported";
      return std::nullopt;
  }
  unsigned char port[2];
  if (out.target.host.empty() || !readBytes(fd, stopFd, port, 2, timeoutMs)) {
    error = "malformed SOCKS5 request";
    return std::nullopt;
  }
  out.target.port = static_cast<std::uint16_t>((port[0] << 8) | port[1]);
  if (request[1] != kConnect) {
    sendAll(fd, socksReply(SocksReply::commandNotSupported));
    error = "SOCKS5 command " + std::to_string(request[1]) + " is not supported";
    return std::nullopt;
  }
  return out;
}

std::string socksReply(SocksReply code, const Endpoint& bound) {
  std::string out = {static_cast<char>(kVersion), static_cast<char>(code), 0x00};
  in6_addr v6{};
  in_addr v4{};
  if (!bound.ip.empty() && ::inet_pton(AF_INET6, bound.ip.c_str(), &v6) == 1) {
    out.push_back(0x04);
    out.append(reinterpret_cast<const char*>(&v6), 16);
  } else {
    if (bound.ip.empty() || ::inet_pton(AF_INET, bound.ip.c_str(), &v4) != 1) v4.s_addr = 0;
    out.push_back(0x01);
    out.append(reinterpret_cast<const char*>(&v4), 4);
  }
  out.push_back(static_cast<char>(bound.port >> 8));
  out.push_back(static_cast<char>(bound.port & 0xff));
  return out;
}

SocksReply socksReplyFor(DialResult::Failure failure) {
  switch (failure) {
    case DialResult::Failure::lookup:
      return SocksReply::hostUnreachable;
    case DialResult::Failure::refused:
      return SocksReply::connectionRefused;
    case DialResult::Failure::unreachable:
      return SocksReply::networkUnreachable;
    case DialResult::Failure::timeout:
      return SocksReply::hostUnreachable;
    default:
      return SocksReply::generalFailure;
  }
}

}  // namespace standin::detail
