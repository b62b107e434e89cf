// The stand-in's end of the socket: connecting back to the client and writing whole frames.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace standin {

class CoreLink {
 public:
  // Retries until the client's server answers or the time runs out; -1 on failure.
  static int connectWithRetry(const std::string& path, std::int64_t retryMs);

  explicit CoreLink(int fd) : fd_(fd) {}
  int fd() const { return fd_; }

  // One frame (header and payload) under the write lock; false when the peer is gone.
  bool sendFrame(std::string_view payload);
  // Bytes exactly as given, for frames a test wants broken.
  bool sendRaw(std::string_view bytes);

 private:
  bool writeAll(const char* data, std::size_t size);

  int fd_;
  std::mutex writeMutex_;
};

}  // namespace standin
