// Whether the process at the other end of a local socket runs as this process's own user.
#pragma once

#include <QLocalSocket>
#include <sys/socket.h>
#include <unistd.h>

namespace tw::process {

// The kernel's word on the peer (SO_PEERCRED), not anything the peer says: only our own user may
// hand this process links or raise its window.
inline bool peerIsOurUser(const QLocalSocket& socket) {
  ucred peer{};
  socklen_t length = sizeof peer;
  const auto fd = static_cast<int>(socket.socketDescriptor());
  return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
         peer.uid == ::getuid();
}

}  // namespace tw::process
