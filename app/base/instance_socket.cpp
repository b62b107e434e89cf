#include "base/instance_socket.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "base/md5.h"
#include "base/unique_id.h"

namespace tw {
namespace {

bool fits(const std::filesystem::path& socket) { return socketPathFits(socket.string()); }

// Made owner-only if missing; used only when it is a real folder of ours nobody else may enter:
// a link another user left under that name in /tmp is refused whatever it points at.
bool ownPrivateFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && !S_ISLNK(st.st_mode) && privateFolder(folder.c_str());
}

}  // namespace

std::filesystem::path instanceSocketPath(const std::filesystem::path& dataDir,
                                         std::string_view name) {
  const std::filesystem::path inData = dataDir / name;
  if (fits(inData)) return inData;
  // The same data folder gives the same digest in every start.
  const std::string digest =
      toMd5(std::filesystem::absolute(dataDir).lexically_normal().string()).substr(0, 16);
  const std::string file = "tarnwick-" + digest + "-" + std::string(name);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (privateFolder(runtime)) {
    const std::filesystem::path inRuntime = std::filesystem::path(runtime) / file;
    if (fits(inRuntime)) return inRuntime;
  }
  const std::string folder = "/tmp/tarnwick-" + std::to_string(::geteuid()) + "-" + digest;
  const std::filesystem::path inTmp = std::filesystem::path(folder) / name;
  if (fits(inTmp) && ownPrivateFolder(folder)) return inTmp;
  return inData;
}

}  // namespace tw
