#include "listener_session.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sys/socket.h>

#include "listener_http.h"
#include "listener_process.h"
#include "listener_socks.h"

namespace standin::detail {

void SessionLink::setUpstream(int fd) {
  std::lock_guard lock(mutex_);
  upstream_ = fd;
}

void SessionLink::shutdownAll() {
  std::lock_guard lock(mutex_);
  if (ended_) return;
  ::shutdown(client_, SHUT_RDWR);
  if (upstream_ >= 0) ::shutdown(upstream_, SHUT_RDWR);
}

void SessionLink::end() {
  std::lock_guard lock(mutex_);
  ended_ = true;
}

namespace {

constexpr unsigned char kSocksVersion = 0x05;

// What the session has learnt about its client and target, for the router and the record.
struct Session {
  int client;
  int stopFd;
  const std::shared_ptr<SessionLink>& link;
  const SessionSettings& settings;
  TrafficCounters& counters;
  Endpoint source;
};

// None when the router failed: the client then gets a plain failure, not a dropped thread.
std::optional<RouteDecision> routeOf(const Session& s, const Authority& target, const char* type,
                                     std::string& error) {
  if (!s.settings.router) return RouteDecision::direct();
  RouteTarget route;
  route.host = target.host;
  route.port = target.port;
  route.type = type;
  route.sourceIP = s.source.ip;
  route.sourcePort = s.source.port;
  try {
    return s.settings.router(route);
  } catch (const std::exception& e) {
    error = std::string("routing failed: ") + e.what();
  } catch (...) {
    error = "routing failed";
  }
  return std::nullopt;
}

std::string outboundFailure(const RouteDecision& decision) {
  return "dial through \"" + decision.outbound +
         "\": this core dials only DIRECT, socks5 and plain http outbounds";
}

// Connects to the target: DIRECT, or through the outbound's upstream proxy.
DialResult dialRouted(const Session& s, const RouteDecision& route, const Authority& target) {
  const int timeoutMs = s.settings.limits.dialTimeoutMs;
  if (route.kind != RouteDecision::Kind::outbound)
    return dialTcp(target.host, target.port, timeoutMs, s.stopFd);
  DialResult out;
  out.failure = DialResult::Failure::other;
  if (!route.upstream) {
    out.error = outboundFailure(route);
    return out;
  }
  const Upstream& upstream = *route.upstream;
  DialResult dial = dialTcp(upstream.server, upstream.port, timeoutMs, s.stopFd);
  const std::string via = "dial through \"" + route.outbound + "\": ";
  if (!dial.fd) {
    dial.error = via + dial.error;
    return dial;
  }
  const int fd = dial.fd.get();
  const int stopFd = s.stopFd;
  const TunnelIo io{
      [fd](const std::string& bytes) { return sendAll(fd, bytes); },
      [fd, stopFd, timeoutMs](char* buffer, std::size_t size) -> std::size_t {
        std::size_t got = 0;
        return readSome(fd, stopFd, buffer, size, timeoutMs, got) == IoStatus::ok ? got : 0;
      }};
  if (const std::string failure = openTunnel(upstream, target.host, target.port, io);
      !failure.empty()) {
    out.error = via + failure;
    return out;
  }
  return dial;
}

ConnectionHandle openRecord(Session& s, const Authority& target, bool byName, const char* type,
                            const RouteDecision& route, int upstream) {
  ConnectionMeta meta;
  meta.type = type;
  meta.host = byName ? target.host : std::string();
  // Through a proxy the peer is the proxy, not the destination.
  const Endpoint peer = route.upstream ? Endpoint{} : peerOf(upstream);
  meta.destinationIP = peer.ip.empty() ? target.host : peer.ip;
  meta.destinationPort = std::to_string(target.port);
  meta.sourceIP = s.source.ip;
  meta.sourcePort = std::to_string(s.source.port);
  meta.chains = route.chains.empty() ? std::vector<std::string>{"DIRECT"} : route.chains;
  meta.rule = route.rule;
  meta.rulePayload = route.rulePayload;
  if (s.settings.findProcess) {
    const Endpoint listener = localOf(s.client);
    if (const auto owner =
            findSocketOwner(s.source.ip, s.source.port, listener.ip, listener.port)) {
      meta.uid = owner->uid;
      meta.process = owner->process;
      meta.processPath = owner->processPath;
    }
  }
  s.link->setUpstream(upstream);
  std::weak_ptr<SessionLink> weak = s.link;
  return s.counters.open(std::move(meta), [weak] {
    if (const auto link = weak.lock()) link->shutdownAll();
  });
}

// Marks the link ended before the descriptors declared ahead of it close, however the session ends.
struct Ended {
  SessionLink& link;
  ~Ended() { link.end(); }
};

// Takes a record off the live list however the session ends.
struct Finished {
  TrafficCounters& counters;
  ConnectionHandle record;
  ~Finished() { counters.finish(record); }
};

void relayCounted(Session& s, int upstream, const ConnectionHandle& record,
                  StreamFilter* downloadFilter = nullptr) {
  relay(
      s.client, upstream, s.stopFd, [&](std::size_t n) { s.counters.addUpload(record, n); },
      [&](std::size_t n) { s.counters.addDownload(record, n); }, downloadFilter);
}

// Reads up to the blank line ending the head; `rest` gets what came after it.
std::optional<std::string> readHead(Session& s, std::string& rest, std::string& failure) {
  std::string buffer;
  char chunk[8192];
  const std::size_t cap = s.settings.limits.maxHeadBytes;
  for (;;) {
    std::size_t got = 0;
    const IoStatus status = readSome(s.client, s.stopFd, chunk, sizeof chunk,
                                     s.settings.limits.handshakeTimeoutMs, got);
    if (status != IoStatus::ok) return std::nullopt;
    const std::size_t from = buffer.size() >= 3 ? buffer.size() - 3 : 0;
    buffer.append(chunk, got);
    const std::size_t crlf = buffer.find("\r\n\r\n", from), lf = buffer.find("\n\n", from);
    const std::size_t end = std::min(crlf, lf);
    const std::size_t skip = end == crlf ? 4 : 2;
    if (end != std::string::npos && end <= cap) {
      rest = buffer.substr(end + skip);
      buffer.resize(end);
      return buffer;
    }
    if (buffer.size() > cap) {
      failure = textResponse(431, "Request Header Fields Too Large",
                             "request head exceeds " + std::to_string(cap) + " bytes\n");
      return std::nullopt;
    }
  }
}

void serveHttp(Session& s) {
  std::string rest, failure;
  const auto headText = readHead(s, rest, failure);
  if (!headText) {
    if (!failure.empty()) sendAll(s.client, failure);
    return;
  }
  const auto head = parseRequestHead(*headText);
  if (!head) {
    sendAll(s.client, textResponse(400, "Bad Request", "malformed request head\n"));
    return;
  }
  if (!s.settings.logins.empty()) {
    const auto value = head->header("proxy-authorization");
    const auto offered = value ? basicCredential(*value) : std::nullopt;
    if (!offered || !credentialAccepted(s.settings.logins, *offered)) {
      sendAll(s.client, textResponse(407, "Proxy Authentication Required", "proxy login required\n",
                                     "Proxy-Authenticate: Basic realm=\"Tarnwick\"\r\n"));
      return;
    }
  }
  const bool tunnel = head->method == "CONNECT";
  std::optional<AbsoluteTarget> target;
  if (tunnel) {
    if (const auto authority = parseAuthority(head->target, std::nullopt))
      target = AbsoluteTarget{*authority, {}};
  } else {
    target = parseAbsoluteHttpUri(head->target);
  }
  if (!target) {
    sendAll(s.client, textResponse(400, "Bad Request",
                                   tunnel ? "CONNECT needs host:port\n"
                                          : "not an absolute http:// request\n"));
    return;
  }
  const char* type = tunnel ? "HTTPS" : "HTTP";
  std::string routeError;
  const auto routed = routeOf(s, target->authority, type, routeError);
  if (!routed) {
    sendAll(s.client, textResponse(502, "Bad Gateway", routeError + "\n"));
    return;
  }
  const RouteDecision& route = *routed;
  if (route.kind == RouteDecision::Kind::reject) {
    sendAll(s.client, textResponse(403, "Forbidden", "rejected by rule " + route.rule + "\n"));
    return;
  }
  DialResult dial = dialRouted(s, route, target->authority);
  if (!dial.fd) {
    if (dial.failure != DialResult::Failure::stopped)
      sendAll(s.client, textResponse(502, "Bad Gateway", dial.error + "\n"));
    return;
  }
  const int upstream = dial.fd.get();
  const Ended ended{*s.link};
  const ConnectionHandle record =
      openRecord(s, target->authority, !isIpLiteral(target->authority.host), type, route, upstream);
  const Finished finished{s.counters, record};
  const std::string first = tunnel ? rest : forwardHead(*head, *target) + rest;
  const bool sent = tunnel ? sendAll(s.client, "HTTP/1.1 200 Connection established\r\n\r\n") &&
                                 (first.empty() || sendAll(upstream, first))
                           : sendAll(upstream, first);
  if (sent) {
    s.counters.addUpload(record, first.size());
    ResponseHeadRewriter rewriter(s.settings.limits.maxHeadBytes);
    relayCounted(s, upstream, record, tunnel ? nullptr : &rewriter);
  }
}

void serveSocks(Session& s) {
  std::string error;
  const auto request = socksHandshake(s.client, s.stopFd, s.settings.logins,
                                      s.settings.limits.handshakeTimeoutMs, error);
  if (!request) return;
  const auto routed = routeOf(s, request->target, "SOCKS5", error);
  if (!routed || routed->kind == RouteDecision::Kind::reject) {
    sendAll(s.client, socksReply(routed ? SocksReply::notAllowed : SocksReply::generalFailure));
    return;
  }
  DialResult dial = dialRouted(s, *routed, request->target);
  if (!dial.fd) {
    sendAll(s.client, socksReply(socksReplyFor(dial.failure)));
    return;
  }
  const int upstream = dial.fd.get();
  const Ended ended{*s.link};
  const ConnectionHandle record =
      openRecord(s, request->target, request->byName, "SOCKS5", *routed, upstream);
  const Finished finished{s.counters, record};
  if (sendAll(s.client, socksReply(SocksReply::succeeded, localOf(upstream))))
    relayCounted(s, upstream, record);
}

}  // namespace

void serveSession(Fd client, int stopFd, const std::shared_ptr<SessionLink>& link,
                  const SessionSettings& settings, TrafficCounters& counters) {
  Session s{client.get(), stopFd, link, settings, counters, peerOf(client.get())};
  unsigned char first = 0;
  try {
    if (peekByte(s.client, stopFd, settings.limits.handshakeTimeoutMs, first) == IoStatus::ok) {
      if (first == kSocksVersion)
        serveSocks(s);
      else
        serveHttp(s);
    }
  } catch (const std::exception& e) {
    // A thread must not end the program; this client is simply dropped.
    std::fprintf(stderr, "TarnwickCore: mixed-port session failed: %s\n", e.what());
  }
  // Before the descriptors close, so a late shutdown never hits a reused number.
  link->end();
}

}  // namespace standin::detail
