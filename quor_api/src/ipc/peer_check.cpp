#include "peer_check.h"

#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace quor::ipc {

std::optional<PeerIdentity> peerOf(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
      size != sizeof credentials)
    return std::nullopt;
  return PeerIdentity{credentials.pid, credentials.uid};
}

std::optional<pid_t> parentPid(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!stat || !std::getline(stat, line)) return std::nullopt;
  // The command name in brackets may hold spaces and brackets: fields resume after the last ')'.
  const auto close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  std::string state;
  long parent = 0;
  if (!(fields >> state >> parent)) return std::nullopt;
  return static_cast<pid_t>(parent);
}

std::optional<std::string> rejectPeer(int fd) {
  const auto peer = peerOf(fd);
  if (!peer) return "peer credentials unavailable";
  if (peer->uid != ::geteuid()) return "peer belongs to uid " + std::to_string(peer->uid);
  const auto parent = parentPid(peer->pid);
  if (!parent || *parent != ::getpid())
    return "peer process " + std::to_string(peer->pid) + " is not our child";
  return std::nullopt;
}

}  // namespace quor::ipc
