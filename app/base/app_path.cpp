/*
 * Settles the three base folders once, at construction, from the caller's value or from the
 * environment, and the other paths are joined onto them. Only `ensureProviderDirs` creates folders
 * here.
 */
#include "base/app_path.h"
#include "platform/async/installed.h"

#include "base/file_ext.h"
#include "base/unique_id.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace tw {
namespace {

// A variable that is set but empty counts as unset. TARNWICK_HOME is taken as it is, while the
// other bases get "Tarnwick" appended: HOME=/home/a gives /home/a/.local/share/Tarnwick.
std::filesystem::path defaultHomeDir() {
  if (const char* explicitHome = std::getenv("TARNWICK_HOME"); explicitHome && *explicitHome) {
    return explicitHome;
  }
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "Tarnwick";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share" / "Tarnwick";
}

std::filesystem::path defaultExecutableDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // If the link can't be read, the working directory stands in, and this overload reports an error
  // through `ec` instead of throwing.
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

std::filesystem::path defaultTempDir() {
  std::error_code ec;
  auto dir = std::filesystem::temp_directory_path(ec);
  // The lookup fails, for example, when TMPDIR names no existing directory.
  return ec ? std::filesystem::path("/tmp") : dir;
}

}  // namespace

AppPath::AppPath(std::optional<Path> homeDir, std::optional<Path> executableDir,
                 std::optional<Path> tempDir)
    : homeDir_(homeDir ? std::move(*homeDir) : defaultHomeDir()),
      executableDir_(executableDir ? std::move(*executableDir) : defaultExecutableDir()),
      tempDir_(tempDir ? std::move(*tempDir) : defaultTempDir()) {}

void AppPath::ensureProviderDirs(const std::string& profileId) const {
  createPrivateDirectories(getProvidersDirPath(profileId));
  createPrivateDirectories(providerCacheDirPath());
}

AppPath::Path AppPath::tempFilePath() const { return tempDir_ / ("temp" + uniqueId()); }

AppPath& AppPath::instance() { return Installed<AppPath>::require("the data directory layout"); }

}  // namespace tw
