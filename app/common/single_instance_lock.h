// SingleInstanceLock: one client per data directory, held through an exclusive lock on a file in
// it.
#pragma once

#include <filesystem>
#include <functional>

namespace tw {

class SingleInstanceLock {
 public:
  explicit SingleInstanceLock(std::filesystem::path lockFile);
  ~SingleInstanceLock();  // releases the lock (the process end does the same)
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // Creates the lock file (owner-only, links refused) and takes an exclusive lock without
  // waiting. False, after logging "single instance lock acquire failed " + the error at
  // warning level, when that fails. Acquiring twice through one object answers true.
  bool acquire();
  bool held() const { return fd_ >= 0; }

  // acquire(), or log "another instance owns the data directory, exiting" and call exit(0).
  void claimOrExit(const std::function<void(int)>& exit = {});

 private:
  std::filesystem::path lockFile_;
  int fd_ = -1;
};

}  // namespace tw
