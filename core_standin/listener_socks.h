// The SOCKS5 side of the mixed port: greeting, login, the CONNECT request and the replies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "listener_http.h"
#include "listener_io.h"

namespace standin::detail {

// Reply codes of a SOCKS5 answer.
enum class SocksReply : std::uint8_t {
  succeeded = 0x00,
  generalFailure = 0x01,
  notAllowed = 0x02,
  networkUnreachable = 0x03,
  hostUnreachable = 0x04,
  connectionRefused = 0x05,
  ttlExpired = 0x06,
  commandNotSupported = 0x07,
  addressNotSupported = 0x08,
};

struct SocksRequest {
  Authority target;
  bool byName = false;  // the client sent a domain, not an address
};

// Runs the greeting, the user/password login when `logins` is not empty, and reads a CONNECT
// request. On a failure it has sent the matching refusal and returns none; `error` says why.
std::optional<SocksRequest> socksHandshake(int fd, int stopFd,
                                           const std::vector<ProxyCredential>& logins,
                                           int timeoutMs, std::string& error);

// A reply carrying the bound address (0.0.0.0:0 when `bound` is empty).
std::string socksReply(SocksReply code, const Endpoint& bound = {});

// The reply a failed dial earns.
SocksReply socksReplyFor(DialResult::Failure failure);

}  // namespace standin::detail
