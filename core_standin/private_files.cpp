#include "private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace standin {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void failWith(const char* what, const fs::path& path, int error) {
  throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

int writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

void makePrivateFolders(const fs::path& folder) {
  std::vector<fs::path> missing;
  std::error_code ec;
  for (fs::path at = folder; !at.empty() && !fs::is_directory(at, ec); at = at.parent_path()) {
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) != 0) {
      const int error = errno;
      if (error == EEXIST && fs::is_directory(*it, ec)) continue;
      failWith("cannot create folder", *it, error);
    }
    // The umask may have taken the owner's bits; nobody else gets any.
    if (::chmod(it->c_str(), 0700) != 0) failWith("cannot restrict folder", *it, errno);
  }
}

void writeNewPrivateFile(const fs::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) failWith("cannot create file", file, errno);
  int error = ::fchmod(fd, 0600) == 0 ? 0 : errno;
  if (!error) error = writeAll(fd, bytes);
  if (::close(fd) != 0 && !error) error = errno;
  if (error) {
    ::unlink(file.c_str());
    failWith("cannot write", file, error);
  }
}

void replaceFileAtomically(const fs::path& target, std::string_view bytes) {
  if (target.has_parent_path()) makePrivateFolders(target.parent_path());
  // Unique per write: two writes of one file at once keep their own temporary files.
  static std::atomic<unsigned long long> writes{0};
  const fs::path temp = target.string() + "." + std::to_string(::getpid()) + "." +
                        std::to_string(writes.fetch_add(1)) + ".tmp";
  mode_t mode = 0600;
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) mode = existing.st_mode & 07777;
  ::unlink(temp.c_str());  // a leftover of a crashed run with the same pid and count
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) failWith("cannot create temporary file", temp, errno);
  int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
  if (!error) error = writeAll(fd, bytes);
  if (!error && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temp.c_str(), target.c_str()) == 0) return;
  if (!error) error = errno;
  ::unlink(temp.c_str());
  failWith("cannot replace", target, error);
}

}  // namespace standin
