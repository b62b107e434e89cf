/*
 * Maintains a private copy of the core program and decides whether that copy or the source is
 * launched. Preparing creates and tightens the folder, rebuilds the copy when it is out of date or
 * not private, and checks the result; it does not set the capability itself. The launch path
 * repeats the checks on every call and falls back to the source. Nothing is cached, so the file
 * system is the only state, and problems come back as text.
 */
#include "desktop/granted_core.h"

#include "base/file_ext.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tw::desktop {
namespace fs = std::filesystem;
namespace {

// This works as a test for a current copy because copyOwnerOnly() stamps the source's times on it,
// down to the nanosecond.
bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Copies source into a fresh owner-only file beside target, then renames it into place with
// the source's modification time; returns the failure, empty on success.
std::string copyOwnerOnly(const fs::path& source, const fs::path& target) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (in < 0) return "the core program cannot be read: " + std::string(std::strerror(errno));
  struct stat st {};
  ::fstat(in, &st);
  // Made in the target's own folder so that the rename stays on one file system and replaces the
  // target in one step. mkostemp writes the final name into this string, which the rename and
  // unlink below then use.
  std::string temp = (target.parent_path() / ".TarnwickCore.XXXXXX").string();
  const int out = ::mkostemp(temp.data(), O_CLOEXEC);  // 0600, exclusive
  if (out < 0) {
    ::close(in);
    return "the copy of the core cannot be made: " + std::string(std::strerror(errno));
  }
  char chunk[64 * 1024];
  std::string failure;
  for (;;) {
    const ssize_t n = ::read(in, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) failure = std::strerror(errno);
      break;
    }
    // write() may take fewer bytes than asked, so the loop goes on from the count done. Its break
    // leaves only this inner loop; the failure check after it ends the outer one.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, chunk + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        failure = std::strerror(errno);
        break;
      }
      done += w;
    }
    if (!failure.empty()) break;
  }
  // Times are set after the last write, which would otherwise change them again, and the data is
  // flushed before the file gets its final name.
  const timespec times[2] = {st.st_atim, st.st_mtim};
  if (failure.empty() &&
      (::fchmod(out, 0700) != 0 || ::futimens(out, times) != 0 || ::fsync(out) != 0))
    failure = std::strerror(errno);
  ::close(in);
  // Closing can still report a delayed write error, so it counts as a failure of the copy.
  if (::close(out) != 0 && failure.empty()) failure = std::strerror(errno);
  if (failure.empty() && ::rename(temp.c_str(), target.c_str()) != 0)
    failure = std::strerror(errno);
  if (!failure.empty()) {
    ::unlink(temp.c_str());
    return "the copy of the core cannot be made: " + failure;
  }
  return {};
}

}  // namespace

GrantedCore::GrantedCore(fs::path source, fs::path folder)
    : source_(std::move(source)), folder_(std::move(folder)) {}

fs::path GrantedCore::copyPath() const { return folder_ / source_.filename(); }

std::string GrantedCore::privacyProblem() const {
  const uid_t me = ::geteuid();
  struct stat ds {};
  // lstat does not follow links, so a symbolic link to a directory is refused.
  if (::lstat(folder_.c_str(), &ds) != 0 || !S_ISDIR(ds.st_mode))
    return "the folder of the granted core is not a directory: " + folder_.string();
  if (ds.st_uid != me) return "the folder of the granted core is not yours: " + folder_.string();
  // Any group or other permission bit fails: 0750 & 077 is 050.
  if (ds.st_mode & 077)
    return "other users may enter the folder of the granted core: " + folder_.string();
  const fs::path copy = copyPath();
  struct stat cs {};
  if (::lstat(copy.c_str(), &cs) != 0) return "the granted core is missing: " + copy.string();
  // More than one link means the same file can also be reached under another name.
  if (!S_ISREG(cs.st_mode) || cs.st_nlink != 1)
    return "the granted core is not a plain file: " + copy.string();
  if (cs.st_uid != me) return "the granted core is not yours: " + copy.string();
  // The mask includes the setuid, setgid and sticky bits, so 04700 fails as well as 0750.
  if ((cs.st_mode & 07777) != 0700)
    return "the granted core may be run by other users: " + copy.string();
  return {};
}

std::string GrantedCore::prepare() const {
  try {
    createPrivateDirectories(folder_);
  } catch (const std::exception& e) {
    return std::string("the folder of the granted core cannot be made: ") + e.what();
  }
  struct stat ds {};
  // Only a real directory of this user is tightened. The result of chmod is not looked at because
  // the closing privacyProblem() reads the mode again.
  if (::lstat(folder_.c_str(), &ds) == 0 && S_ISDIR(ds.st_mode) && ds.st_uid == ::geteuid() &&
      (ds.st_mode & 077) != 0)
    ::chmod(folder_.c_str(), 0700);
  // File capabilities do nothing on a file system mounted nosuid.
  struct statvfs fsInfo {};
  if (::statvfs(folder_.c_str(), &fsInfo) == 0 && (fsInfo.f_flag & ST_NOSUID))
    return "the data folder lies on a file system that ignores file capabilities (nosuid): " +
           folder_.string();
  struct stat src {
  }, copy{};
  // A current, private copy is left alone, which preserves its capability; one with a wrong mode
  // or an extra link is rebuilt even if size and time match.
  const bool current = ::stat(source_.c_str(), &src) == 0 &&
                       ::lstat(copyPath().c_str(), &copy) == 0 && S_ISREG(copy.st_mode) &&
                       sameFile(src, copy) && privacyProblem().empty();
  if (!current) {
    if (auto failure = copyOwnerOnly(source_, copyPath()); !failure.empty()) return failure;
  }
  return privacyProblem();
}

std::optional<fs::path> GrantedCore::usableCopy() const {
  if (!privacyProblem().empty()) return std::nullopt;
  struct stat src {
  }, copy{};
  if (::stat(source_.c_str(), &src) != 0 || ::lstat(copyPath().c_str(), &copy) != 0 ||
      !sameFile(src, copy))
    return std::nullopt;
  // With size 0 the call returns the attribute's length without reading it, and -1 when there is
  // none.
  if (::getxattr(copyPath().c_str(), "security.capability", nullptr, 0) <= 0) return std::nullopt;
  return copyPath();
}

fs::path GrantedCore::launchPath() const { return usableCopy().value_or(source_); }

}  // namespace tw::desktop
