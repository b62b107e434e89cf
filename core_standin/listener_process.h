// Finds the local process behind a loopback client of the mixed port, through /proc.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace standin::detail {

struct SocketOwner {
  std::int64_t uid = 0;
  std::string process;      // the command name
  std::string processPath;  // the executable, when readable
};

// The owner of the TCP socket whose local end is `ip:port` and whose peer is `peerIp:peerPort`
// (IPv4 or IPv6 texts); none when no such socket is listed. The process fields stay empty when
// no readable process holds it.
std::optional<SocketOwner> findSocketOwner(const std::string& ip, std::uint16_t port,
                                           const std::string& peerIp, std::uint16_t peerPort);

// One line of /proc/net/tcp[6]: matches the endpoints and yields the uid and the socket inode.
struct TcpTableEntry {
  std::int64_t uid = 0;
  std::uint64_t inode = 0;
};
std::optional<TcpTableEntry> matchTcpTableLine(const std::string& line, const std::string& local,
                                               const std::string& remote);
// The table form of an endpoint: "0100007F:1F90" for 127.0.0.1:8080 (as the kernel prints it).
std::string tcpTableEndpoint(const std::string& ip, std::uint16_t port);

}  // namespace standin::detail
