// RunServices: what a run installs for the code below the shell (the data directory's layout,
// the row ids, the worker pool), for a test that has no run.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "base/app_path.h"
#include "base/installed.h"
#include "base/snowflake.h"
#include "platform/async/worker_pool.h"

namespace tw::test {

// A data directory of the process's own, gone with it. Test processes run side by side and
// their row ids can repeat across processes, so a shared folder (the user's own, by default)
// would let one test read or remove another's files.
struct ScratchDataDir {
  ScratchDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no scratch data directory");
    path = pattern;
  }
  ~ScratchDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;
  std::filesystem::path path;
};

// Made in the run's order and gone in reverse; a test that lays out its own data directory
// passes it here, else the services get a scratch one. Nested inside another (the binary's
// environment) it wins while it lives.
struct RunServices {
  explicit RunServices(std::optional<std::filesystem::path> dataDir = std::nullopt)
      : paths(dataDir ? std::move(dataDir) : std::optional(scratch.emplace().path)) {}
  RunServices(const std::filesystem::path& dataDir, const std::filesystem::path& executableDir,
              const std::filesystem::path& tempDir)
      : paths(dataDir, executableDir, tempDir) {}

  std::optional<ScratchDataDir> scratch;
  InstalledService<AppPath> paths;
  InstalledService<Snowflake> ids;
  InstalledService<async::WorkerPool> workers;
};

}  // namespace tw::test
