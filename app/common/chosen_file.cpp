#include "common/chosen_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tw {

namespace {

ChosenFileFault faultOf(int error) {
  return error == ENOENT || error == ENOTDIR || error == ELOOP ? ChosenFileFault::missing
                                                               : ChosenFileFault::unreadable;
}

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::variant<std::string, ChosenFileFault> readChosenFile(const std::string& path,
                                                          std::size_t maxBytes) {
  struct stat seen {};
  if (::stat(path.c_str(), &seen) != 0) return faultOf(errno);
  // Opening a device can itself do something (rewind a tape): kinds other than a plain file are
  // refused from the stat alone.
  if (!S_ISREG(seen.st_mode)) return ChosenFileFault::notRegular;
  if (static_cast<unsigned long long>(seen.st_size) > maxBytes) return ChosenFileFault::tooLarge;
  // Non-blocking, in case the path was swapped for a FIFO since the stat.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.fd < 0) return faultOf(errno);
  struct stat opened {};
  if (::fstat(file.fd, &opened) != 0) return ChosenFileFault::unreadable;
  if (!S_ISREG(opened.st_mode)) return ChosenFileFault::notRegular;
  if (static_cast<unsigned long long>(opened.st_size) > maxBytes) return ChosenFileFault::tooLarge;

  std::string bytes;
  bytes.resize(static_cast<std::size_t>(opened.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (used > maxBytes) return ChosenFileFault::tooLarge;
      bytes.resize(std::min(maxBytes + 1, used * 2 + 4096));
    }
    const ssize_t n = ::read(file.fd, bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ChosenFileFault::unreadable;
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
    if (used > maxBytes) return ChosenFileFault::tooLarge;
  }
  bytes.resize(used);
  return bytes;
}

}  // namespace tw
