// Socket helpers of the mixed port: an owned descriptor, reads that give way to a stop signal,
// dialing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace standin::detail {

// Owns one descriptor; closes it once.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd& operator=(Fd&& other) noexcept;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release();
  void reset(int fd = -1);

 private:
  int fd_ = -1;
};

enum class IoStatus { ok, closed, timeout, stopped, error };

// Reads what is there (at most `size`), waiting up to `timeoutMs` (-1: no limit) unless
// `stopFd` turns readable first.
IoStatus readSome(int fd, int stopFd, char* buffer, std::size_t size, int timeoutMs,
                  std::size_t& got);
// Waits for the first byte and returns it without consuming it.
IoStatus peekByte(int fd, int stopFd, int timeoutMs, unsigned char& byte);
// Reads exactly `size` bytes.
IoStatus readExact(int fd, int stopFd, char* buffer, std::size_t size, int timeoutMs);
// Writes everything; false when the peer went away.
bool sendAll(int fd, const char* data, std::size_t size);
inline bool sendAll(int fd, const std::string& text) {
  return sendAll(fd, text.data(), text.size());
}

struct DialResult {
  Fd fd;
  std::string error;  // "dial tcp host:port: reason" when fd is empty
  enum class Failure {
    none,
    lookup,
    refused,
    unreachable,
    timeout,
    stopped,
    other
  } failure = Failure::none;
};
// Resolves the host and connects to its addresses in turn, each with `timeoutMs`.
DialResult dialTcp(const std::string& host, std::uint16_t port, int timeoutMs, int stopFd);

// Numeric address and port of a connected socket's peer (or its own end).
struct Endpoint {
  std::string ip;
  std::uint16_t port = 0;
};
Endpoint peerOf(int fd);
Endpoint localOf(int fd);

// Reshapes a byte stream on its way; may hold bytes back until finish().
class StreamFilter {
 public:
  virtual ~StreamFilter() = default;
  virtual std::string feed(std::string_view bytes) = 0;
  virtual std::string finish() = 0;
};

// Copies both ways until both sides end, either fails or `stopFd` turns readable; counts every
// byte sent on. `downloadFilter` (optional) reshapes what goes to the client.
void relay(int client, int upstream, int stopFd, const std::function<void(std::size_t)>& onUpload,
           const std::function<void(std::size_t)>& onDownload,
           StreamFilter* downloadFilter = nullptr);

// True for a text that is an IPv4 or IPv6 address.
bool isIpLiteral(const std::string& host);

}  // namespace standin::detail
