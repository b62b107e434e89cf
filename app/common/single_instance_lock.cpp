#include "common/single_instance_lock.h"

#include "base/common_print.h"
#include "base/file_ext.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace tw {

SingleInstanceLock::SingleInstanceLock(std::filesystem::path lockFile)
    : lockFile_(std::move(lockFile)) {}

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool SingleInstanceLock::acquire() {
  if (fd_ >= 0) return true;
  std::string error;
  try {
    // The data directory is made here first; it holds the user's secrets.
    createPrivateDirectories(lockFile_.parent_path());
  } catch (const std::exception&) {
    // Opening the lock file below reports what is wrong with the folder.
  }
  const int fd = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "open " + lockFile_.string() + ": " + std::strerror(errno);
  } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = "lock " + lockFile_.string() + ": " + std::strerror(errno);
    ::close(fd);
  } else {
    ::fchmod(fd, 0600);  // an older file may have been made with looser bits
    if (::ftruncate(fd, 0) == 0) {
      const std::string pid = std::to_string(::getpid()) + "\n";
      [[maybe_unused]] const ssize_t written = ::write(fd, pid.data(), pid.size());
    }
    fd_ = fd;
    return true;
  }
  commonPrint().log("single instance lock acquire failed " + error, LogLevel::warning);
  return false;
}

void SingleInstanceLock::claimOrExit(const std::function<void(int)>& exit) {
  if (acquire()) return;
  commonPrint().log("another instance owns the data directory, exiting", LogLevel::info);
  if (exit)
    exit(0);
  else
    std::exit(0);
}

}  // namespace tw
