#include "socket_binding.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace quor::ipc {
namespace {

std::runtime_error failure(const std::string& what, const std::string& path, int error) {
  return std::runtime_error(what + " " + path + ": " + std::strerror(error));
}

bool fillAddress(sockaddr_un& address, const std::string& path) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() + 1 > sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// True when a server accepts connections at the path.
bool someoneListens(const std::string& path) {
  sockaddr_un address;
  if (!fillAddress(address, path)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool live = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ||
                    errno == EAGAIN;  // a full backlog still means a live server
  ::close(fd);
  return live;
}

void clearStale(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    throw failure("Unable to inspect the IPC socket path", path, errno);
  }
  if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid())
    throw std::runtime_error("The IPC socket path " + path +
                             " is taken by a file that is not our socket");
  if (someoneListens(path))
    throw std::runtime_error("The IPC socket path " + path + " is in use by a running server");
  // A sticky /tmp lets nobody else swap our own file between the check and the unlink.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    throw failure("Unable to remove the stale IPC socket", path, errno);
}

// Moves the socket into place; fails rather than replace a file that appeared meanwhile.
int moveNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

BoundSocket bindOwnerOnly(const std::string& path) {
  sockaddr_un address;
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos ||
      !fillAddress(address, path))
    throw std::runtime_error("The IPC socket path is not a usable absolute path: " + path);
  std::string folder = path + ".XXXXXX";
  const std::string stagingName = folder + "/s";
  if (stagingName.size() + 1 > sizeof address.sun_path)
    throw std::runtime_error("The IPC socket path is too long for a Unix socket (" +
                             std::to_string(stagingName.size() + 1) + " of at most " +
                             std::to_string(sizeof address.sun_path) +
                             " bytes while binding): " + path);
  clearStale(path);

  if (!::mkdtemp(folder.data()))
    throw failure("Unable to prepare the IPC socket next to", path, errno);
  const std::string staging = folder + "/s";

  BoundSocket bound;
  bound.path = path;
  int error = 0;
  std::string step;
  bound.fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (bound.fd < 0) {
    error = errno;
    step = "Unable to create the IPC socket for";
  } else if (!fillAddress(address, staging)) {
    error = ENAMETOOLONG;
    step = "Unable to bind the IPC socket at";
  } else if (::bind(bound.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    error = errno;
    step = "Unable to bind the IPC socket at";
  } else if (::chmod(staging.c_str(), 0600) != 0 || ::listen(bound.fd, 8) != 0) {
    error = errno;
    step = "Unable to listen on the IPC socket at";
  } else if ((error = moveNoReplace(staging, path)) != 0) {
    step = error == EEXIST ? "The IPC socket path appeared while binding:"
                           : "Unable to place the IPC socket at";
  }
  ::unlink(staging.c_str());
  ::rmdir(folder.c_str());
  if (error != 0) {
    if (bound.fd >= 0) ::close(bound.fd);
    throw failure(step, path, error);
  }
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) {
    bound.device = st.st_dev;
    bound.inode = st.st_ino;
  }
  return bound;
}

void unlinkIfOurs(const BoundSocket& socket) {
  struct stat st;
  if (socket.path.empty() || ::lstat(socket.path.c_str(), &st) != 0) return;
  if (S_ISSOCK(st.st_mode) && st.st_dev == socket.device && st.st_ino == socket.inode)
    ::unlink(socket.path.c_str());
}

}  // namespace quor::ipc
