// Binding the server's Unix socket so that only our own user can ever reach it.
#pragma once

#include <string>
#include <sys/types.h>

namespace quor::ipc {

struct BoundSocket {
  int fd = -1;
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
};

// Listens on `path` (non-blocking, close-on-exec). A file already at the path is removed
// only when it is a socket of our own user that no server answers on; anything else
// fails the bind. The socket is created inside a fresh 0700 folder, set to 0600 and then
// moved into place without replacing anything, so it is never reachable with looser
// permissions; that staging name, path + ".XXXXXX/s", must fit a socket address as well.
// Throws std::runtime_error with a text for the App.
BoundSocket bindOwnerOnly(const std::string& path);

// Removes the socket file if the path still names the socket we bound.
void unlinkIfOurs(const BoundSocket& socket);

}  // namespace quor::ipc
