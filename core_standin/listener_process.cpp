#include "listener_process.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace standin::detail {

namespace {

std::string readLink(const std::string& path) {
  char buffer[4096];
  const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

bool isNumber(const char* text) {
  if (*text == '\0') return false;
  for (; *text != '\0'; ++text)
    if (*text < '0' || *text > '9') return false;
  return true;
}

// The pid holding "socket:[inode]" among its descriptors; 0 when none is found (or readable).
long pidOfInode(std::uint64_t inode) {
  const std::string wanted = "socket:[" + std::to_string(inode) + "]";
  const std::unique_ptr<DIR, int (*)(DIR*)> proc(::opendir("/proc"), ::closedir);
  if (!proc) return 0;
  while (const dirent* process = ::readdir(proc.get())) {
    if (!isNumber(process->d_name)) continue;
    const std::string fdDir = std::string("/proc/") + process->d_name + "/fd";
    const std::unique_ptr<DIR, int (*)(DIR*)> fds(::opendir(fdDir.c_str()), ::closedir);
    if (!fds) continue;
    while (const dirent* fd = ::readdir(fds.get())) {
      if (isNumber(fd->d_name) && readLink(fdDir + "/" + fd->d_name) == wanted)
        return std::strtol(process->d_name, nullptr, 10);
    }
  }
  return 0;
}

}  // namespace

std::string tcpTableEndpoint(const std::string& ip, std::uint16_t port) {
  char text[64] = {};
  in_addr v4{};
  in6_addr v6{};
  if (::inet_pton(AF_INET, ip.c_str(), &v4) == 1) {
    std::snprintf(text, sizeof text, "%08X:%04X", v4.s_addr, port);
  } else if (::inet_pton(AF_INET6, ip.c_str(), &v6) == 1) {
    std::uint32_t words[4];
    std::memcpy(words, &v6, sizeof words);
    std::snprintf(text, sizeof text, "%08X%08X%08X%08X:%04X", words[0], words[1], words[2],
                  words[3], port);
  }
  return text;
}

std::optional<TcpTableEntry> matchTcpTableLine(const std::string& line, const std::string& local,
                                               const std::string& remote) {
  // sl local rem st tx:rx tr:when retrnsmt uid timeout inode
  std::istringstream in(line);
  std::string slot, localField, remoteField, state, queues, timer, retransmits;
  TcpTableEntry entry;
  int timeout = 0;
  if (!(in >> slot >> localField >> remoteField >> state >> queues >> timer >> retransmits >>
        entry.uid >> timeout >> entry.inode))
    return std::nullopt;
  if (localField != local || remoteField != remote || entry.inode == 0) return std::nullopt;
  return entry;
}

std::optional<SocketOwner> findSocketOwner(const std::string& ip, std::uint16_t port,
                                           const std::string& peerIp, std::uint16_t peerPort) {
  const std::string local = tcpTableEndpoint(ip, port);
  const std::string remote = tcpTableEndpoint(peerIp, peerPort);
  if (local.empty() || remote.empty()) return std::nullopt;
  std::optional<TcpTableEntry> found;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    while (!found && std::getline(in, line)) found = matchTcpTableLine(line, local, remote);
    if (found) break;
  }
  if (!found) return std::nullopt;
  SocketOwner owner;
  owner.uid = found->uid;
  const long pid = pidOfInode(found->inode);
  if (pid == 0) return owner;
  const std::string base = "/proc/" + std::to_string(pid);
  std::ifstream comm(base + "/comm");
  std::getline(comm, owner.process);
  owner.processPath = readLink(base + "/exe");
  return owner;
}

}  // namespace standin::detail
