// Who may talk to the server: a process of our own user that this process started.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace quor::ipc {

struct PeerIdentity {
  pid_t pid = 0;
  uid_t uid = 0;
};

// The kernel's record of the process at the other end of a connected Unix socket.
std::optional<PeerIdentity> peerOf(int fd);

// The parent of a process, read from /proc; absent when the process is gone.
std::optional<pid_t> parentPid(pid_t pid);

// Absent when the peer may stay; otherwise the reason it is turned away. The socket
// carries the controller secret and proxy credentials, so another user, or one of our
// own processes that is not our child, is refused.
std::optional<std::string> rejectPeer(int fd);

}  // namespace quor::ipc
