#include "base/unique_id.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "base/openssl_calls.h"

namespace tw {
namespace {

// Uniform in [0, bound) from the system's secure source (rejection sampling, no modulo bias).
uint32_t secureBelow(uint32_t bound) {
  const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
  for (;;) {
    uint32_t value = 0;
    if (openssl::calls().RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1) {
      throw std::runtime_error("secure random source unavailable");
    }
    if (value < limit) return value % bound;
  }
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

constexpr std::string_view kAlnum =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace

std::string uniqueId() {
  using namespace std::chrono;
  const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  std::string id = std::to_string(micros);
  // Secure letters: the id also names temporary files, which must not be guessable.
  for (int i = 0; i < 8; ++i) id.push_back(static_cast<char>('a' + secureBelow(26)));
  return id;
}

std::string generateRandomString() {
  const uint32_t length = 20 + secureBelow(181);
  std::string text;
  text.reserve(length * 3);
  for (uint32_t i = 0; i < length; ++i) {
    if (secureBelow(2) == 0) {
      text.push_back(kAlnum[secureBelow(static_cast<uint32_t>(kAlnum.size()))]);
    } else {
      appendUtf8(text, static_cast<char32_t>(0x4E00 + secureBelow(20902)));
    }
  }
  return text;
}

std::string delayTestKey(std::string_view testUrl, std::string_view proxyName) {
  std::string key(testUrl);
  key.push_back('\0');
  key.append(proxyName);
  return key;
}

bool socketNameFits(const std::filesystem::path& folder) {
  // The longest name of the run, and the name the binder stages it under first, with the NUL.
  return socketPathFor(folder, 9999).size() + kSocketStagingExtra + 1 <=
         sizeof(sockaddr_un{}.sun_path);
}

bool socketPathFits(const std::string& path) {
  return path.size() + kSocketStagingExtra + 1 <= sizeof(sockaddr_un{}.sun_path);
}

bool privateFolder(const char* path) {
  struct stat st {};
  return path && path[0] == '/' && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

namespace {

std::mutex freshMutex;
std::vector<std::string>& freshFolders() {
  static std::vector<std::string> made;
  return made;
}

// A fresh owner-only folder whose name nobody could take first; removed once the core closed.
std::optional<std::filesystem::path> freshPrivateFolder(const std::string& parent) {
  std::string folder = parent + "/tarnwick-XXXXXX";
  if (!::mkdtemp(folder.data())) return std::nullopt;
  std::lock_guard lock(freshMutex);
  freshFolders().push_back(folder);
  return std::filesystem::path(folder);
}

}  // namespace

std::filesystem::path coreSocketFolder(const std::filesystem::path& dataDir) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (privateFolder(runtime) && socketNameFits(runtime)) return runtime;
  if (socketNameFits(dataDir)) return dataDir;
  // Both too deep for a socket address: a fresh private folder in /tmp (mkdtemp: owner-only,
  // a random name, never one another user could make first).
  if (auto fresh = freshPrivateFolder("/tmp"); fresh && socketNameFits(*fresh)) return *fresh;
  // Binding then fails with the reason, which the user is told.
  return dataDir;
}

void removeFreshSocketFolders() {
  std::lock_guard lock(freshMutex);
  // rmdir takes only an empty folder: one a socket still lies in stays.
  std::erase_if(freshFolders(), [](const std::string& f) { return ::rmdir(f.c_str()) == 0; });
}

std::string socketPathFor(const std::filesystem::path& folder, int number) {
  return (folder / ("TarnwickSocket_" + std::to_string(number) + ".sock")).string();
}

bool socketPathUsable(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) return false;
  // Our own socket is usable when it is stale, not while another of our runs serves it.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() + 1 > sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;
  const bool live =
      ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 || errno == EAGAIN;
  ::close(fd);
  return !live;
}

std::string drawSocketPath(const std::filesystem::path& folder, const std::function<int()>& draw,
                           const std::function<bool(const std::string&)>& usable, int attempts) {
  std::string path;
  for (int i = 0; i < std::max(attempts, 1); ++i) {
    path = socketPathFor(folder, draw());
    if (usable(path)) return path;
  }
  // Every draw was taken: binding there reports what holds the path.
  return path;
}

const std::string& unixSocketPath(const std::filesystem::path& dataDir) {
  static const std::string path = [&] {
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, 9999);
    return drawSocketPath(
        coreSocketFolder(dataDir), [&] { return pick(device); }, socketPathUsable,
        kSocketPathDraws);
  }();
  return path;
}

std::chrono::milliseconds coreGuardFor(int64_t milliseconds, int64_t budgetFactor) {
  return std::chrono::milliseconds(milliseconds * budgetFactor + 5000);
}

}  // namespace tw
