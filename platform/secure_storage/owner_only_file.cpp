/*
 * Reads and replaces whole files with POSIX calls, so that the final name shows either the old
 * content or the new, not a partial write. Failures become std::runtime_error with the text of
 * errno. The temporary name is fixed for a path, so callers must not write the same path at the
 * same time.
 */
#include "platform/secure_storage/owner_only_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::secure {
namespace {

// Reads errno, so it must be called before any clean-up that could change it.
std::runtime_error sysError(const std::string& what, const std::string& path) {
  return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

// For /a/b/c.json it makes sure of /a, then /a/b, going up until a folder exists.
void makeParents(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return;
  const std::string dir = path.substr(0, slash);
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) return;
  makeParents(dir);
  // EEXIST is accepted because another process may create the folder after the check above.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    throw sysError("cannot create folder", dir);
}

}  // namespace

void writeOwnerOnlyAtomically(const std::string& path, const std::string& bytes) {
  makeParents(path);
  const std::string tmp = path + ".tmp";
  // A leftover temporary file from a crash may have any mode: remove it rather than reuse it.
  ::unlink(tmp.c_str());
  // O_EXCL refuses a name that has reappeared since the unlink, and the mode applies from
  // creation, so the file is never open to others.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throw sysError("cannot create", tmp);
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked: of 10 bytes, 6 may go first and the next round
    // sends 4.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const auto err = sysError("cannot write", tmp);
      ::close(fd);
      ::unlink(tmp.c_str());
      throw err;
    }
    done += static_cast<std::size_t>(n);
  }
  // Flushed before the rename, or a crash could leave the final name on incomplete data.
  if (::fsync(fd) != 0) {
    const auto err = sysError("cannot flush", tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
    throw err;
  }
  ::close(fd);
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const auto err = sysError("cannot replace", path);
    ::unlink(tmp.c_str());
    throw err;
  }
}

std::optional<std::string> readWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only a missing file is "none". Another failure, such as a denied permission, must not look
    // like an empty store.
    if (errno == ENOENT) return std::nullopt;
    throw sysError("cannot open", path);
  }
  std::string out;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const auto err = sysError("cannot read", path);
      ::close(fd);
      throw err;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

// A failed stat() of any kind counts as not existing.
bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace tw::secure
