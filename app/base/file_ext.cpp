/*
 * Writes, copies, deletes and reads files through POSIX calls and std::filesystem. The plain
 * writes share writeWhole, which overwrites in place; writeAsStringAtomically fills a temporary
 * file and renames it; createPrivateFile accepts just a new name. All three set the mode on the
 * open descriptor and send their bytes through writeAll, and failed system calls become
 * filesystem_error with the path and errno. Reading checks the whole content as UTF-8 before
 * returning it.
 */
#include "base/file_ext.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace tw {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void throwErrno(const std::string& what, const Path& path, int error) {
  throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

void createParent(const Path& file) {
  // A bare file name has an empty parent, meaning the current folder, so there is nothing to
  // create.
  const auto parent = file.parent_path();
  if (!parent.empty()) createPrivateDirectories(parent);
}

// Writes every byte to fd; returns 0 or the errno of the failure.
int writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked, so each round continues at done; EINTR means nothing
    // was written and the call is repeated.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

void writeWhole(const Path& file, std::string_view bytes) {
  createParent(file);
  // O_TRUNC discards the old content at once, so a reader can meet a partly written file;
  // writeAsStringAtomically is the form that avoids this.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throwErrno("cannot open for writing", file, errno);
  // These files hold subscriptions and their passwords: owner-only whatever the umask, and an
  // older file made with looser bits is tightened.
  int error = ::fchmod(fd, 0600) == 0 ? 0 : errno;
  if (!error) error = writeAll(fd, bytes);
  // The descriptor is closed before either throw, and an earlier write error takes precedence over
  // one from close.
  const int closed = ::close(fd);
  if (error) throwErrno("cannot write", file, error);
  if (closed != 0) throwErrno("cannot write", file, errno);
}

// Refusals that may pass, such as a busy target, are worth another try; other rename errors end
// the loop at once.
bool renameRefused(int error) {
  return error == EBUSY || error == EACCES || error == EPERM || error == ETXTBSY;
}

}  // namespace

void createPrivateDirectories(const Path& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return;
  // mkdir makes one level, so parents come first; the recursion ends at an existing folder or an
  // empty path.
  createPrivateDirectories(folder.parent_path());
  if (::mkdir(folder.c_str(), 0700) != 0) {
    const int error = errno;
    // Someone else may create the folder between the check and mkdir. That counts as success, and
    // its mode is left alone.
    if (error == EEXIST && fs::is_directory(folder, ec)) return;
    throwErrno("cannot create folder", folder, error);
  }
  // The umask may have taken bits the owner needs; nobody else gets any.
  if (::chmod(folder.c_str(), 0700) != 0) throwErrno("cannot restrict folder", folder, errno);
}

void safeWriteAsBytes(const Path& file, std::string_view bytes) { writeWhole(file, bytes); }
void safeWriteAsString(const Path& file, std::string_view text) { writeWhole(file, text); }

void writeAsStringAtomically(const Path& target, std::string_view text) {
  createParent(target);
  // Unique per write, not just per process: two writes of one file at once must not delete
  // each other's temporary file.
  static std::atomic<uint64_t> writes{0};
  // For target "a.json", pid 812 and count 3 this is "a.json.812.3.tmp". It sits in the target's
  // folder because rename cannot cross file systems.
  const Path temp = target.string() + "." + std::to_string(::getpid()) + "." +
                    std::to_string(writes.fetch_add(1, std::memory_order_relaxed)) + ".tmp";
  mode_t mode = 0600;
  struct stat existing {};
  // The rename puts a new file in the target's place, so the old permission bits must be copied to
  // the temporary file first.
  if (::stat(target.c_str(), &existing) == 0) mode = existing.st_mode & 07777;
  ::unlink(temp.c_str());  // a leftover of a crashed run with the same pid and count
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) throwErrno("cannot create temporary file", temp, errno);
  int error = ::fchmod(fd, mode) == 0 ? 0 : errno;  // the umask may have taken the owner's bits
  if (!error) error = writeAll(fd, text);
  // The data must reach the disk before the rename, or a system crash could leave the target's
  // name on incomplete content.
  if (!error && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error) {
    for (int attempt = 1;; ++attempt) {
      if (::rename(temp.c_str(), target.c_str()) == 0) return;
      error = errno;
      // The tenth refusal breaks without sleeping, so the calling thread is blocked for nine
      // pauses, 450 ms, plus the calls themselves.
      if (!renameRefused(error) || attempt >= 10) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ::unlink(temp.c_str());
  throwErrno("cannot write atomically", target, error);
}

void safeDelete(const Path& entry, bool recursive) {
  std::error_code ec;
  // symlink_status looks at the link itself: a dangling link still gets deleted, and a link to a
  // folder does not count as a directory, so remove_all is not used on it.
  const auto status = fs::symlink_status(entry, ec);
  if (ec || !fs::exists(status)) return;
  if (recursive && fs::is_directory(status)) {
    fs::remove_all(entry);
  } else {
    fs::remove(entry);
  }
}

void safeDeletePath(const Path& entry) { safeDelete(entry, true); }

void safeCopy(const Path& source, const Path& target) {
  if (!fs::exists(source)) {
    writeWhole(source, {});
    return;
  }
  createParent(target);
  fs::copy_file(source, target, fs::copy_options::overwrite_existing);
}

bool isAgeEncrypted(const Path& file) {
  static constexpr std::string_view kHeader = "-----BEGIN AGE ENCRYPTED FILE-----";
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string head(kHeader.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the header gives a smaller gcount and is reported as not encrypted.
  return static_cast<size_t>(in.gcount()) == kHeader.size() && head == kHeader;
}

bool isValidUtf8(std::string_view bytes) {
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra and must lie inside the text, so a sequence cut
    // off at the end is refused.
    if (i + extra >= n) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(bytes[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
      // sign.
      cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // kMin holds the smallest code point that needs each length. C0 AF decodes to 0x2F, below
    // 0x80, so this overlong form is refused.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::optional<std::string> readTextFile(const Path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  // The stream may fail without setting errno; EIO then keeps the exception from carrying a
  // success code.
  if (!in) throwErrno("cannot open for reading", file, errno ? errno : EIO);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throwErrno("cannot read", file, EIO);
  if (!isValidUtf8(bytes)) throw std::runtime_error("Invalid UTF-8 in " + file.string());
  return bytes;
}

void createPrivateFile(const Path& file, std::string_view bytes) {
  // Unlike the other writes this creates no folders, so the parent must exist. O_EXCL ensures that
  // the unlink below, after a failed write, removes a file this call made and not an older one.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throwErrno("cannot create private file", file, errno);
  int error = ::fchmod(fd, 0600) == 0 ? 0 : errno;
  if (!error) error = writeAll(fd, bytes);
  const int closed = ::close(fd);
  if (error || closed != 0) {
    ::unlink(file.c_str());
    throwErrno("cannot write", file, error ? error : EIO);
  }
}

}  // namespace tw
