// One client of the mixed port, from its first byte to the end of its tunnel, on its own thread.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "listener_io.h"
#include "proxy_listener.h"
#include "traffic_counters.h"

namespace standin::detail {

// The descriptors of one session, so another thread can end it safely: shutting down never
// touches a descriptor the session has already closed (and the kernel may have reused).
class SessionLink {
 public:
  explicit SessionLink(int client) : client_(client) {}
  void setUpstream(int fd);
  // Wakes every read and write of the session; it then ends by itself.
  void shutdownAll();
  // Called by the session before its descriptors close.
  void end();

 private:
  std::mutex mutex_;
  int client_ = -1;
  int upstream_ = -1;
  bool ended_ = false;
};

struct SessionSettings {
  Router router;
  std::vector<ProxyCredential> logins;
  bool findProcess = false;
  ProxyListener::Limits limits;
};

// Serves the client until its tunnel ends, the link is shut down or `stopFd` turns readable.
void serveSession(Fd client, int stopFd, const std::shared_ptr<SessionLink>& link,
                  const SessionSettings& settings, TrafficCounters& counters);

}  // namespace standin::detail
